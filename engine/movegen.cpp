// Move generation and ordering. Moves are scored as they are generated and the
// search picks the best remaining one lazily, so a list is never sorted whole.
#include "moves.h"

#include "attacks.h"
#include "board.h"
#include "eval.h"
#include "search.h"
#include "tables.h"
#include "variant.h"

TreeNode Tree[TREE_SIZE];
int16_t TrPnt[MAXPLY + 2];
uint16_t killr0[MAXPLY], killr1[MAXPLY], killr2[MAXPLY], killr3[MAXPLY];
uint16_t PV, Swag0, Swag1, Swag2, Swag3, Swag4;
uint8_t history[8192];
const int16_t rank7[3] = {6, 1, 0};

namespace {

// One list being built: the next free node, the mover's half of the history
// table and the bonus moves, kept in locals so the hot loop need not reload them.
struct Gen {
  int16_t n;
  const uint8_t *hist;
  uint16_t swag[5];
};

inline void Push(Gen &g, int16_t f, int16_t t, int s, uint16_t flags) {
  // A full stack drops the move rather than writing past the end.
  if (g.n >= TREE_SIZE) return;
  TreeNode &node = Tree[g.n++];
  node.from = f;
  node.to = t;
  node.score = static_cast<int16_t>(s);
  node.reply = 0;
  node.flags = flags;
}

inline int SwagBonus(const Gen &g, uint16_t mv) {
  if (mv == g.swag[0]) return 2000;
  if (mv == g.swag[1]) return 60;
  if (mv == g.swag[2]) return 50;
  if (mv == g.swag[3]) return 40;
  if (mv == g.swag[4]) return 30;
  return 0;
}

// Queen first by far; the under-promotions follow as knight, rook, bishop.
void PushPromotions(Gen &g, int16_t f, int16_t t, int s, uint16_t flag) {
  Push(g, f, t, s - 19200, flag | promote | queen);
  Push(g, f, t, s - 19400, flag | promote | knight);
  Push(g, f, t, s - 19450, flag | promote | rook);
  Push(g, f, t, s - 19500, flag | promote | bishop);
}

inline void Link(Gen &g, int16_t f, int16_t t, uint16_t flag) {
  int s = SwagBonus(g, PackMove(f, t)) + g.hist[f * 64 + t];
  if (board[t] != no_piece) {
    // Recaptures first; among captures of the same piece the cheaper attacker.
    if (t == TOsquare) s += 500;
    s += value[board[t]] - board[f];
  }
  if (board[f] == pawn) {
    int16_t r = row(t);
    if (r == 0 || r == 7) {
      PushPromotions(g, f, t, s, flag);
      return;
    }
    if (r == 1 || r == 6) {
      s += 600;
      flag |= pawnthreat;
    }
  }
  // The offset puts every unsearched move below any score the search writes back.
  Push(g, f, t, s - 20000, flag);
}

void StartGen(Gen &g, int16_t side, int16_t ply) {
  g.n = TrPnt[ply];
  g.hist = history + (side == black ? 4096 : 0);
  bool killers = ply < MAXPLY;
  g.swag[0] = PV != 0 && killers ? killr0[ply] : 0;
  g.swag[1] = killers ? killr1[ply] : 0;
  g.swag[2] = killers ? killr2[ply] : 0;
  g.swag[3] = killers ? killr3[ply] : 0;
  g.swag[4] = ply > 2 && ply - 2 < MAXPLY ? killr1[ply - 2] : 0;
  Swag0 = g.swag[0], Swag1 = g.swag[1], Swag2 = g.swag[2], Swag3 = g.swag[3], Swag4 = g.swag[4];
}

void PawnMoves(Gen &g, int16_t f, int16_t pt, int16_t xside) {
  const uint8_t *ppos = nextpos[pt][f], *pdir = nextdir[pt][f];
  int16_t u = ppos[f];
  if (color[u] == neutral) {
    Link(g, f, u, 0);
    // Without a second step the walk returns f, which the pawn itself occupies.
    int16_t u2 = ppos[u];
    if (color[u2] == neutral) Link(g, f, u2, 0);
  }
  for (u = pdir[f]; u != f; u = pdir[u]) {
    if (color[u] == xside)
      Link(g, f, u, capture);
    else if (u == epsquare)
      Link(g, f, u, capture | enpassant);
  }
}

void PieceMoves(Gen &g, int16_t f, int16_t pt, int16_t xside) {
  const uint8_t *ppos = nextpos[pt][f], *pdir = nextdir[pt][f];
  int16_t u = ppos[f];
  while (u != f) {
    if (color[u] == neutral) {
      Link(g, f, u, 0);
      u = ppos[u];
    } else {
      if (color[u] == xside) Link(g, f, u, capture);
      u = pdir[u];
    }
  }
}

} // namespace

