// The driver loop against the scripted front end, with the real move selection.
#include <gtest/gtest.h>

#include "driver.h"
#include "test_search_fixture.h"

using namespace searchtest;

namespace {

// In force mode every input step is followed by another and the computer never
// moves; the front end swaps the sides after each entered move.
TEST(DriverLoop, ForceModeOnlyReadsInput) {
  StartPosition("rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1", 2);
  opponent = white;
  computer = black;
  flag.force = 1;
  for (const char *m : {"e2e4", "e7e5", "g1f3", "b8c6"})
    testfe::input.push_back([m] {
      char buf[8];
      snprintf(buf, sizeof buf, "%s", m);
      uint16_t mv = 0;
      EXPECT_TRUE(VerifyMove(buf, 0, &mv)) << m;
      std::swap(computer, opponent);
    });
  DriverLoop();
  EXPECT_EQ(GameCnt, 4);
  EXPECT_EQ(testfe::Count("InputCommand"), 5);
  EXPECT_EQ(testfe::Count("SearchStartStuff"), 0);
  EXPECT_EQ(flag.quit, 1);
}

// In both-sides mode the computer plays both colours until the game is over and
// only then reads input: here two rooks mate in two.
TEST(DriverLoop, BothSidesPlaysUntilMateThenReadsInput) {
  StartPosition("4k3/8/8/8/8/8/1R6/R3K3 w - - 0 1", 4);
  opponent = white;
  computer = black;
  flag.bothsides = 1;
  DriverLoop();
  EXPECT_EQ(GameCnt, 3);
  EXPECT_EQ(flag.mate, 1);
  EXPECT_EQ(GameList[3].score, 9998);
  std::vector<std::string> starts;
  for (auto &c : testfe::calls)
    if (c.rfind("SearchStartStuff", 0) == 0 || c == "InputCommand") starts.push_back(c);
  std::vector<std::string> expected = {"SearchStartStuff(0)", "SearchStartStuff(1)",
                                       "SearchStartStuff(0)", "InputCommand"};
  EXPECT_EQ(starts, expected);
}

// In force mode too: no input step swaps the roles between the moves, and each
// move is still for the side on move.
TEST(DriverLoop, BothSidesInForceModeAlternatesTheColours) {
  StartPosition("4k3/8/8/8/8/8/1R6/R3K3 w - - 0 1", 4);
  opponent = white;
  computer = black;
  flag.bothsides = 1;
  flag.force = 1;
  DriverLoop();
  EXPECT_EQ(GameCnt, 3);
  EXPECT_EQ(flag.mate, 1);
  EXPECT_EQ(GameList[3].score, 9998);
  std::vector<std::string> starts;
  for (auto &c : testfe::calls)
    if (c.rfind("SearchStartStuff", 0) == 0) starts.push_back(c);
  std::vector<std::string> expected = {"SearchStartStuff(0)", "SearchStartStuff(1)",
                                       "SearchStartStuff(0)"};
  EXPECT_EQ(starts, expected);
}

} // namespace
