// setoption as morvane-uci's front end takes it, linked as the program links it.
#include <gtest/gtest.h>

#include "hash.h"
#include "searchthreads.h"
#include "uci.h"

namespace {

// Threads: the search's thread count; a count out of range is brought into it,
// a value that is no number (or none) leaves it as it was.
TEST(UciOptions, ThreadsSetsTheSearchThreadCount) {
  struct Case {
    const char *line;
    int16_t threads;
  } cases[] = {
      {"setoption name Threads value 4", 4},
      {"setoption name threads value 8\n", 8},
      {"setoption name Threads value 64", 64},
      {"setoption name Threads value 1", 1},
      {"setoption name Threads value 0", 1},
      {"setoption name Threads value 500", 64},
      {"setoption name Threads value many", 3},
      {"setoption name Threads", 3},
  };
  for (const Case &c : cases) {
    SetSearchThreads(3);
    SetOption(c.line);
    EXPECT_EQ(SearchThreads, c.threads) << c.line;
  }
  SetSearchThreads(1);
}

// Hash: the table's MiB, rounded down to a size the table takes; a size below
// the least is brought up to it, a value that is no number leaves the table.
TEST(UciOptions, HashSetsTheTableSize) {
  struct Case {
    const char *line;
    int32_t mb;
  } cases[] = {
      {"setoption name Hash value 16", 16},
      {"setoption name hash value 40\n", 32},
      {"setoption name Hash value 1", 1},
      {"setoption name Hash value 0", 1},
      {"setoption name Hash value -3", 1},
      {"setoption name Hash value lots", 4},
      {"setoption name Hash", 4},
  };
  for (const Case &c : cases) {
    SetTableMegabytes(4);
    SetOption(c.line);
    EXPECT_EQ(TableMegabytes(), c.mb) << c.line;
  }
  SetTableMegabytes(TABLE_DEFAULT_MB);
}

} // namespace
