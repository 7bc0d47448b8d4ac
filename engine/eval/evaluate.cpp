// Lazy evaluation and lone-king endings.
#include "eval.h"

#include <cstring>

#include "attacks.h"
#include "board.h"
#include "moves.h"
#include "search.h"
#include "tables.h"

int16_t xwndw;

// Drive the lone king to the edge: its centralisation is subtracted.
static const int16_t DyingKing[64] = {
    0,  8,  16, 24, 24, 16, 8,  0,  8,  32, 40, 48, 48, 40, 32, 8,  //
    16, 40, 56, 64, 64, 56, 40, 16, 24, 48, 64, 72, 72, 64, 48, 24, //
    24, 48, 64, 72, 72, 64, 48, 24, 16, 40, 56, 64, 64, 56, 40, 16, //
    8,  32, 40, 48, 48, 40, 32, 8,  0,  8,  16, 24, 24, 16, 8,  0};
// Knight and bishop mate only in a corner of the bishop's colour; the table
// favours a1 and h8 (dark), and is read column-mirrored for a light bishop.
static const int16_t KBNK[64] = {99, 90, 80, 70, 60, 50, 40, 40, 90, 80, 60, 50, 40, 30, 20, 40, //
                                 80, 60, 40, 30, 20, 10, 30, 50, 70, 50, 30, 10, 0,  20, 40, 60, //
                                 60, 40, 20, 0,  10, 30, 50, 70, 50, 30, 10, 20, 30, 40, 60, 80, //
                                 40, 20, 30, 40, 50, 60, 80, 90, 40, 40, 50, 60, 70, 80, 90, 99};

int16_t Searcher::PieceMaterial(int16_t side) {
  return S(mtl[side] - pmtl[side] - value[king]);
}

// One side has only its king, and the other has either no pawns or no pieces.
int16_t Searcher::LoneKing() {
  for (int16_t side = white; side <= black; side++) {
    int16_t xside = otherside[side];
    if (mtl[side] == value[king] && (pmtl[xside] == 0 || PieceMaterial(xside) == 0)) return 1;
  }
  return 0;
}

bool Searcher::WantFull(int16_t ply, int16_t alpha, int16_t beta, int16_t s) {
  if (ply == 1 || ply < Sdepth) return true;
  if (ply == Sdepth + 1 || ply == Sdepth + 2) return alpha - xwndw < s && s < beta + xwndw;
  if (ply <= Sdepth + 2) return false;
  return !(s < alpha - 25 || s > beta + 25);
}

void Searcher::ForgetEvaluations() {
  memset(GameCntAt, 0, sizeof GameCntAt);
}

// The move that led here from the position evaluated a ply up, when it is one
// whose squares tell all (castling moves a rook too, en passant takes a pawn
// elsewhere); null otherwise.
const GameRecord *Searcher::LastMove(int16_t ply) {
  if (ply < 2 || ply >= MAXPLY || GameCnt < 1 || GameCntAt[ply - 1] != GameCnt) return nullptr;
  const GameRecord *m = &GameList[GameCnt];
  return m->flags & (castling | enpassant) ? nullptr : m;
}

// Is the king on ek, whose side made move m, attacked by side? Out of no check, and
// without moving the king, the move can only have opened the line through its
// from-square.
bool Searcher::LeftInCheck(int16_t side, int16_t ply, int16_t ek, const GameRecord *m) {
  if (m == nullptr || InCheckAt[ply - 1] || MoveTo(m->move) == ek) return SqAtakd(ek, side);
  return AttackThrough(ek, side, MoveFrom(m->move));
}

// Does move m of xside check the king on ok: by the piece that moved, or along the
// line it opened?
bool Searcher::GivesCheck(int16_t xside, int16_t ok, const GameRecord *m) {
  if (m == nullptr) return SqAtakd(ok, xside);
  return PieceAttacks(MoveTo(m->move), ok) || AttackThrough(ok, xside, MoveFrom(m->move));
}

