// Making and unmaking moves. Every derived table is kept up to date step by step;
// only the rare en passant capture rebuilds them from the board.
#include "moves.h"

#include "board.h"
#include "eval.h"
#include "hash.h"

int16_t FROMsquare, TOsquare, INCscore;

namespace {

inline void XorKey(int16_t c, int16_t k, int16_t sq) {
  hashkey ^= hashcode[c][k][sq].key;
  hashbd ^= hashcode[c][k][sq].bd;
}

// Closing the gap keeps the order of the remaining pieces, and so the order in
// which their moves are generated.
inline void RemoveFromList(int16_t c, int16_t sq) {
  int16_t last = PieceCnt[c]--;
  for (int16_t j = Pindex[sq]; j < last; j++) {
    int16_t s = PieceList[c][j + 1];
    PieceList[c][j] = s;
    Pindex[s] = j;
  }
}

// A pawn that captures changes file: doubling it up costs, undoubling gains, and
// a move to an equal file count costs when it leaves the pawn with no neighbour
// on the far side.
inline int16_t PawnFileChange(int16_t side, int16_t cf, int16_t ct) {
  PawnCnt[side][cf]--;
  PawnCnt[side][ct]++;
  int16_t a = PawnCnt[side][ct], b = static_cast<int16_t>(PawnCnt[side][cf] + 1);
  if (a > b) return -15;
  if (a < b) return 15;
  if (ct == 0 || ct == 7 || PawnCnt[side][2 * ct - cf] == 0) return -15;
  return 0;
}

inline void TakeCaptured(int16_t side, int16_t f, int16_t t, int16_t captured, int16_t cc,
                         int16_t tempst, int16_t *inc) {
  RemoveFromList(cc, t);
  if (captured == pawn) PawnCnt[cc][column(t)]--;
  if (board[f] == pawn)
    *inc = static_cast<int16_t>(*inc + PawnFileChange(side, column(f), column(t)));
  mtl[cc] = static_cast<int16_t>(mtl[cc] - value[captured]);
  if (captured == pawn) pmtl[cc] = static_cast<int16_t>(pmtl[cc] - 100);
  XorKey(cc, captured, t);
  *inc = static_cast<int16_t>(*inc + tempst);
  Mvboard[t]++;
}

// The captured piece returns at the end of its list, not at its old place.
inline void PutBackCaptured(int16_t side, int16_t f, int16_t t, int16_t captured, int16_t cc) {
  int16_t n = ++PieceCnt[cc];
  Pindex[t] = n;
  PieceList[cc][n] = t;
  if (captured == pawn) {
    PawnCnt[cc][column(t)]++;
    pmtl[cc] = static_cast<int16_t>(pmtl[cc] + 100);
  }
  if (board[f] == pawn) {
    PawnCnt[side][column(t)]--;
    PawnCnt[side][column(f)]++;
  }
  mtl[cc] = static_cast<int16_t>(mtl[cc] + value[captured]);
  XorKey(cc, captured, t);
  Mvboard[t]--;
}

inline void CountPromoted(int16_t side, int16_t k) {
  switch (k) {
  case queen:
    HasQueen[side]++;
    break;
  case rook:
    HasRook[side]++;
    break;
  case bishop:
    HasBishop[side]++;
    break;
  case knight:
    HasKnight[side]++;
    break;
  default:
    break;
  }
}

} // namespace

void MakeMove(int16_t side, TreeNode *node, int16_t *tempb, int16_t *tempc, int16_t *tempsf,
              int16_t *tempst, int16_t *INCscore) {
  int16_t f = node->from, t = node->to;
  uint16_t flags = node->flags;
  GameCnt++;
  epsquare = -1;
  FROMsquare = f;
  TOsquare = t;
  *INCscore = 0;
  GameRecord &rec = GameList[GameCnt];
  rec.move = PackMove(f, t);
  rec.flags = flags;
  if (flags & castling) {
    rec.capture = no_piece;
    rec.color = side;
    castle(side, f, t, 1);
    return;
  }
  int16_t k = board[f];
  // Only a reversible move can lead back to an earlier position.
  if (!(flags & capture) && k != pawn) rpthash[side][hashkey & 255]++;
  *tempb = board[t];
  *tempc = color[t];
  *tempsf = svalue[f];
  *tempst = svalue[t];
  rec.capture = *tempb;
  rec.color = *tempc;
  if (*tempc != neutral) TakeCaptured(side, f, t, *tempb, *tempc, *tempst, INCscore);
  color[t] = side;
  board[t] = k;
  svalue[t] = svalue[f];
  Pindex[t] = Pindex[f];
  PieceList[side][Pindex[t]] = t;
  board[f] = no_piece;
  color[f] = neutral;
  if (k == pawn) {
    if (t - f == 16)
      epsquare = static_cast<int16_t>(f + 8);
    else if (f - t == 16)
      epsquare = static_cast<int16_t>(f - 8);
  }
  if (flags & promote) {
    int16_t pk = static_cast<int16_t>(flags & 7);
    board[t] = pk;
    CountPromoted(side, pk);
    PawnCnt[side][column(t)]--;
    mtl[side] = static_cast<int16_t>(mtl[side] + value[pk] - 100);
    pmtl[side] = static_cast<int16_t>(pmtl[side] - 100);
    *INCscore = static_cast<int16_t>(*INCscore - *tempsf);
  }
  if (flags & enpassant)
    EnPassant(otherside[side], f, t, 1);
  else {
    XorKey(side, k, f); // the pawn leaves f even when a new piece arrives on t
    XorKey(side, board[t], t);
  }
  Mvboard[f]++;
}

void UnmakeMove(int16_t side, TreeNode *node, int16_t *tempb, int16_t *tempc, int16_t *tempsf,
                int16_t *tempst) {
  int16_t f = node->from, t = node->to;
  uint16_t flags = node->flags;
  GameCnt--;
  epsquare = -1;
  if (flags & castling) {
    castle(side, f, t, 2);
    return;
  }
  int16_t arrived = board[t];
  color[f] = color[t];
  board[f] = arrived;
  Pindex[f] = Pindex[t];
  svalue[f] = *tempsf;
  PieceList[side][Pindex[f]] = f;
  color[t] = *tempc;
  board[t] = *tempb;
  svalue[t] = *tempst;
  if (flags & promote) {
    board[f] = pawn;
    PawnCnt[side][column(t)]++;
    pmtl[side] = static_cast<int16_t>(pmtl[side] + 100);
    mtl[side] = static_cast<int16_t>(mtl[side] - (value[flags & 7] - 100));
  }
  if (*tempc != neutral) PutBackCaptured(side, f, t, *tempb, *tempc);
  if (flags & enpassant)
    EnPassant(otherside[side], f, t, 2);
  else {
    XorKey(side, arrived, t);
    XorKey(side, board[f], f);
  }
  Mvboard[f]--;
  if (!(flags & capture) && board[f] != pawn) rpthash[side][hashkey & 255]--;
}

void EnPassant(int16_t xside, int16_t f, int16_t t, int16_t iop) {
  int16_t sq = static_cast<int16_t>(t > f ? t - 8 : t + 8);
  if (iop == 1) {
    board[sq] = no_piece;
    color[sq] = neutral;
  } else {
    board[sq] = pawn;
    color[sq] = xside;
  }
  InitializeStats();
}
