// cores: the count of processor cores the interface lets the engine use, which
// sets the search's thread count for this and every later game.
#include <gtest/gtest.h>

#include <string>

#include "board.h"
#include "engine.h"
#include "searchthreads.h"
#include "support.h"
#include "uxdsp.h"

namespace {

TEST(ProtocolCores, SetsTheThreadCount) {
  struct Case {
    const char *line;
    int16_t threads;
    const char *printed;
  } cases[] = {
      {"cores 4\n", 4, ""},
      {"cores 1\n", 1, ""},
      {"cores 64\n", 64, ""},
      // A count outside what the search runs is brought into range.
      {"cores 0\n", 1, ""},
      {"cores 200\n", 64, ""},
      {"cores -2\n", 1, ""},
      // No number: refused, the count stays.
      {"cores x\n", 3, "Error (bad argument): cores x\n"},
      {"cores\n", 3, "Error (bad argument): cores\n"},
  };
  for (const Case &c : cases) {
    FreshGame();
    SetSearchThreads(3);
    int known = 0;
    std::string out = Printed([&] { RunCommand("cores", c.line, &known); });
    EXPECT_EQ(known, 1) << c.line;
    EXPECT_EQ(SearchThreads, c.threads) << c.line;
    EXPECT_EQ(out, c.printed) << c.line;
  }
  // A new game keeps the interface's count: xboard sends it before "new".
  int known;
  RunCommand("cores", "cores 4\n", &known);
  RunCommand("new", "new\n", &known);
  EXPECT_EQ(SearchThreads, 4);
  SetSearchThreads(1);
}

} // namespace
