// Castling: the test of the rights and the double move of king and rook.
#include "attacks.h"
#include "board.h"
#include "eval.h"
#include "hash.h"
#include "moves.h"

void Searcher::Relocate(int16_t side, int16_t k, int16_t from, int16_t to) {
  board[to] = k;
  color[to] = side;
  Pindex[to] = k == king ? 0 : Pindex[from];
  PieceList[side][Pindex[to]] = to;
  board[from] = no_piece;
  color[from] = neutral;
  PieceSets[side][k] ^= SquareBit(from) | SquareBit(to);
  hashkey ^= hashcode[side][k][from].key ^ hashcode[side][k][to].key;
  hashbd ^= hashcode[side][k][from].bd ^ hashcode[side][k][to].bd;
}

// Neither piece may have left its square, ever; the king may not castle out of,
// through or into check. An attack on the rook or on the knight's square is fine.
int Searcher::Allowed(int16_t side, int16_t kf, int16_t kt, int16_t rf, int16_t rt) {
  if (kf != kingP[side] || board[kf] != king || board[rf] != rook) return 0;
  if (Mvboard[kf] != 0 || Mvboard[rf] != 0) return 0;
  if (color[kt] != neutral || color[rt] != neutral || color[kt - 1] != neutral) return 0;
  int16_t xside = otherside[side];
  return !SqAtakd(kf, xside) && !SqAtakd(kt, xside) && !SqAtakd(rt, xside);
}

int Searcher::castle(int16_t side, int16_t kf, int16_t kt, int16_t iop) {
  int16_t rf, rt;
  if (kt > kf) {
    rf = static_cast<int16_t>(kf + 3);
    rt = static_cast<int16_t>(kt - 1);
  } else {
    rf = static_cast<int16_t>(kf - 4);
    rt = static_cast<int16_t>(kt + 1);
  }
  if (iop == castle_test) return Allowed(side, kf, kt, rf, rt);
  if (iop == castle_make) {
    castld[side] = 1;
    Mvboard[kf]++;
    Mvboard[rf]++;
    Relocate(side, king, kf, kt);
    Relocate(side, rook, rf, rt);
  } else {
    Mvboard[kf]--;
    Mvboard[rf]--;
    castld[side] = 0;
    Relocate(side, king, kt, kf);
    Relocate(side, rook, rt, rf);
  }
  return 1;
}
