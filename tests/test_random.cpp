// The engine's generator gives the sequence of the GNU C library's rand(): the
// hash keys, and so every node count of the search, are those of the Linux builds
// on any platform and C library.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>

#include "board.h"
#include "hash.h"
#include "random.h"
#include "testengine.h"

namespace {

// glibc's rand() after srand(seed), at positions 0, 1, 2, 999, 3071 (the last
// one the hash keys use) and 4999. Seed 0 is taken as 1; the last seed is
// negative as a signed word, as a clock value past 2038 will be.
struct Sequence {
  uint32_t seed;
  int32_t at0, at1, at2, at999, at3071, at4999;
};
constexpr Sequence kSequences[] = {
    {1, 1804289383, 846930886, 1681692777, 1143565421, 1265989390, 548048628},
    {0, 1804289383, 846930886, 1681692777, 1143565421, 1265989390, 548048628},
    {42, 71876166, 708592740, 1483128881, 896784309, 670214126, 1056437652},
    {1798000000, 788084130, 162250850, 962940313, 65839770, 1655771173, 195210715},
    {0xFFFFFFFF, 254925627, 1205188300, 366127624, 1892540048, 1227256046, 1508802883},
};

TEST(Random, GivesTheSequenceOfTheGnuCLibrary) {
  for (const Sequence &c : kSequences) {
    SeedRandom(c.seed);
    int32_t v[5000];
    for (int32_t &x : v) x = NextRandom();
    EXPECT_EQ(v[0], c.at0) << c.seed;
    EXPECT_EQ(v[1], c.at1) << c.seed;
    EXPECT_EQ(v[2], c.at2) << c.seed;
    EXPECT_EQ(v[999], c.at999) << c.seed;
    EXPECT_EQ(v[3071], c.at3071) << c.seed;
    EXPECT_EQ(v[4999], c.at4999) << c.seed;
  }
}

// Where the C library is glibc, a long stretch of several seeds is checked
// against rand() itself.
TEST(Random, AgreesWithRandWhereTheCLibraryIsGlibc) {
#if defined(__GLIBC__)
  for (uint32_t seed : {1u, 7u, 123456789u, 0x80000000u}) {
    srand(seed);
    SeedRandom(seed);
    for (int i = 0; i < 100000; i++) ASSERT_EQ(NextRandom(), rand()) << seed << " at " << i;
  }
#else
  GTEST_SKIP() << "the C library is not glibc";
#endif
}

TEST(Random, StaysWithinItsRange) {
  SeedRandom(5);
  int32_t low = RANDOM_MAX, high = 0;
  for (int i = 0; i < 100000; i++) {
    int32_t x = NextRandom();
    low = std::min(low, x);
    high = std::max(high, x);
  }
  EXPECT_GE(low, 0);
  EXPECT_LT(low, 1 << 20);  // the whole range is reached, not 15 bits of it
  EXPECT_GT(high, RANDOM_MAX - (1 << 20));
}

// A new game fills the key table from seed 1: its first entry is the first four
// numbers of the sequence, the last the numbers 3068 to 3071.
TEST(Random, HashKeysComeFromSeedOne) {
  StartTestGame();
  EXPECT_EQ(hashcode[white][pawn][0].key, 1804289383u + (846930886u << 16));
  EXPECT_EQ(hashcode[white][pawn][0].bd, 1681692777u + (1714636915u << 16));
  SeedRandom(1);
  uint32_t r[3072];
  for (uint32_t &x : r) x = static_cast<uint32_t>(NextRandom());
  EXPECT_EQ(hashcode[black][king][63].key, r[3068] + (r[3069] << 16));
  EXPECT_EQ(hashcode[black][king][63].bd, r[3070] + (r[3071] << 16));
  EXPECT_EQ(r[3071], 1265989390u);
}

} // namespace
