// Evaluation set-up: stage, weights and square tables for the root position.
#include "eval.h"

#include <cstring>

#include "attacks.h"
#include "board.h"
#include "tables.h"
#include "variant.h"

const int16_t kingP[2] = {4, 60};

// Pawn advance bonus by square, from White's side (Black reads index 63 - square).
// The two programs weigh the king-side pawns differently.
const int16_t PawnAdvanceTerminal[64] = {
    0,  0,  0,  0,  0,  0,  0,  0,  4,  4,  4,  0,  0,  4,  4,  4,  //
    6,  8,  2,  10, 10, 2,  8,  6,  6,  8,  12, 16, 16, 12, 8,  6,  //
    8,  12, 16, 24, 24, 16, 12, 8,  12, 16, 24, 32, 32, 24, 16, 12, //
    12, 16, 24, 32, 32, 24, 16, 12, 0,  0,  0,  0,  0,  0,  0,  0};
const int16_t PawnAdvanceProtocol[64] = {
    0,  0,  0,  0,  0,  0,  0,  0,  4,  4,  4,  0,  0,  40, 0,  40, //
    6,  8,  2,  10, 10, 0,  40, 0,  6,  8,  12, 16, 16, 0,  0,  0,  //
    8,  12, 16, 24, 24, 16, 12, 8,  12, 16, 24, 32, 32, 24, 16, 12, //
    16, 20, 28, 36, 36, 28, 20, 16, 20, 24, 32, 40, 40, 32, 24, 20};

const int16_t pknight[64] = {0,  4,  8,  10, 10, 8,  4,  0,  4,  8,  16, 20, 20, 16, 8,  4,  //
                             8,  16, 24, 28, 28, 24, 16, 8,  10, 20, 28, 32, 32, 28, 20, 10, //
                             10, 20, 28, 32, 32, 28, 20, 10, 8,  16, 24, 28, 28, 24, 16, 8,  //
                             4,  8,  16, 20, 20, 16, 8,  4,  0,  4,  8,  10, 10, 8,  4,  0};
const int16_t pbishop[64] = {14, 14, 14, 14, 14, 14, 14, 14, 14, 22, 18, 18, 18, 18, 22, 14, //
                             14, 18, 22, 22, 22, 22, 18, 14, 14, 18, 22, 22, 22, 22, 18, 14, //
                             14, 18, 22, 22, 22, 22, 18, 14, 14, 18, 22, 22, 22, 22, 18, 14, //
                             14, 22, 18, 18, 18, 18, 22, 14, 14, 14, 14, 14, 14, 14, 14, 14};
// The king stays home behind its pawns in the opening and walks to the centre in
// the ending; Mking blends the two by stage.
const int16_t KingOpening[64] = {
    0,   0,   -4,  -10, -10, -4,  0,   0,   -4,  -4,  -8,  -12, -12, -8,  -4,  -4,  //
    -12, -16, -20, -20, -20, -20, -16, -12, -16, -20, -24, -24, -24, -24, -20, -16, //
    -16, -20, -24, -24, -24, -24, -20, -16, -12, -16, -20, -20, -20, -20, -16, -12, //
    -4,  -4,  -8,  -12, -12, -8,  -4,  -4,  0,   0,   -4,  -10, -10, -4,  0,   0};
const int16_t KingEnding[64] = {0,  6,  12, 18, 18, 12, 6,  0,  6,  12, 18, 24, 24, 18, 12, 6,  //
                                12, 18, 24, 30, 30, 24, 18, 12, 18, 24, 30, 36, 36, 30, 24, 18, //
                                18, 24, 30, 36, 36, 30, 24, 18, 12, 18, 24, 30, 30, 24, 18, 12, //
                                6,  12, 18, 24, 24, 18, 12, 6,  0,  6,  12, 18, 18, 12, 6,  0};

void Searcher::SetWeights(int16_t s) {
  PEDRNK2B = -15, PWEAKH = -4, PBLOK = -4, PDOUBLED = -14;
  PADVNCM = 10, PADVNCI = 7;
  PAWNSHIELD = KCASTLD = S(10 - s);
  RHOPN = 10, RHOPNX = 4, XRAY = 8, PINVAL = 10;
  KNIGHTPOST = S((s + 2) / 3);
  KNIGHTSTRONG = BISHOPSTRONG = S((s + 6) / 2);
  BishopBonus = S(2 * s), RookBonus = S(6 * s), PawnBonus = s;
  KHOPN = S((3 * s - 30) / 2);
  KHOPNX = S(KHOPN / 2);
  KMOVD = S(-40 / (s + 1));
  KATAK = S((10 - s) / 2);
  KSFTY = s < 8 ? S(16 - 2 * s) : 0;
  ATAKD = -6, HUNGP = -8, HUNGX = -12;
}

