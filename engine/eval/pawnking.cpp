// The pawn term (structure, passed pawns, safety) and the king term (safety
// against sliders and knights, castling, open columns).
#include "eval.h"

#include "attacks.h"
#include "board.h"
#include "tables.h"

static const int16_t ISOLANI[8] = {-12, -16, -20, -24, -24, -20, -16, -12};
static const int16_t BACKWARD[16] = {-6,  -10, -15, -21, -28, -28, -28, -28,
                                     -28, -28, -28, -28, -28, -28, -28, -28};
static const int16_t PassedPawn0[8] = {0, 60, 80, 120, 200, 360, 600, 800};
static const int16_t PassedPawn1[8] = {0, 30, 40, 60, 100, 180, 300, 800};
static const int16_t PassedPawn2[8] = {0, 15, 25, 35, 50, 90, 140, 800};
static const int16_t PassedPawn3[8] = {0, 5, 10, 15, 20, 30, 140, 800};
static const int16_t KTHRT[36] = {0,   -8,  -20, -36, -52, -68, -80, -80, -80, -80, -80, -80,
                                  -80, -80, -80, -80, -80, -80, -80, -80, -80, -80, -80, -80,
                                  -80, -80, -80, -80, -80, -80, -80, -80, -80, -80, -80, -80};

int16_t Searcher::Scaled(int16_t bonus) {
  return S(bonus * stage / 10);
}

// Passed pawn: worth most when neither the enemy king nor anything else can stop
// it, least when an enemy pawn still guards a square on its way.
template <int16_t C> int16_t Searcher::PassedValue(int16_t sq, int16_t side) {
  constexpr int16_t X = 1 - C;
  const int16_t *enemy = atak[X];
  int16_t r = row(sq), wk = PieceList[white][0], bk = PieceList[black][0];
  constexpr bool w = C == white;
  int16_t rr = w ? r : S(7 - r), step = w ? 8 : -8;
  int16_t t = w ? S(side == black ? r - 1 : r) : S(side == white ? r + 1 : r);
  bool kc = w ? row(bk) >= t && distdata[sq][bk] < 8 - t : row(wk) <= t && distdata[sq][wk] < t + 1;
  bool st = (enemy[sq] & ATTACK_MASK) != 0 && side != C;
  for (int j = sq + step; j >= 0 && j <= 63; j += step) {
    if (enemy[j] >= PAWN_ATTACK) return Scaled(PassedPawn3[rr]);
    if (enemy[j] > 0 || color[j] != neutral) st = true;
  }
  if (kc || st) return Scaled(PassedPawn2[rr]);
  if (emtl[X] <= 0) return PassedPawn0[rr];
  return Scaled(PassedPawn1[rr]);
}

template <int16_t C> int16_t Searcher::PawnValue(int16_t sq, int16_t side) {
  constexpr int16_t X = 1 - C;
  const int16_t *own = atak[C], *enemy = atak[X];
  int16_t c = column(sq);
  constexpr bool w = C == white;
  // The push square; a pawn that somehow stands on its last rank is its own front.
  int16_t front = w ? (sq < 56 ? S(sq + 8) : sq) : (sq > 7 ? S(sq - 8) : sq);
  int16_t v = w ? Mwpawn[sq] : Mbpawn[sq];
  // A centre pawn still at home (d2 or e2, d7 or e7) and blocked shuts in the
  // bishop behind it.
  unsigned home = static_cast<unsigned>(sq - (w ? 11 : 51));
  if (home < 2 && color[front] != neutral) v += PEDRNK2B;
  if ((c == 0 || PawnCnt[C][c - 1] == 0) && (c == 7 || PawnCnt[C][c + 1] == 0))
    v += ISOLANI[c];
  else if (PawnCnt[C][c] > 1)
    v += PDOUBLED;
  int16_t a = enemy[sq] & ATTACK_MASK, d = own[sq] & ATTACK_MASK;
  if (d < PAWN_ATTACK && own[front] < PAWN_ATTACK) {
    int16_t attackers = a & ATTACK_COUNT;
    v += BACKWARD[attackers < 15 ? attackers : 15];
    if (PawnCnt[X][c] == 0) v += PWEAKH;
    if (color[front] != neutral) v += PBLOK;
  }
  if (PawnCnt[X][c] == 0) v += PassedValue<C>(sq, side);
  return AttackRuleOf<C, pawn>(sq, v);
}
template int16_t Searcher::PawnValue<white>(int16_t sq, int16_t side);
template int16_t Searcher::PawnValue<black>(int16_t sq, int16_t side);