void MoveList(int16_t side, int16_t ply) {
  if (ply < 0 || ply > MAXPLY) return;
  int16_t xside = otherside[side];
  Gen g;
  StartGen(g, side, ply);
  // Pieces from the end of the list, so the pawns come first and the king last.
  for (int i = PieceCnt[side]; i >= 0; i--) {
    int16_t f = PieceList[side][i];
    int16_t pt = ptype[side][board[f]];
    if (board[f] == pawn)
      PawnMoves(g, f, pt, xside);
    else
      PieceMoves(g, f, pt, xside);
  }
  if (castld[side] == 0) {
    int16_t kf = PieceList[side][0];
    if (castle(side, kf, static_cast<int16_t>(kf + 2), 0))
      Link(g, kf, static_cast<int16_t>(kf + 2), castling);
    if (castle(side, kf, static_cast<int16_t>(kf - 2), 0))
      Link(g, kf, static_cast<int16_t>(kf - 2), castling);
  }
  TrPnt[ply + 1] = g.n;
}

void LinkMove(int16_t ply, int16_t f, int16_t t, int16_t flag, int16_t xside) {
  if (ply < 0 || ply > MAXPLY) return;
  Gen g;
  StartGen(g, otherside[xside], ply);
  g.n = TrPnt[ply + 1];
  Link(g, f, t, static_cast<uint16_t>(flag));
  TrPnt[ply + 1] = g.n;
}

namespace {

// Captures by the cheapest piece of the most valuable victims first.
inline void PushCapture(Gen &g, int16_t f, int16_t u, int16_t k) {
  Push(g, f, u, value[board[u]] + svalue[u] - k, capture);
}

void CapturesOf(Gen &g, int16_t side, int16_t f, int16_t xside) {
  int16_t k = board[f], pt = ptype[side][k];
  const uint8_t *ppos = nextpos[pt][f], *pdir = nextdir[pt][f];
  if (sweep[k]) {
    int16_t u = ppos[f];
    while (u != f) {
      if (color[u] == neutral) {
        u = ppos[u];
      } else {
        if (color[u] == xside) PushCapture(g, f, u, k);
        u = pdir[u];
      }
    }
  } else if (k == pawn && row(f) == rank7[side]) {
    // Only the queen: the quiescence search looks for material, not stalemates.
    for (int16_t u = pdir[f]; u != f; u = pdir[u])
      if (color[u] == xside) Push(g, f, u, 1100, capture | promote | queen);
    int16_t u = ppos[f];
    if (color[u] == neutral) Push(g, f, u, 1100, promote | queen);
  } else {
    for (int16_t u = pdir[f]; u != f; u = pdir[u])
      if (color[u] == xside) PushCapture(g, f, u, k);
  }
}

} // namespace

void CaptureList(int16_t side, int16_t ply) {
  if (ply < 0 || ply > MAXPLY) return;
  int16_t xside = otherside[side];
  Gen g;
  g.n = TrPnt[ply];
  for (int i = 0; i <= PieceCnt[side]; i++) CapturesOf(g, side, PieceList[side][i], xside);
  TrPnt[ply + 1] = g.n;
}