void Searcher::UpdateWeights() {
  emtl[white] = S(mtl[white] - pmtl[white] - value[king]);
  emtl[black] = S(mtl[black] - pmtl[black] - value[king]);
  int16_t tmtl = S(emtl[white] + emtl[black]);
  int16_t s1 = tmtl > 6600 ? 0 : tmtl < 1400 ? 10 : S((6600 - tmtl) / 520);
  if (s1 == stage) return;
  stage = s1;
  // stage2 follows stage: it is refreshed only when stage moves.
  stage2 = tmtl > 3600 ? 0 : tmtl < 1400 ? 10 : S((3600 - tmtl) / 220);
  SetWeights(s1);
}

void Searcher::CountPieces() {
  for (int16_t side = white; side <= black; side++) {
    HasKnight[side] = HasBishop[side] = HasRook[side] = HasQueen[side] = 0;
    for (int i = 0; i <= PieceCnt[side]; i++) switch (board[PieceList[side][i]]) {
      case knight:
        HasKnight[side]++;
        break;
      case bishop:
        HasBishop[side]++;
        break;
      case rook:
        HasRook[side]++;
        break;
      case queen:
        HasQueen[side]++;
        break;
      }
  }
}

// A side counts as developed once no knight or bishop of either colour stands on
// its four minor-piece home squares; it never becomes undeveloped again.
void Searcher::NoteDevelopment() {
  for (int16_t side = white; side <= black; side++) {
    int16_t base = side == white ? 0 : 56;
    if (Developed[side]) continue;
    if (board[base + 1] != knight && board[base + 2] != bishop && board[base + 5] != bishop &&
        board[base + 6] != knight)
      Developed[side] = 1;
  }
}

void Searcher::NotePawnStorm() {
  if (PawnStorm || stage >= 5) return;
  int16_t wc = column(PieceList[white][0]), bc = column(PieceList[black][0]);
  if ((wc <= 2 && bc >= 5) || (wc >= 5 && bc <= 2)) PawnStorm = 1;
}

// A square is strong for a side when no enemy pawn attacks it or a square in
// front of it on its column: no enemy pawn can ever chase a piece away from it.
bool Searcher::StrongFor(int16_t side, int16_t sq) {
  int16_t xside = otherside[side], step = side == white ? 8 : -8;
  for (int t = sq; t >= 0 && t <= 63; t += step)
    if (atak[xside][t] > PAWN_ATTACK) return false;
  return true;
}

bool Searcher::NeighbourPawns(int16_t side, int16_t c) {
  return (c > 0 && PawnCnt[side][c - 1]) || (c < 7 && PawnCnt[side][c + 1]);
}

// Pawn squares: advance, the shield in front of the king, and the storm term that
// pushes the pawns of the wing away from the own king.
void Searcher::PawnSquare(int16_t sq, int16_t wk, int16_t bk) {
  int16_t r = row(sq), c = column(sq);
  int16_t fw = NeighbourPawns(white, c) ? PADVNCM : PADVNCI;
  int16_t fb = NeighbourPawns(black, c) ? PADVNCM : PADVNCI;
  const int16_t *adv = variant->PawnAdvance;
  Mwpawn[sq] = S(fw * adv[sq] / 10 + PawnBonus);
  Mbpawn[sq] = S(fb * adv[63 - sq] / 10 + PawnBonus);
  bool wing = c <= 1 || c >= 6, centre = c == 3 || c == 4;
  if (Mvboard[kingP[white]] == 0) {
    if (r < 3 && wing) Mwpawn[sq] += PAWNSHIELD / 2;
  } else if (!centre && distdata[sq][wk] < 3) {
    Mwpawn[sq] += PAWNSHIELD;
  }
  if (Mvboard[kingP[black]] == 0) {
    if (r > 4 && wing) Mbpawn[sq] += PAWNSHIELD / 2;
  } else if (!centre && distdata[sq][bk] < 3) {
    Mbpawn[sq] += PAWNSHIELD;
  }
  if (PawnStorm) {
    int16_t wkc = column(wk), bkc = column(bk);
    if ((c >= 5 && wkc <= 3) || (c <= 2 && wkc >= 4)) Mwpawn[sq] += S(3 * r - 21);
    if ((c >= 5 && bkc <= 3) || (c <= 2 && bkc >= 4)) Mbpawn[sq] += S(-3 * r);
  }
}

