// Full positional scoring: the driver, the rule for attacked pieces and the
// knight, bishop, rook and queen terms.
#include "eval.h"

#include <cstdlib>

#include "attacks.h"
#include "board.h"
#include "moves.h"
#include "random.h"
#include "tables.h"

int16_t dither;

static const int16_t BMBLTY[14] = {-2, 0, 2, 4, 6, 8, 10, 12, 13, 14, 15, 16, 16, 16};
static const int16_t RMBLTY[15] = {0, 2, 4, 6, 8, 10, 11, 12, 13, 14, 14, 14, 14, 14, 14};

// A piece attacked by something cheaper, or by its own kind with support, is
// likely lost; above these words it counts as hung.
static const int16_t HungAbove[7] = {0,
                                     PAWN_ATTACK | 1,
                                     MINOR_ATTACK | 1,
                                     MINOR_ATTACK | 1,
                                     ROOK_ATTACK | 1,
                                     QUEEN_ATTACK | 1,
                                     KING_ATTACK | 1};

bool Searcher::MerelyAttacked(int16_t kind, int16_t a, int16_t d) {
  switch (kind) {
  case pawn:
    return a > d;
  case knight:
  case bishop:
    return a >= MINOR_ATTACK || d < PAWN_ATTACK;
  case rook:
    return a >= ROOK_ATTACK || d < PAWN_ATTACK;
  case queen:
    return a >= QUEEN_ATTACK || d < PAWN_ATTACK;
  default:
    return true;
  }
}

// Has the piece a move to a square the enemy does not attack, or a capture of
// something at least its own worth?
bool Searcher::PieceTrapped(int16_t sq, int16_t kind) {
  int16_t pt = ptype[scored_side][kind];
  const uint8_t *ppos = nextpos[pt][sq], *pdir = nextdir[pt][sq];
  for (int u = ppos[sq]; u != sq; u = color[u] == neutral ? ppos[u] : pdir[u])
    if (color[u] != scored_side && (enemy_attacks[u] == 0 || board[u] >= kind)) return false;
  return true;
}

// The rule for a piece of colour c on sq that is attacked, from its masked words.
[[gnu::always_inline]] inline int16_t Searcher::Attacked(int16_t sq, int16_t kind, int16_t c,
                                                         int16_t a, int16_t d, int16_t v) {
  if (d == 0 || a > HungAbove[kind]) {
    v += HUNGP;
    hung[c]++;
    if (kind == pawn ? PawnTrapped(sq) : kind != king && PieceTrapped(sq, kind)) hung[c]++;
  } else if (MerelyAttacked(kind, a, d)) {
    v += ATAKD;
  }
  return v;
}

int16_t Searcher::AttackedPiece(int16_t sq, int16_t kind, int16_t v) {
  return Attacked(sq, kind, scored_side, enemy_attacks[sq] & ATTACK_MASK,
                  own_attacks[sq] & ATTACK_MASK, v);
}

template <int16_t C, int16_t Kind> int16_t Searcher::AttackedPieceOf(int16_t sq, int16_t v) {
  return Attacked(sq, Kind, C, atak[1 - C][sq] & ATTACK_MASK, atak[C][sq] & ATTACK_MASK, v);
}
template int16_t Searcher::AttackedPieceOf<white, pawn>(int16_t sq, int16_t v);
template int16_t Searcher::AttackedPieceOf<black, pawn>(int16_t sq, int16_t v);
template int16_t Searcher::AttackedPieceOf<white, king>(int16_t sq, int16_t v);
template int16_t Searcher::AttackedPieceOf<black, king>(int16_t sq, int16_t v);

// The second piece w on a ray of a slider of colour C, behind the first piece f:
// an enemy piece worth more than the slider, or undefended, is pinned to (enemy f)
// or uncovered by (own f).
template <int16_t C> void Searcher::PinOrXray(int16_t f, int w, int16_t kind, int16_t *v) {
  constexpr int16_t X = 1 - C;
  const int16_t *own = atak[C], *enemy = atak[X];
  if (color[w] != X || (board[w] <= kind && enemy[w] != 0)) return;
  if (color[f] == X) {
    *v += PINVAL;
    if (enemy[f] == 0 || own[f] > control[board[f]] + 1) hung[X]++;
  } else {
    *v += XRAY;
  }
}

// Walks the rays of a bishop or rook of colour C (= c1), adding the king-field
// bonus of every square it reaches, and looks through the first piece on a ray
// (unless a pawn or king) for a pin or a discovered attack; the squares behind that
// piece count as well, up to and including the second piece. Returns the
// mobility. Inlined into both callers, where the bishop's or rook's walk and its
// colour's tables are known and the value stays in a register: a call per slider
// costs more than a short walk.
template <int16_t C>
[[gnu::always_inline]] inline int16_t Searcher::RayScan(int16_t sq, int16_t kind, int16_t *v) {
  const int16_t *kf = Kfield[C];
  int16_t pt = ptype[C][kind], mobility = 0;
  const uint8_t *ppos = nextpos[pt][sq], *pdir = nextdir[pt][sq];
  // The king-field bonus is summed apart; in 16 bits the order of the additions
  // does not change the result.
  int field = 0;
  int u = ppos[sq];
  while (u != sq) {
    field += kf[u];
    if (color[u] == neutral) {
      mobility++;
      u = ppos[u];
      continue;
    }
    // The first piece: the ray ends here at a pawn or king, or at the edge.
    constexpr unsigned stops = 1u << pawn | 1u << king;
    if ((stops >> board[u]) & 1 || ppos[u] == pdir[u]) {
      u = pdir[u];
      continue;
    }
    int16_t f = S(u);
    for (u = ppos[f];; u = ppos[u]) {
      field += kf[u];
      if (color[u] != neutral) {
        PinOrXray<C>(f, u, kind, v);
        u = pdir[u];
        break;
      }
      mobility++;
      if (ppos[u] == pdir[u]) {
        u = ppos[u];
        break;
      }
    }
  }
  *v += S(field);
  return mobility;
}

