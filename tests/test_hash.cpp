// The transposition table's store, probe and replacement rules, and repetition.
#include <gtest/gtest.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <thread>
#include <vector>

#include "board.h"
#include "checks.h"
#include "hash.h"
#include "moves.h"
#include "testengine.h"

#if defined(__linux__)
#include <sys/resource.h>
#include <unistd.h>
#endif

namespace {

// The ply of the node stored and probed, one below the root.
constexpr int16_t kPly = 2;

class HashTest : public ::testing::Test {
protected:
  void SetUp() override {
    StartTestGame();
    hashkey = 0x12340100;
    hashbd = 0xABCDEF01;
  }
  HashEntry Slot(int16_t side, int i) { return TableHalf(side)[(hashkey + i) & TableMask()].Load(); }
  // Fills slot home + i with another position's result of depth `depth`.
  void Occupy(int i, uint32_t bd, uint8_t depth) {
    TableHalf(white)[(hashkey + i) & TableMask()].Write({bd, 0, bound_exact, depth, 0});
  }
  // Leaves the slot's position but makes its result `depth` deep.
  void Redepth(int i, uint8_t depth) {
    HashEntry e = Slot(white, i);
    e.depth = depth;
    TableHalf(white)[(hashkey + i) & TableMask()].Write(e);
  }
  int Probe(int16_t depth, int16_t &alpha, int16_t &beta, int16_t &score) {
    return ProbeTTable(white, kPly, depth, &alpha, &beta, &score);
  }
};

TEST_F(HashTest, EmptyAfterNewGame) {
  int16_t alpha = -100, beta = 100, score = 0;
  hashbd = 0;  // even a zero key misses: every slot has depth 0
  EXPECT_EQ(Probe(1, alpha, beta, score), 0);
}

TEST_F(HashTest, ExactHitReturnsScoreAndMove) {
  ASSERT_EQ(PutInTTable(white, kPly, 30, 3, 30, 100, 0x0C1C), 1);
  EXPECT_EQ(Slot(white, 0).flags, 1);
  int16_t alpha = -100, beta = 100, score = 0;
  PV = 0;
  int32_t hits = HashCnt;
  EXPECT_EQ(Probe(3, alpha, beta, score), 1);
  EXPECT_EQ(score, 30);
  EXPECT_EQ(beta, -20000);
  EXPECT_EQ(PV, 0x0C1C);
  EXPECT_EQ(HashCnt, hits + 1);
  // A deeper request misses.
  alpha = -100, beta = 100;
  EXPECT_EQ(Probe(4, alpha, beta, score), 0);
}

TEST_F(HashTest, LowerBoundRaisesAlpha) {
  ASSERT_EQ(PutInTTable(white, kPly, 50, 2, 50, 40, 0), 1);  // above beta: lower bound
  EXPECT_EQ(Slot(white, 0).flags, 2);
  int16_t alpha = 20, beta = 100, score = 0;
  EXPECT_EQ(Probe(2, alpha, beta, score), 1);
  EXPECT_EQ(alpha, 49);
  EXPECT_EQ(beta, 100);
  alpha = 60;
  EXPECT_EQ(Probe(2, alpha, beta, score), 1);
  EXPECT_EQ(alpha, 60);
}

TEST_F(HashTest, UpperBoundFlag) {
  ASSERT_EQ(PutInTTable(white, kPly, 10, 2, 20, 40, 0), 1);
  EXPECT_EQ(Slot(white, 0).flags, 4);
}

// A mate stored at one ply and read at another counts its plies from the root of
// the reading search: 9990 at ply 5 is a mate five plies below the node.
TEST_F(HashTest, MateScoreIsReadAsTheDistanceFromTheReadingRoot) {
  struct Case {
    int16_t stored, store_ply, read_ply, expected;
  } cases[] = {
      {9990, 5, 3, 9992},    {9990, 5, 9, 9986},  {-9990, 4, 2, -9992},
      {-9990, 4, 6, -9988},  {8990, 5, 3, 8990},  {-8990, 4, 2, -8990},
  };
  for (const Case &c : cases) {
    ZeroTTable();
    ASSERT_EQ(PutInTTable(white, c.store_ply, c.stored, 3, c.stored, 10000, 0), 1);
    int16_t alpha = -10000, beta = 10000, score = 0;
    ASSERT_EQ(ProbeTTable(white, c.read_ply, 3, &alpha, &beta, &score), 1);
    EXPECT_EQ(score, c.expected) << c.stored << " from ply " << c.store_ply << " at ply "
                                 << c.read_ply;
  }
}

TEST_F(HashTest, MateLowerBoundIsReadAsTheDistanceFromTheReadingRoot) {
  ASSERT_EQ(PutInTTable(white, 6, 9990, 3, 9990, 9980, 0), 1);
  EXPECT_EQ(Slot(white, 0).flags, 2);
  int16_t alpha = 0, beta = 10000, score = 0;
  ASSERT_EQ(ProbeTTable(white, 2, 3, &alpha, &beta, &score), 1);
  EXPECT_EQ(alpha, 9993);
}

TEST_F(HashTest, DeeperResultForThePositionIsKept) {
  EXPECT_EQ(PutInTTable(white, kPly, 10, 3, 10, 100, 0), 1);
  EXPECT_EQ(PutInTTable(white, kPly, 20, 5, 20, 100, 0), 1);
  EXPECT_EQ(Slot(white, 0).depth, 5);
  EXPECT_EQ(PutInTTable(white, kPly, 30, 3, 30, 100, 0), 0);
  EXPECT_EQ(Slot(white, 0).depth, 5);
  EXPECT_EQ(Slot(white, 0).score, 20);
}

TEST_F(HashTest, ReplacementWithinTheProbeWindow) {
  // Seven other positions with deeper results fill the home slot and the six
  // after it; a shallower eighth store overwrites the last slot of the window.
  uint32_t bd = hashbd;
  for (int i = 0; i <= 6; i++) Occupy(i, bd + 100 + i, 9);
  EXPECT_EQ(PutInTTable(white, kPly, 7, 2, 7, 100, 0), 1);
  EXPECT_EQ(Slot(white, 6).hashbd, bd);
  EXPECT_EQ(Slot(white, 6).depth, 2);
  for (int i = 0; i < 6; i++) EXPECT_EQ(Slot(white, i).depth, 9);
  // The stored position is now found at the end of the window.
  int16_t alpha = -100, beta = 100, score = 0;
  EXPECT_EQ(Probe(2, alpha, beta, score), 1);
  EXPECT_EQ(score, 7);
  // A shallow slot inside the window is taken before the last one.
  Redepth(3, 1);
  hashbd = bd + 1;
  EXPECT_EQ(PutInTTable(white, kPly, 8, 2, 8, 100, 0), 1);
  EXPECT_EQ(Slot(white, 3).hashbd, bd + 1);
  // The position stored deeper inside the window refuses a shallower store.
  hashbd = bd;
  EXPECT_EQ(PutInTTable(white, kPly, 9, 1, 9, 100, 0), 0);
}

// At every size the probe window runs past the last slot into the first; the
// key's bits above the table's are no part of the slot.
TEST_F(HashTest, ProbeWrapsAtTheEndOfTheTable) {
  for (int32_t mb : {2, 1, 8}) {
    SetTableMegabytes(mb);
    hashkey = 0x80000000u | (TableMask() - 1);
    for (int i = 0; i < 4; i++) Occupy(i, hashbd + 1 + i, 9);
    EXPECT_EQ(PutInTTable(white, kPly, 5, 2, 5, 100, 0), 1) << mb;
    EXPECT_EQ(TableHalf(white)[2].Load().hashbd, hashbd) << mb; // mask - 1 + 4 wraps to 2
  }
  SetTableMegabytes(TABLE_DEFAULT_MB);
}

TEST_F(HashTest, SidesHaveSeparateHalves) {
  ASSERT_EQ(PutInTTable(white, kPly, 10, 3, 10, 100, 0), 1);
  int16_t alpha = -100, beta = 100, score = 0;
  EXPECT_EQ(ProbeTTable(black, kPly, 1, &alpha, &beta, &score), 0);
  ASSERT_EQ(PutInTTable(black, kPly, -10, 3, -10, 100, 0), 1);
  EXPECT_EQ(Probe(3, alpha, beta, score), 1);
  EXPECT_EQ(score, 10);
}

TEST_F(HashTest, SwitchedOffTableIsNotCleared) {
  ASSERT_EQ(PutInTTable(white, kPly, 10, 3, 10, 100, 0), 1);
  flag.hash = 0;
  ZeroTTable();
  EXPECT_EQ(Slot(white, 0).depth, 3);
  flag.hash = 1;
  ZeroTTable();
  EXPECT_EQ(Slot(white, 0).depth, 0);
}

// A slot whose two words come from different writes (as two threads storing at
// once can leave it) answers for neither position. (The words make up some other
// key, which a position has by chance as rarely as any two keys agree.)
TEST_F(HashTest, TornSlotIsNoHit) {
  HashEntry a = {0x11110000, 0x0C1C, bound_exact, 5, 40};
  HashEntry b = {0x22220000, 0x3424, bound_lower, 7, -15};
  struct Case {
    const char *what;
    uint64_t check, data;
  } cases[] = {
      {"key word of a, data of b", TableSlot::Pack(a) ^ a.hashbd, TableSlot::Pack(b)},
      {"key word of b, data of a", TableSlot::Pack(b) ^ b.hashbd, TableSlot::Pack(a)},
      {"a with b's depth", TableSlot::Pack(a) ^ a.hashbd,
       TableSlot::Pack({a.hashbd, a.mv, a.flags, b.depth, a.score})},
      {"a with b's score", TableSlot::Pack(a) ^ a.hashbd,
       TableSlot::Pack({a.hashbd, a.mv, a.flags, a.depth, b.score})},
  };
  for (const Case &c : cases) {
    TableSlot &slot = TableHalf(white)[hashkey & TableMask()];
    slot.check = c.check;
    slot.data = c.data;
    HashEntry found;
    EXPECT_EQ(TableProbe(white, hashkey, a.hashbd, 1, &found), 0) << c.what;
    EXPECT_EQ(TableProbe(white, hashkey, b.hashbd, 1, &found), 0) << c.what;
  }
}

// Fifteen positions that share four home slots, so that their probe windows
// overlap, each stored at many depths with a move, score and bound that follow
// from its key and depth. Their keys use only the top four bits and the scores
// never reach them, so no mixture of two entries' words can pass for a third.
struct SharedPosition {
  uint32_t key, bd;
};

SharedPosition Shared(int p) {
  return {static_cast<uint32_t>(0x7770 + p % 4), static_cast<uint32_t>(p) << 28};
}

HashEntry EntryAt(const SharedPosition &pos, uint8_t depth) {
  const uint8_t kinds[3] = {bound_exact, bound_lower, bound_upper};
  return {pos.bd, static_cast<uint16_t>((pos.bd >> 16) ^ (depth * 0x0101)),
          kinds[(depth + (pos.bd >> 28)) % 3], depth,
          static_cast<int16_t>((depth * 131 + static_cast<int>(pos.bd >> 28) * 7) % 4096)};
}

// Threads store and probe the same slots at once, without a lock; every hit must
// be an entry that was stored for the probed position, whole.
TEST_F(HashTest, ThreadsSharingTheTableReadOnlyWholeEntries) {
  constexpr int kThreads = 4, kRounds = 100000, kPositions = 15;
  std::atomic<int> wrong{0}, hits{0};
  auto hammer = [&](unsigned seed) {
    int bad = 0, found_count = 0;
    for (int i = 0; i < kRounds; i++) {
      seed = seed * 1103515245u + 12345u;
      SharedPosition pos = Shared(1 + static_cast<int>(seed >> 8) % kPositions);
      auto depth = static_cast<uint8_t>(1 + (seed >> 20) % 30);
      if (seed & 0x10000) {
        TableStore(white, pos.key, EntryAt(pos, depth));
        continue;
      }
      HashEntry e;
      if (!TableProbe(white, pos.key, pos.bd, depth, &e)) continue;
      found_count++;
      HashEntry expected = EntryAt(pos, e.depth);
      if (e.hashbd != pos.bd || e.depth < depth || e.mv != expected.mv ||
          e.score != expected.score || e.flags != expected.flags)
        bad++;
    }
    wrong += bad;
    hits += found_count;
  };
  std::vector<std::thread> threads;
  for (int t = 0; t < kThreads; t++) threads.emplace_back(hammer, 17u + 31u * t);
  for (std::thread &t : threads) t.join();
  EXPECT_EQ(wrong.load(), 0);
  EXPECT_GT(hits.load(), 0);
}

// Repetition reads only the game record, so the moves are written there directly.
// The sizes of the table: the most slots, a power of two, whose two halves of
// 16-byte slots fit in the MiB asked for, within 1 MiB to 1 GiB.
TEST(TableSize, SlotsForMegabytes) {
  static_assert(sizeof(TableSlot) == 16);
  struct Case {
    int32_t mb;
    uint32_t slots;
  } cases[] = {
      {2, 65536},         {1, 32768},         {3, 65536},     {5, 131072},
      {16, 524288},       {1023, 1u << 24},   {1024, 1u << 25}, {0, 32768},
      {-7, 32768},        {5000, 1u << 25},   {INT32_MAX, 1u << 25},
  };
  for (const Case &c : cases) EXPECT_EQ(TableSlotsFor(c.mb), c.slots) << c.mb;
}

class TableSizeTest : public ::testing::Test {
protected:
  void SetUp() override { StartTestGame(); }
  void TearDown() override { SetTableMegabytes(TABLE_DEFAULT_MB); }
  static int Found(uint32_t key, uint32_t bd) {
    HashEntry e;
    return TableProbe(white, key, bd, 1, &e);
  }
};

// The program starts with 65536 slots a side, 2 MiB, the size the search's
// fingerprint was taken with.
TEST_F(TableSizeTest, DefaultIsTwoMegabytes) {
  EXPECT_EQ(TableMask(), 0xFFFFu);
  EXPECT_EQ(TableMegabytes(), 2);
  EXPECT_EQ(TABLE_DEFAULT_MB, 2);
}

TEST_F(TableSizeTest, SetReturnsTheSizeTaken) {
  struct Case {
    int32_t asked, taken;
  } cases[] = {{16, 16}, {3, 2}, {0, 1}, {100, 64}, {2, 2}};
  for (const Case &c : cases) {
    EXPECT_EQ(SetTableMegabytes(c.asked), c.taken) << c.asked;
    EXPECT_EQ(TableMegabytes(), c.taken) << c.asked;
    EXPECT_EQ(TableMask() + 1, TableSlotsFor(c.asked)) << c.asked;
  }
}

// Two keys that share their low 16 bits have a home slot each in a larger table,
// and both are found there.
TEST_F(TableSizeTest, LargerTableUsesTheKeysHigherBits) {
  SetTableMegabytes(16);
  const uint32_t a = 0x00012345, b = 0x00052345;
  ASSERT_EQ(TableStore(white, a, {0x1111, 0x0C1C, bound_exact, 5, 40}), 1);
  ASSERT_EQ(TableStore(white, b, {0x2222, 0x0D1D, bound_lower, 6, -30}), 1);
  EXPECT_EQ(TableHalf(white)[a & TableMask()].Load().hashbd, 0x1111u);
  EXPECT_EQ(TableHalf(white)[b & TableMask()].Load().hashbd, 0x2222u);
  HashEntry e;
  ASSERT_EQ(TableProbe(white, b, 0x2222, 6, &e), 1);
  EXPECT_EQ(e.mv, 0x0D1D);
  EXPECT_EQ(e.score, -30);
  EXPECT_EQ(Found(a, 0x1111), 1);
}

// A new size, or the same one asked again, leaves no entry behind; so does a
// new game at a size that is not the default.
TEST_F(TableSizeTest, ResizeAndNewGameEmptyTheTable) {
  const uint32_t key = 0x000A5A5A, bd = 0x5151;
  for (int32_t mb : {4, 4, 1, 2}) {
    ASSERT_EQ(TableStore(white, key, {bd, 0x0C1C, bound_exact, 5, 40}), 1);
    ASSERT_EQ(Found(key, bd), 1);
    SetTableMegabytes(mb);
    EXPECT_EQ(Found(key, bd), 0) << mb;
  }
  SetTableMegabytes(8);
  ASSERT_EQ(TableStore(black, key, {bd, 0x0C1C, bound_exact, 5, 40}), 1);
  ZeroTTable();
  HashEntry e;
  EXPECT_EQ(TableProbe(black, key, bd, 1, &e), 0);
}

#if defined(__linux__)
// The bytes of address space the process has now (/proc/self/statm's first field).
size_t AddressSpaceInUse() {
  unsigned long pages = 0;
  FILE *f = fopen("/proc/self/statm", "r");
  if (!f) return 0;
  if (fscanf(f, "%lu", &pages) != 1) pages = 0;
  fclose(f);
  return pages * static_cast<size_t>(sysconf(_SC_PAGESIZE));
}

// With too little memory for the size asked, the table stays the size it was and
// keeps its entries; the engine is never left without one. The limit on the
// address space is set in a child process, leaving the tests' own alone.
TEST_F(TableSizeTest, NoMemoryKeepsTheOldTable) {
  if constexpr (kCheckPositions) GTEST_SKIP() << "a sanitizer reserves more than any limit";
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  auto starved = [] {
    const uint32_t key = 0x0000BEEF, bd = 0x7777;
    if (TableStore(white, key, {bd, 0x0C1C, bound_exact, 5, 40}) != 1) exit(3);
    rlim_t room = AddressSpaceInUse() + (rlim_t{64} << 20);
    rlimit limit = {room, room};
    if (room <= (rlim_t{64} << 20) || setrlimit(RLIMIT_AS, &limit) != 0) exit(4);
    if (SetTableMegabytes(TABLE_MAX_MB) != TABLE_DEFAULT_MB) exit(5);
    if (TableMask() != 0xFFFFu || !Found(key, bd)) exit(6);
    exit(0);
  };
  EXPECT_EXIT(starved(), ::testing::ExitedWithCode(0), "");
}
#endif

TEST(RepetitionTest, KnightsOutAndBack) {
  StartTestGame();
  const uint16_t moves[] = {PackMove(6, 21), PackMove(62, 45), PackMove(21, 6), PackMove(45, 62),
                            PackMove(6, 21)};
  int16_t cnt = -1;
  GameCnt = 0;
  for (int i = 0; i < 4; i++) GameList[++GameCnt].move = moves[i];
  repetition(&cnt);
  EXPECT_EQ(cnt, 0);  // only four half-moves since the last irreversible move
  GameList[++GameCnt].move = moves[4];
  repetition(&cnt);
  EXPECT_EQ(cnt, 1);  // the position after 1. Nf3 is back
  // After 3... Nf6 4. Ng1 Ng8 the initial position is found once more: a new game
  // sets Game50 to 1, so the scan stops short of the position before 1. Nf3.
  GameList[++GameCnt].move = moves[1];
  GameList[++GameCnt].move = moves[2];
  GameList[++GameCnt].move = moves[3];
  repetition(&cnt);
  EXPECT_EQ(cnt, 1);
  // Moves before Game50 are not looked at.
  Game50 = 5;
  repetition(&cnt);
  EXPECT_EQ(cnt, 0);
}

TEST(RepetitionTest, ZeroRPTClearsBothSides) {
  StartTestGame();
  rpthash[white][7] = 2;
  rpthash[black][255] = 1;
  ZeroRPT();
  EXPECT_EQ(rpthash[white][7], 0);
  EXPECT_EQ(rpthash[black][255], 0);
}

}  // namespace
