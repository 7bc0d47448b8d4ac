// Move generation and ordering. Moves are scored as they are generated and the
// search picks the best remaining one lazily, so a list is never sorted whole.
#include "moves.h"

#include "board.h"
#include "eval.h"
#include "tables.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

const int16_t rank7[3] = {6, 1, 0};

// One list being built, kept in locals so the hot loop need not reload globals:
// the next free node, its entry in GenScore and the end of the stack, the mover's
// half of the history table, the bonus moves with a quick filter on their
// to-squares, and TOsquare.
struct Searcher::Gen {
  TreeNode *next, *end;
  int16_t *score;
  const uint8_t *hist;
  uint16_t swag[5];
  uint64_t swag_to;
  int16_t recapture;
};

// A full stack drops the move rather than writing past the end; a caller that has
// made sure of the room leaves out the test.
template <bool Checked>
inline void Searcher::Push(Gen &g, int16_t f, int16_t t, int s, uint16_t flags) {
  if (Checked && g.next == g.end) return;
  *g.next++ = TreeNode{f, t, static_cast<int16_t>(s), 0, flags};
  *g.score++ = static_cast<int16_t>(s);
}

inline int Searcher::SwagBonus(const Gen &g, int16_t f, int16_t t) {
  if (!((g.swag_to >> t) & 1)) return 0;
  uint16_t mv = PackMove(f, t);
  if (mv == g.swag[0]) return 2000;
  if (mv == g.swag[1]) return 60;
  if (mv == g.swag[2]) return 50;
  if (mv == g.swag[3]) return 40;
  if (mv == g.swag[4]) return 30;
  return 0;
}

// Queen first by far; the under-promotions follow as knight, rook, bishop.
void Searcher::PushPromotions(Gen &g, int16_t f, int16_t t, int s, uint16_t flag) {
  Push(g, f, t, s - 19200, flag | promote | queen);
  Push(g, f, t, s - 19400, flag | promote | knight);
  Push(g, f, t, s - 19450, flag | promote | rook);
  Push(g, f, t, s - 19500, flag | promote | bishop);
}

// Recaptures first; among captures of the same piece the cheaper attacker.
inline int Searcher::CaptureBonus(const Gen &g, int16_t f, int16_t t) {
  return (t == g.recapture ? 500 : 0) + value[board[t]] - board[f];
}

// The offset of -20000 puts every unsearched move below any score the search
// writes back.
inline void Searcher::Link(Gen &g, int16_t f, int16_t t, uint16_t flag) {
  int s = SwagBonus(g, f, t) + g.hist[f * 64 + t];
  if (board[t] != no_piece) s += CaptureBonus(g, f, t);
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
  Push(g, f, t, s - 20000, flag);
}

// Link for a piece other than a pawn, whose kind of move is known.
template <bool Checked>
inline void Searcher::LinkQuiet(Gen &g, int16_t f, int16_t t, const uint8_t *hrow) {
  Push<Checked>(g, f, t, SwagBonus(g, f, t) + hrow[t] - 20000, 0);
}

template <bool Checked>
inline void Searcher::LinkCapture(Gen &g, int16_t f, int16_t t, const uint8_t *hrow) {
  int s = SwagBonus(g, f, t) + hrow[t] + CaptureBonus(g, f, t);
  Push<Checked>(g, f, t, s - 20000, capture);
}

// The list starts at node `at` (TREE_SIZE: the stack is full).
void Searcher::StartAt(Gen &g, int16_t at) {
  if (at > TREE_SIZE) at = TREE_SIZE;
  g.next = Tree + at;
  g.score = GenScore + at;
  g.end = Tree + TREE_SIZE;
}

void Searcher::StartGen(Gen &g, int16_t side, int16_t ply) {
  StartAt(g, TrPnt[ply]);
  g.hist = history + (side == black ? 4096 : 0);
  g.recapture = TOsquare;
  bool killers = ply < MAXPLY;
  g.swag[0] = PV != 0 && killers ? killr0[ply] : 0;
  g.swag[1] = killers ? killr1[ply] : 0;
  g.swag[2] = killers ? killr2[ply] : 0;
  g.swag[3] = killers ? killr3[ply] : 0;
  g.swag[4] = ply > 2 && ply - 2 < MAXPLY ? killr1[ply - 2] : 0;
  Swag0 = g.swag[0], Swag1 = g.swag[1], Swag2 = g.swag[2], Swag3 = g.swag[3], Swag4 = g.swag[4];
  g.swag_to = 0;
  for (uint16_t mv : g.swag)
    if (mv != 0) g.swag_to |= uint64_t{1} << (MoveTo(mv) & 63);
}