// A hung pawn escapes by a safe push (single, or double from its start square
// when the push square is not covered by an enemy pawn) or by a capture.
int Searcher::PawnTrapped(int16_t sq) {
  int16_t pt = ptype[scored_side][pawn];
  int u = nextpos[pt][sq][sq];
  if (color[u] == neutral) {
    if (own_attacks[u] >= enemy_attacks[u]) return 0;
    if (enemy_attacks[u] < PAWN_ATTACK) {
      int u2 = nextpos[pt][sq][u];
      if (color[u2] == neutral && own_attacks[u2] >= enemy_attacks[u2]) return 0;
    }
  }
  int x1 = nextdir[pt][sq][sq], x2 = nextdir[pt][sq][x1];
  if (color[x1] == scored_enemy || color[x2] == scored_enemy) return 0;
  return 1;
}

// Squares near the king that an enemy slider (of the kinds in `mask`) or knight
// reaches: those the defence cannot hold count as threats, the rest cost a little.
template <int16_t C>
int16_t Searcher::CountThreats(int16_t sq, int16_t pt, int16_t mask, int16_t *v) {
  constexpr int16_t X = 1 - C;
  const int16_t *own = atak[C], *enemy = atak[X];
  const uint8_t *ppos = nextpos[pt][sq], *pdir = nextdir[pt][sq];
  int16_t n = 0;
  for (int u = ppos[sq]; u != sq; u = color[u] == neutral ? ppos[u] : pdir[u]) {
    if ((enemy[u] & mask) == 0 || color[u] == X) continue;
    if (own[u] == 0 || (enemy[u] & ATTACK_COUNT) >= 2)
      n++;
    else
      *v -= 3;
  }
  return n;
}

// The squares next to the king: it wants a pawn beside it, and no square the
// enemy controls, least of all by a queen with support.
template <int16_t C> int16_t Searcher::KingNeighbours(int16_t sq) {
  constexpr int16_t X = 1 - C;
  const int16_t *own = atak[C], *enemy = atak[X];
  const uint8_t *pdir = nextdir[king][sq];
  bool pawn_near = false;
  int16_t weak = 0, v = 0;
  for (int u = pdir[sq]; u != sq; u = pdir[u]) {
    if (board[u] == pawn) pawn_near = true;
    if (enemy[u] <= own[u]) continue;
    weak++;
    if ((enemy[u] & QUEEN_ATTACK) && enemy[u] > (QUEEN_ATTACK | 1) && own[u] < QUEEN_ATTACK)
      v -= S(4 * KSFTY);
  }
  if (!pawn_near) v -= KSFTY;
  if (weak > 1) v -= KSFTY;
  return v;
}

template <int16_t C> int16_t Searcher::KingSafety(int16_t sq) {
  constexpr int16_t X = 1 - C;
  int16_t v = 0, n = 0;
  if (HasBishop[X] || HasQueen[X])
    n += CountThreats<C>(sq, bishop, BISHOP_ATTACK | QUEEN_ATTACK, &v);
  if (HasRook[X] || HasQueen[X]) n += CountThreats<C>(sq, rook, ROOK_ATTACK | QUEEN_ATTACK, &v);
  if (HasKnight[X]) n += CountThreats<C>(sq, knight, KNIGHT_ATTACK, &v);
  v += S(KTHRT[n] * KSFTY / 16);
  return S(v + KingNeighbours<C>(sq));
}

// The columns beside the king whose pawns shelter it.
static const int8_t KingWing[8][2] = {{1, -1}, {0, -1}, {0, 1},  {2, -1},
                                      {5, -1}, {6, 7},  {7, -1}, {6, -1}};

template <int16_t C> int16_t Searcher::OpenColumns(int16_t c) {
  constexpr int16_t X = 1 - C;
  int16_t v = 0;
  int16_t cols[3] = {c, KingWing[c][0], KingWing[c][1]};
  for (int16_t col : cols) {
    if (col < 0) continue;
    if (PawnCnt[C][col] == 0) v += KHOPN;
    if (PawnCnt[X][col] == 0) v += KHOPNX;
  }
  return v;
}

template <int16_t C> int16_t Searcher::KingValue(int16_t sq) {
  constexpr int16_t X = 1 - C;
  int16_t v = Mking[C][sq];
  // Before the opponent has brought out its minor pieces there is no attack to fear.
  if (KSFTY > 0 && (Developed[X] || stage > 0)) v += KingSafety<C>(sq);
  if (castld[C])
    v += KCASTLD;
  else if (Mvboard[kingP[C]])
    v += KMOVD;
  v += OpenColumns<C>(column(sq));
  return AttackRuleOf<C, king>(sq, v);
}
template int16_t Searcher::KingValue<white>(int16_t sq);
template int16_t Searcher::KingValue<black>(int16_t sq);
