// The side on move through the protocol program's real command interpreter: each
// interface's way of starting the engine ends with the engine holding the side on
// move, whatever colour it held before.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "board.h"
#include "engine.h"
#include "uxdsp.h"
#include "support.h"

namespace {

// A new game as the program starts it: no thinking on the opponent's time.
void StartGame() {
  FreshGame();
  flag.easy = 1;
}

struct Case {
  const char *name;
  // Each group of lines ends with a line that returns from InputCommand: a move
  // or a command that hands the move to the engine.
  std::vector<const char *> groups;
  int16_t side;  // on move at the end, and the engine's colour
  int16_t moves; // GameCnt at the end
};

const Case cases[] = {
    {"go at the start", {"go"}, white, 0},
    {"GNOME Chess, engine White", {"xboard\nrandom\nhard\ngo"}, white, 0},
    {"GNOME Chess, engine Black", {"xboard\nforce\ne2e4", "go"}, black, 1},
    {"two force-mode moves", {"force\ne2e4", "e7e5", "go"}, white, 2},
    {"take-back of one", {"force\ne2e4", "e7e5", "undo\ngo"}, black, 1},
    {"take-back of two", {"force\ne2e4", "e7e5", "force\nundo\nundo\ngo"}, white, 0},
    {"remove", {"force\ne2e4", "e7e5", "g1f3", "remove\ngo"}, black, 1},
    {"xboard's white, go", {"force\ne2e4", "e7e5", "white\ngo"}, white, 2},
    {"xboard's black, go", {"force\ne2e4", "black\ngo"}, black, 1},
    {"black named for White's move", {"force\ne2e4", "e7e5", "black\ngo"}, white, 2},
    {"new", {"force\ne2e4", "new\ngo"}, white, 0},
    {"switch", {"force\ne2e4", "switch"}, black, 1},
    // xboard sets up a position with Black to move this way; the edit keeps it.
    {"edit after a2a3", {"new\nforce\na2a3", "edit\n#\nKe1\nc\nke8\n.\ngo"}, black, -1},
    {"edit from the start", {"new\nforce\nedit\n#\nKe1\nc\nke8\n.\ngo"}, white, -1},
};

TEST(ProtocolSideToMove, GoPlaysTheSideOnMove) {
  for (const Case &c : cases) {
    StartGame();
    Printed([&] {
      for (const char *g : c.groups) {
        FeedStdin(std::string(g) + "\n");
        InputCommand();
      }
    });
    EXPECT_EQ(SideToMove, c.side) << c.name;
    EXPECT_EQ(computer, c.side) << c.name;
    EXPECT_EQ(opponent, otherside[c.side]) << c.name;
    EXPECT_EQ(flag.force, 0) << c.name;
    EXPECT_EQ(GameCnt, c.moves) << c.name;
  }
}

// In force mode the moves of both colours are read, and the side on move follows
// them and the take-backs: after two undos Black's move is read again.
TEST(ProtocolSideToMove, FollowsMovesAndTakeBacks) {
  StartGame();
  std::vector<int16_t> seen;
  Printed([&] {
    for (const char *g : {"force\ne2e4", "e7e5", "g1f3", "undo\nundo\nd7d5"}) {
      FeedStdin(std::string(g) + "\n");
      InputCommand();
      seen.push_back(SideToMove);
    }
  });
  EXPECT_EQ(seen, (std::vector<int16_t>{black, white, black, white}));
  EXPECT_EQ(GameCnt, 2);
  EXPECT_EQ(opponent, white);
}

} // namespace