int16_t Searcher::EndGen(const Gen &g) {
  return static_cast<int16_t>(g.next - Tree);
}

// The enemy's squares and all occupied ones, read off the board sixteen squares
// at a time where the processor compares in parallel.
struct Searcher::Occupancy {
  uint64_t enemy, all;
};

Searcher::Occupancy Searcher::Occupied(int16_t xside) {
  uint64_t enemy = 0, empty = 0;
#if defined(__SSE2__)
  const __m128i them = _mm_set1_epi16(xside), none = _mm_set1_epi16(neutral);
  for (int sq = 0; sq < 64; sq += 16) {
    __m128i lo = _mm_loadu_si128(reinterpret_cast<const __m128i *>(color + sq));
    __m128i hi = _mm_loadu_si128(reinterpret_cast<const __m128i *>(color + sq + 8));
    __m128i e = _mm_packs_epi16(_mm_cmpeq_epi16(lo, them), _mm_cmpeq_epi16(hi, them));
    __m128i n = _mm_packs_epi16(_mm_cmpeq_epi16(lo, none), _mm_cmpeq_epi16(hi, none));
    enemy |= static_cast<uint64_t>(static_cast<uint16_t>(_mm_movemask_epi8(e))) << sq;
    empty |= static_cast<uint64_t>(static_cast<uint16_t>(_mm_movemask_epi8(n))) << sq;
  }
#else
  for (int sq = 0; sq < 64; sq++) {
    enemy |= static_cast<uint64_t>(color[sq] == xside) << sq;
    empty |= static_cast<uint64_t>(color[sq] == neutral) << sq;
  }
#endif
  return Occupancy{enemy, ~empty};
}

// The square behind epsquare must hold the opponent's pawn: epsquare outlives
// the move that set it when the same side is given the move again (force mode,
// a side-to-move command), and taking back a capture of nothing would put a
// pawn on the board that was never there.
inline bool Searcher::EnPassantTarget(int16_t f, int16_t u, int16_t xside) {
  int16_t sq = static_cast<int16_t>(u > f ? u - 8 : u + 8);
  return u == epsquare && board[sq] == pawn && color[sq] == xside;
}

// `takes` holds the squares a pawn captures on: the enemy's and the en passant
// square; a pawn that reaches none of them has only its pushes.
void Searcher::PawnMoves(Gen &g, int16_t side, int16_t f, int16_t xside, uint64_t takes) {
  int16_t pt = ptype[side][pawn];
  const uint8_t *ppos = nextpos[pt][f], *pdir = nextdir[pt][f];
  int16_t u = ppos[f];
  if (color[u] == neutral) {
    Link(g, f, u, 0);
    // Without a second step the walk returns f, which the pawn itself occupies.
    int16_t u2 = ppos[u];
    if (color[u2] == neutral) Link(g, f, u2, 0);
  }
  if (!(Reach[side][pawn][f] & takes)) return;
  for (u = pdir[f]; u != f; u = pdir[u]) {
    if (color[u] == xside)
      Link(g, f, u, capture);
    else if (EnPassantTarget(f, u, xside))
      Link(g, f, u, capture | enpassant);
  }
}

// The most nodes one piece other than a pawn adds: a queen in the middle of an
// open board.
constexpr int MOST_PER_PIECE = 27;

template <bool Checked> void Searcher::PieceWalk(Gen &g, int16_t f, int16_t pt, int16_t xside) {
  const uint8_t *ppos = nextpos[pt][f], *pdir = nextdir[pt][f], *hrow = g.hist + f * 64;
  int u = ppos[f];
  while (u != f) {
    if (color[u] == neutral) {
      LinkQuiet<Checked>(g, f, u, hrow);
      u = ppos[u];
    } else {
      if (color[u] == xside) LinkCapture<Checked>(g, f, u, hrow);
      u = pdir[u];
    }
  }
}

void Searcher::PieceMoves(Gen &g, int16_t f, int16_t pt, int16_t xside) {
  if (g.end - g.next >= MOST_PER_PIECE)
    PieceWalk<false>(g, f, pt, xside);
  else
    PieceWalk<true>(g, f, pt, xside);
}

