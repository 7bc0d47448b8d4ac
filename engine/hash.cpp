// Transposition table and repetition detection.
#include "hash.h"

#include <cstring>

#include "board.h"
#include "checks.h"
#include "moves.h"

HashCode hashcode[2][7][64];
HashEntry ttable[2][TTABLE_SIZE];
int16_t HashDepth = 4, HashMoveLimit = 12, rehash;

void ZeroTTable() {
  if (!flag.hash) return;
  for (auto &half : ttable)
    for (auto &e : half) e.depth = 0;
}

// A mate score counts plies from the root of the search that found it, but the
// same position comes back at other plies and in the searches of later moves. The
// table therefore keeps a mate as its distance from the stored node and turns it
// back into a distance from the root where it is read; any other score is kept as
// it is. Mate scores lie within 10000 - MAXPLY of zero, so neither form leaves
// the mate range nor the width of a score.
static int16_t ScoreToTable(int16_t score, int16_t ply) {
  if (score > 9000) return static_cast<int16_t>(score + ply);
  if (score < -9000) return static_cast<int16_t>(score - ply);
  return score;
}

static int16_t ScoreFromTable(int16_t stored, int16_t ply) {
  if (stored > 9000) return static_cast<int16_t>(stored - ply);
  if (stored < -9000) return static_cast<int16_t>(stored + ply);
  return stored;
}

int Searcher::ProbeTTable(int16_t side, int16_t ply, int16_t depth, int16_t *alpha, int16_t *beta,
                int16_t *score) {
  MV_ASSERT(side == white || side == black);
  MV_ASSERT(ply >= 1 && ply < MAXPLY);
  MV_ASSERT(depth >= 1 && depth < MAXPLY);
  MV_ASSERT(*alpha <= *beta); // an empty window, as the search may pass one
  MV_ASSERT(rehash >= 0);
  HashEntry *e = &ttable[side][hashkey & 0xFFFF];
  for (int i = 1; e->hashbd != hashbd && i <= rehash; i++)
    e = &ttable[side][(hashkey + i) & 0xFFFF];
  if (e->hashbd != hashbd || depth > e->depth) return 0;
  PV = e->mv;
  HashCnt++;
  int16_t s = ScoreFromTable(e->score, ply);
  if (e->flags & bound_exact) {
    *score = s;
    *beta = TABLE_SETTLED;
  } else if ((e->flags & bound_lower) && s > *alpha) {
    *alpha = static_cast<int16_t>(s - 1);
  }
  return 1;
}

int Searcher::PutInTTable(int16_t side, int16_t ply, int16_t score, int16_t depth, int16_t alpha,
                int16_t beta, uint16_t mv) {
  MV_ASSERT(side == white || side == black);
  MV_ASSERT(ply >= 1 && ply < MAXPLY);
  MV_ASSERT(depth >= 0 && depth < MAXPLY);
  MV_ASSERT(score >= -10000 && score <= 10000);
  MV_ASSERT(rehash >= 0);
  HashEntry *e = &ttable[side][hashkey & 0xFFFF];
  if (depth < e->depth) {
    if (e->hashbd == hashbd) return 0;
    // Look for a shallower slot within the probe window; when all of them hold
    // deeper results of other positions the last one gives way.
    for (int i = 1; i <= rehash; i++) {
      e = &ttable[side][(hashkey + i) & 0xFFFF];
      if (e->depth <= depth) break;
      if (e->hashbd == hashbd) return 0;
    }
  }
  e->hashbd = hashbd;
  e->depth = static_cast<uint8_t>(depth & 0xFF);
  e->score = ScoreToTable(score, ply);
  e->mv = mv;
  e->flags = score < alpha ? bound_upper : score > beta ? bound_lower : bound_exact;
  HashAdd++;
  return 1;
}

void Position::ZeroRPT() { memset(rpthash, 0, sizeof rpthash); }

// Scans the moves since the last irreversible one, most recent first, keeping a
// running balance of squares left and entered; each time the balance returns to
// zero the current placement stood on the board before.
void Position::repetition(int16_t *cnt) {
  *cnt = 0;
  if (GameCnt <= Game50 + 3) return;
  int16_t b[64] = {};
  int16_t c = 0;
  for (int i = GameCnt; i > Game50; i--) {
    uint16_t m = GameList[i].move;
    int f = MoveFrom(m), t = MoveTo(m);
    if (++b[f] == 0) c--; else c++;
    if (--b[t] == 0) c--; else c++;
    if (c == 0) ++*cnt;
  }
}
