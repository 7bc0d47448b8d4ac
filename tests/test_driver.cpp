// The game loop with a scripted command step, with the real move selection.
#include <gtest/gtest.h>

#include "driver.h"
#include "test_search_fixture.h"

using namespace searchtest;

namespace {

// The first n moves of the game record were made by alternate colours, the first by
// `first`: each move's destination still holds its mover's piece, unless a later
// move went to the same square.
void ExpectMovesAlternate(int16_t first, int n) {
  int16_t side = first;
  for (int i = 1; i <= n; i++, side = otherside[side]) {
    int16_t to = MoveTo(GameList[i].move);
    bool revisited = false;
    for (int j = i + 1; j <= n; j++) revisited |= MoveTo(GameList[j].move) == to;
    if (!revisited) {
      EXPECT_EQ(color[to], side) << "move " << i;
    }
  }
}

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
  DriverLoop(testfe::Input);
  EXPECT_EQ(GameCnt, 4); // only the entered moves: the computer never moved
  EXPECT_EQ(testfe::Count("input"), 5);
  EXPECT_EQ(testfe::Count("search_started"), 0);
  EXPECT_EQ(flag.quit, 1);
}

// In both-sides mode the computer plays both colours until the game is over and
// only then reads input: here two rooks mate in two.
TEST(DriverLoop, BothSidesPlaysUntilMateThenReadsInput) {
  StartPosition("4k3/8/8/8/8/8/1R6/R3K3 w - - 0 1", 4);
  opponent = white;
  computer = black;
  flag.bothsides = 1;
  // The one command step comes only once the game is over.
  int moves_at_input = -1, mate_at_input = -1;
  testfe::input.push_back([&] {
    moves_at_input = GameCnt;
    mate_at_input = flag.mate;
    flag.quit = 1;
  });
  DriverLoop(testfe::Input);
  EXPECT_EQ(GameCnt, 3);
  EXPECT_EQ(flag.mate, 1);
  EXPECT_EQ(GameList[3].score, 9998);
  EXPECT_EQ(moves_at_input, 3);
  EXPECT_EQ(mate_at_input, 1);
  EXPECT_EQ(testfe::Count("input"), 1);
  ExpectMovesAlternate(white, 3);
}

// In force mode too: no input step swaps the roles between the moves, and each
// move is still for the side on move.
TEST(DriverLoop, BothSidesInForceModeAlternatesTheColours) {
  StartPosition("4k3/8/8/8/8/8/1R6/R3K3 w - - 0 1", 4);
  opponent = white;
  computer = black;
  flag.bothsides = 1;
  flag.force = 1;
  DriverLoop(testfe::Input);
  EXPECT_EQ(GameCnt, 3);
  EXPECT_EQ(flag.mate, 1);
  EXPECT_EQ(GameList[3].score, 9998);
  EXPECT_EQ(testfe::Count("input"), 1); // read once the game is over: the script is empty
  ExpectMovesAlternate(white, 3);
}

} // namespace