void Searcher::MoveList(int16_t side, int16_t ply) {
  if (ply < 0 || ply > MAXPLY) return;
  int16_t xside = otherside[side];
  Gen g;
  StartGen(g, side, ply);
  Occupancy occ = Occupied(xside);
  uint64_t takes = occ.enemy | (epsquare >= 0 ? uint64_t{1} << (epsquare & 63) : 0);
  // Pieces from the end of the list, so the pawns come first and the king last.
  for (int i = PieceCnt[side]; i >= 0; i--) {
    int16_t f = PieceList[side][i], k = board[f];
    if (k == pawn)
      PawnMoves(g, side, f, xside, takes);
    else
      PieceMoves(g, f, ptype[side][k], xside);
  }
  if (castld[side] == 0) {
    int16_t kf = PieceList[side][0];
    if (castle(side, kf, static_cast<int16_t>(kf + 2), castle_test))
      Link(g, kf, static_cast<int16_t>(kf + 2), castling);
    if (castle(side, kf, static_cast<int16_t>(kf - 2), castle_test))
      Link(g, kf, static_cast<int16_t>(kf - 2), castling);
  }
  TrPnt[ply + 1] = EndGen(g);
}

void Searcher::LinkMove(int16_t ply, int16_t f, int16_t t, int16_t flag, int16_t xside) {
  if (ply < 0 || ply > MAXPLY) return;
  Gen g;
  StartGen(g, otherside[xside], ply);
  StartAt(g, TrPnt[ply + 1]);
  Link(g, f, t, static_cast<uint16_t>(flag));
  TrPnt[ply + 1] = EndGen(g);
}

// Captures by the cheapest piece of the most valuable victims first.
inline void Searcher::PushCapture(Gen &g, int16_t f, int16_t u, int16_t k) {
  Push(g, f, u, value[board[u]] + svalue[u] - k, capture);
}

// Each ray in walking order; a ray without an enemy piece is passed over, on the
// others the piece stops at the nearest occupied square: the lowest-numbered on a
// ray going up the board (directions 0, 1, 4, 5), the highest on one going down.
void Searcher::SliderCaptures(Gen &g, int16_t f, int16_t k, const Occupancy &occ) {
  int first = k == bishop ? 4 : 0, last = k == rook ? 4 : 8;
  for (int d = first; d < last; d++) {
    uint64_t ray = RayMask[f][d];
    if (!(ray & occ.enemy)) continue;
    uint64_t hit = ray & occ.all;
    int u = d & 2 ? 63 - __builtin_clzll(hit) : __builtin_ctzll(hit);
    if ((occ.enemy >> u) & 1) PushCapture(g, f, static_cast<int16_t>(u), k);
  }
}

// A piece none of whose targets on an empty board holds an enemy piece has no
// capture and is passed over.
void Searcher::CapturesOf(Gen &g, int16_t side, int16_t f, int16_t xside, const Occupancy &occ) {
  int16_t k = board[f];
  bool promoting = k == pawn && row(f) == rank7[side];
  if (!(Reach[side][k][f] & occ.enemy) && !promoting) return;
  if (sweep[k]) {
    SliderCaptures(g, f, k, occ);
    return;
  }
  int16_t pt = ptype[side][k];
  const uint8_t *ppos = nextpos[pt][f], *pdir = nextdir[pt][f];
  if (promoting) {
    // Only the queen: the quiescence search is after material, and an
    // under-promotion seldom wins more.
    for (int u = pdir[f]; u != f; u = pdir[u])
      if (color[u] == xside) Push(g, f, u, 1100, capture | promote | queen);
    int16_t u = ppos[f];
    if (color[u] == neutral) Push(g, f, u, 1100, promote | queen);
  } else {
    for (int u = pdir[f]; u != f; u = pdir[u])
      if (color[u] == xside) PushCapture(g, f, u, k);
  }
}

void Searcher::CaptureList(int16_t side, int16_t ply) {
  if (ply < 0 || ply > MAXPLY) return;
  int16_t xside = otherside[side];
  Gen g;
  StartAt(g, TrPnt[ply]);
  Occupancy occ = Occupied(xside);
  for (int i = 0; i <= PieceCnt[side]; i++) CapturesOf(g, side, PieceList[side][i], xside, occ);
  TrPnt[ply + 1] = EndGen(g);
}