// Knights like to be near both kings and near enemy pieces; both minor pieces
// like squares no enemy pawn can challenge, and a pair of them.
void Searcher::MinorSquares(int16_t sq, int16_t wk, int16_t bk) {
  for (int16_t side = white; side <= black; side++) {
    int16_t xside = otherside[side];
    Mknight[side][sq] += S(10 - distdata[sq][wk] - distdata[sq][bk]);
    Mbishop[side][sq] += BishopBonus;
    for (int i = 0; i <= PieceCnt[xside]; i++)
      if (distdata[sq][PieceList[xside][i]] < 3) Mknight[side][sq] += KNIGHTPOST;
    if (StrongFor(side, sq)) {
      Mknight[side][sq] += KNIGHTSTRONG;
      Mbishop[side][sq] += BISHOPSTRONG;
    }
    if (HasBishop[side] == 2) Mbishop[side][sq] += 8;
    if (HasKnight[side] == 2) Mknight[side][sq] += 5;
  }
}

// Is the pawn on p free to run: no pawn ahead of it on its column and no square
// there covered by an enemy pawn?
bool Searcher::FreePawn(int16_t side, int16_t p) {
  int16_t xside = otherside[side], step = side == white ? 8 : -8;
  for (int t = p + step; t >= 0 && t <= 63; t += step)
    if (atak[xside][t] > PAWN_ATTACK || board[t] == pawn) return false;
  return true;
}

// The square two ahead of a pawn (one ahead from the seventh rank), where a king
// wants to be to stop or escort it. A pawn on the last rank, which no game
// reaches, is its own target.
int16_t Searcher::PawnTarget(int16_t side, int16_t p) {
  int16_t r = side == white ? row(p) : S(7 - row(p)), step = side == white ? 8 : -8;
  if (r <= 5) return S(p + 2 * step);
  if (r == 6) return S(p + step);
  return p;
}

// In the ending the kings are drawn toward the pawns, free pawns five times as
// strongly as blocked ones.
void Searcher::KingAttraction(int16_t sq) {
  int z = 0;
  for (int16_t side = white; side <= black; side++)
    for (int i = 1; i <= PieceCnt[side]; i++) {
      int16_t p = PieceList[side][i];
      if (board[p] != pawn) continue;
      int16_t d = taxidata[sq][PawnTarget(side, p)];
      z += FreePawn(side, p) ? 5 * d : d;
    }
  if (z == 0) return;
  int16_t pull = S(S(z) * stage2 / 10);
  Mking[white][sq] -= pull;
  Mking[black][sq] -= pull;
}

void Searcher::BuildSquare(int16_t sq) {
  int16_t wk = PieceList[white][0], bk = PieceList[black][0];
  PawnSquare(sq, wk, bk);
  MinorSquares(sq, wk, bk);
  Kfield[white][sq] = distdata[sq][bk] == 1 ? KATAK : 0;
  Kfield[black][sq] = distdata[sq][wk] == 1 ? KATAK : 0;
  KingAttraction(sq);
}

void Searcher::ExaminePosition() {
  ForgetEvaluations();
  ataks(white, atak[white]);
  ataks(black, atak[black]);
  UpdateWeights();
  CountPieces();
  NoteDevelopment();
  NotePawnStorm();
  memcpy(Mknight[white], pknight, sizeof pknight);
  memcpy(Mknight[black], pknight, sizeof pknight);
  memcpy(Mbishop[white], pbishop, sizeof pbishop);
  memcpy(Mbishop[black], pbishop, sizeof pbishop);
  for (int sq = 0; sq < 64; sq++)
    Mking[white][sq] = Mking[black][sq] =
        S((KingOpening[sq] * (10 - stage) + KingEnding[sq] * stage) / 10);
  for (int16_t sq = 0; sq < 64; sq++) BuildSquare(sq);
}
