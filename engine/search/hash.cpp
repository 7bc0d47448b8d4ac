// Transposition table and repetition detection.
#include "hash.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <memory>
#include <new>
#include <utility>

#include "board.h"
#include "checks.h"
#include "helpersearch.h"
#include "moves.h"

HashCode hashcode[2][7][64];
int16_t HashDepth = 4, HashMoveLimit = 12, rehash;

namespace {

// The storage of both halves, white's first, and the mask of a key's slot. The
// slots come zeroed: every one empty, as a new game leaves them. Storage that
// cannot be had leaves `slots` null.
struct Table {
  std::unique_ptr<TableSlot[]> slots;
  TableSlot *half[2];
  uint32_t mask;

  explicit Table(uint32_t n)
      : slots(new (std::nothrow) TableSlot[2 * size_t{n}]()), mask(n - 1) {
    half[0] = slots.get();
    half[1] = slots ? slots.get() + n : nullptr;
  }
};

// A MiB holds this many slots of each half: 2^20 bytes over two halves.
constexpr uint32_t SLOTS_PER_MB = (1u << 20) / (2 * sizeof(TableSlot));
static_assert(std::has_single_bit(TTABLE_SIZE) && TTABLE_SIZE == TABLE_DEFAULT_MB * SLOTS_PER_MB);
// The largest table in bytes must fit a 32-bit size_t.
static_assert(uint64_t{TABLE_MAX_MB} << 20 <= uint64_t{UINT32_MAX});

// Allocated before main runs, so the program always has a table (2 MiB: were
// even that not to be had, nothing else of the program could run either).
Table table(TTABLE_SIZE);

} // namespace

TableSlot *TableHalf(int16_t side) { return table.half[side]; }
uint32_t TableMask() { return table.mask; }

uint32_t TableSlotsFor(int32_t mb) {
  if (mb < TABLE_MIN_MB) mb = TABLE_MIN_MB;
  if (mb > TABLE_MAX_MB) mb = TABLE_MAX_MB;
  return std::bit_floor(static_cast<uint32_t>(mb) * SLOTS_PER_MB);
}

int32_t TableMegabytes() { return static_cast<int32_t>((table.mask + 1) / SLOTS_PER_MB); }

// The new storage is had before the old is given up, so a failure leaves the
// table the search knows. A table of the same size is only emptied, never held
// twice.
int32_t SetTableMegabytes(int32_t mb) {
  MV_ASSERT(!HelperSearchRunning());
  uint32_t n = TableSlotsFor(mb);
  if (n == table.mask + 1) {
    std::fill_n(table.slots.get(), 2 * size_t{n}, TableSlot{});
    return TableMegabytes();
  }
  Table other(n);
  if (other.slots) table = std::move(other); // else the old one stays, as full as it was
  return TableMegabytes();
}

// Only between searches, when no other thread touches the table: the plain
// accesses let the compiler clear the slots several at a time. The depth bits
// leave both words alike, so the slot still verifies with its key. Four slots a
// step, as a new game clears the whole table.
void ZeroTTable() {
  if (!flag.hash) return;
  uint32_t n = table.mask + 1;
  MV_ASSERT(n % 4 == 0);
  for (TableSlot *half : table.half)
    for (uint32_t i = 0; i < n; i += 4)
      for (uint32_t j = i; j < i + 4; j++) {
        half[j].data &= ~TableSlot::DEPTH_BITS;
        half[j].check &= ~TableSlot::DEPTH_BITS;
      }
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

int TableProbe(int16_t side, uint32_t key, uint32_t bd, int16_t depth, HashEntry *found) {
  const TableSlot *half = table.half[side];
  const uint32_t mask = table.mask;
  uint64_t d;
  bool same = half[key & mask].Holds(bd, &d);
  for (int i = 1; !same && i <= rehash; i++) same = half[(key + i) & mask].Holds(bd, &d);
  if (!same || depth > TableSlot::Depth(d)) return 0;
  *found = TableSlot::Unpack(bd, d);
  return 1;
}

// The home slot is replaced unless it holds a deeper result; then a shallower
// slot within the probe window is looked for, and when all of them hold deeper
// results of other positions the last one gives way.
int TableStore(int16_t side, uint32_t key, const HashEntry &e) {
  TableSlot *half = table.half[side];
  const uint32_t mask = table.mask;
  TableSlot *s = &half[key & mask];
  uint64_t d;
  bool same = s->Holds(e.hashbd, &d);
  if (e.depth < TableSlot::Depth(d)) {
    if (same) return 0;
    for (int i = 1; i <= rehash; i++) {
      s = &half[(key + i) & mask];
      same = s->Holds(e.hashbd, &d);
      if (TableSlot::Depth(d) <= e.depth) break;
      if (same) return 0;
    }
  }
  s->Write(e);
  return 1;
}

int Searcher::ProbeTTable(int16_t side, int16_t ply, int16_t depth, int16_t *alpha, int16_t *beta,
                int16_t *score) {
  MV_ASSERT(side == white || side == black);
  MV_ASSERT(ply >= 1 && ply < MAXPLY);
  MV_ASSERT(depth >= 1 && depth < MAXPLY);
  MV_ASSERT(*alpha <= *beta); // an empty window, as the search may pass one
  MV_ASSERT(rehash >= 0);
  HashEntry e;
  if (!TableProbe(side, hashkey, hashbd, depth, &e)) return 0;
  PV = e.mv;
  HashCnt++;
  int16_t s = ScoreFromTable(e.score, ply);
  if (e.flags & bound_exact) {
    *score = s;
    *beta = TABLE_SETTLED;
  } else if ((e.flags & bound_lower) && s > *alpha) {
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
  uint8_t kind = score < alpha ? bound_upper : score > beta ? bound_lower : bound_exact;
  HashEntry e = {hashbd, mv, kind, static_cast<uint8_t>(depth & 0xFF), ScoreToTable(score, ply)};
  if (!TableStore(side, hashkey, e)) return 0;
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