template <int16_t C> int16_t Searcher::QueenValue(int16_t sq, int16_t ek) {
  int16_t v = distdata[sq][ek] <= 2 ? 12 : 0;
  if (stage > 2) v += S(14 - taxidata[sq][ek]);
  return AttackRuleOf<C, queen>(sq, v);
}

template <int16_t C> int16_t Searcher::BishopValue(int16_t sq) {
  int16_t v = Mbishop[C][sq];
  int16_t mobility = RayScan<C>(sq, bishop, &v); // also adds the pins and x-rays to v
  v += BMBLTY[mobility];
  return AttackRuleOf<C, bishop>(sq, v);
}

template <int16_t C> int16_t Searcher::RookValue(int16_t sq, int16_t ek) {
  constexpr int16_t X = 1 - C;
  int16_t v = RookBonus, c = column(sq);
  int16_t mobility = RayScan<C>(sq, rook, &v);
  v += RMBLTY[mobility];
  if (PawnCnt[C][c] == 0) v += RHOPN;
  if (PawnCnt[X][c] == 0) v += RHOPNX;
  if (pmtl[X] > 100 && row(sq) == rank7[C]) v += 10;
  if (stage > 2) v += S(14 - taxidata[sq][ek]);
  return AttackRuleOf<C, rook>(sq, v);
}

// The value of the piece on sq, of colour C (= c1); ek is the enemy king's square.
template <int16_t C> int16_t Searcher::PieceValue(int16_t sq, int16_t side, int16_t ek) {
  // Half the pieces are pawns: they are told apart before the other kinds.
  int16_t k = board[sq];
  if (k == pawn) return PawnValue<C>(sq, side);
  switch (k) {
  case knight:
    return AttackRuleOf<C, knight>(sq, Mknight[C][sq]);
  case bishop:
    return BishopValue<C>(sq);
  case rook:
    return RookValue<C>(sq, ek);
  case queen:
    return QueenValue<C>(sq, ek);
  case king:
    return KingValue<C>(sq);
  default:
    return 0;
  }
}

// The pieces of colour C: the working values are set for the terms that read
// them, and each piece's value is recorded and summed. Each colour has its own
// copy, in which its tables are constants.
template <int16_t C> int16_t Searcher::ScoreSide(int16_t side) {
  constexpr int16_t X = 1 - C;
  scored_side = C, scored_enemy = X;
  own_attacks = atak[C], enemy_attacks = atak[X];
  own_pawn_files = PawnCnt[C], enemy_pawn_files = PawnCnt[X];
  int16_t sum = 0, ek = PieceList[X][0];
  for (int i = PieceCnt[C]; i >= 0; i--) {
    int16_t sq = PieceList[C][i];
    int16_t v = PieceValue<C>(sq, side, ek);
    svalue[sq] = v;
    sum += v;
  }
  return sum;
}

// Without pawns a small material edge rarely wins: less than a rook's worth of
// pieces cannot mate at all, and a lead under a rook is worth half.
int16_t Searcher::Drawish(int16_t side, int16_t xside, int16_t score) {
  if (score > 0 && pmtl[side] == 0) {
    if (emtl[side] < value[rook])
      score = 0;
    else if (score < value[rook])
      score = S(score / 2);
  }
  if (score < 0 && pmtl[xside] == 0) {
    if (emtl[xside] < value[rook])
      score = 0;
    else if (-score < value[rook])
      score = S(score / 2);
  }
  return score;
}

// The game's noise comes from the program's sequence, as it always has; a helper
// thread must not advance that sequence, so it draws from a generator of its own
// (a 32-bit linear congruential one, ample for a few points of noise).
int32_t Searcher::NoiseDraw() {
  if (!helper) return NextRandom();
  noise_seed = noise_seed * 1664525u + 1013904223u;
  return static_cast<int32_t>(noise_seed >> 1);
}

void Searcher::ScorePosition(int16_t side, int16_t *score) {
  UpdateWeights();
  int16_t xside = otherside[side];
  int16_t P[2];
  P[white] = ScoreSide<white>(side);
  P[black] = ScoreSide<black>(side);
  if (hung[side] > 1) P[side] += HUNGX;
  if (hung[xside] > 1) P[xside] += HUNGX;
  int16_t s = S(mtl[side] - mtl[xside] + P[side] - P[xside] + 10);
  if (dither) s += S(NoiseDraw() % dither);
  s = Drawish(side, xside, s);
  // A bare king is lost against more than a minor piece: press on.
  if (mtl[xside] == value[king] && emtl[side] > value[bishop]) s += 200;
  if (mtl[side] == value[king] && emtl[xside] > value[bishop]) s -= 200;
  *score = s;
}