int16_t Searcher::evaluate(int16_t side, int16_t ply, int16_t alpha, int16_t beta, int16_t INCscore,
                           int16_t *lone_flag, int16_t *in_check) {
  int16_t xside = otherside[side];
  hung[white] = hung[black] = 0;
  // The previous ply's positional part is seen from the other side.
  int16_t s = S(mtl[side] - mtl[xside] - Pscore[ply - 1] - INCscore);
  *lone_flag = LoneKing();
  int16_t ek = PieceList[xside][0], ok = PieceList[side][0];
  const GameRecord *m = LastMove(ply);
  if (ply < MAXPLY) GameCntAt[ply] = 0;
  if (!*lone_flag && WantFull(ply, alpha, beta, s)) {
    EvalNodes++;
    ataks(side, atak[side]);
    if (atak[side][ek] > 0) return S(10001 - ply);
    ataks(xside, atak[xside]);
    *in_check = atak[xside][ok] > 0;
    ScorePosition(side, &s);
  } else {
    if (LeftInCheck(side, ply, ek, m)) return S(10001 - ply);
    *in_check = GivesCheck(xside, ok, m);
    if (*lone_flag) ScoreLoneKing(side, &s);
  }
  Pscore[ply] = S(s - mtl[side] + mtl[xside]);
  if (ply < MAXPLY) {
    GameCntAt[ply] = S(GameCnt + 1);
    InCheckAt[ply] = *in_check != 0;
  }
  // At the root no move of the search led here (TOsquare is -1): the check is
  // then marked without naming the piece.
  ChkFlag[ply - 1] = *in_check ? (TOsquare >= 0 ? Pindex[TOsquare] : 1) : 0;
  return s;
}

// King, knight and bishop: drive the lone king to a corner the bishop covers.
int16_t Searcher::KnightBishopMate(int16_t w, int16_t wk, int16_t lk) {
  int16_t k = lk;
  for (int i = 1; i <= PieceCnt[w]; i++) {
    int16_t p = PieceList[w][i];
    if (board[p] == bishop && (row(p) & 1) != (column(p) & 1)) k = locn(row(lk), 7 - column(lk));
  }
  return S(emtl[w] - 300 + KBNK[k] - taxidata[wk][lk] - distdata[PieceList[w][1]][lk] -
           distdata[PieceList[w][2]][lk]);
}

// One pawn of the strong side: out of the lone king's reach it runs, otherwise its
// value grows slowly with its rank; either way the strong king should be nearer the
// square ahead of it.
int16_t Searcher::LonePawn(int16_t side, int16_t w, int16_t l, int16_t p, int16_t wk, int16_t lk) {
  int16_t base = PieceCnt[w] == 1 ? 50 : 120, r = row(p), lr = row(lk), v, e;
  if (w == white) {
    int16_t t = S(side == l ? r - 1 : r);
    bool out = lr < t || distdata[p][lk] >= 8 - t;
    v = out ? S(50 * r + 500) : S(base + 10 * r);
    e = r <= 5 ? S(p + 16) : r == 6 ? S(p + 8) : p;
  } else {
    int16_t t = S(side == l ? r + 1 : r);
    bool out = t < lr || distdata[p][lk] > t;
    v = out ? S(50 * (7 - r) + 500) : S(base + 10 * (7 - r));
    e = r >= 2 ? S(p - 16) : r == 1 ? S(p - 8) : p;
  }
  return S(v + 8 * (taxidata[lk][e] - taxidata[wk][e]));
}

void Searcher::ScoreLoneKing(int16_t side, int16_t *score) {
  UpdateWeights();
  int16_t w = mtl[white] > mtl[black] ? white : black, l = otherside[w];
  int16_t wk = PieceList[w][0], lk = PieceList[l][0], s = 0;
  if (pmtl[w] <= 0) {
    if (emtl[w] == value[knight] + value[bishop])
      s = KnightBishopMate(w, wk, lk);
    else if (emtl[w] > value[bishop])
      s = S(emtl[w] - DyingKing[lk] + 500 - 2 * distdata[wk][lk]);
  } else {
    for (int i = 1; i <= PieceCnt[w]; i++) s += LonePawn(side, w, l, PieceList[w][i], wk, lk);
  }
  *score = side == w ? s : S(-s);
}
