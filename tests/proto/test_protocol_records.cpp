// Saved games in the protocol program: a loaded game is taken back move by move
// with the program's own Undo, and a file move its board cannot take back stays.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "board.h"
#include "engine.h"
#include "gamefile.h"
#include "moves.h"
#include "notation.h"
#include "position.h"
#include "support.h"
#include "uxdsp.h"

namespace {

struct Squares {
  std::vector<int16_t> board, color, mvboard;
  int16_t castled[2];
  bool operator==(const Squares &) const = default;
};

Squares Here() {
  return {
      {board, board + 64}, {color, color + 64}, {Mvboard, Mvboard + 64}, {castld[0], castld[1]}};
}

// A scratch HOME for the save files.
class ProtocolRecords : public testing::Test {
protected:
  void SetUp() override {
    char tmpl[] = "/tmp/protorecXXXXXX";
    ASSERT_NE(mkdtemp(tmpl), nullptr);
    dir = tmpl;
    const char *h = getenv("HOME");
    old_home = h ? h : "";
    setenv("HOME", dir.c_str(), 1);
    FreshGame();
  }
  void TearDown() override {
    setenv("HOME", old_home.c_str(), 1);
    std::filesystem::remove_all(dir);
  }
  void Run(void (*op)(), const std::string &name) {
    FeedStdin(name + "\n");
    Printed(op);
  }
  std::string dir, old_home;
};

struct Step {
  int16_t side;
  const char *move;
  uint16_t flags;
};

TEST_F(ProtocolRecords, LoadedGameIsTakenBackMoveByMove) {
  // An en passant capture, castling on both wings, promotions with and without
  // a capture.
  const Step game[] = {
      {black, "d7d5", 0},        {white, "e5d6", capture | enpassant},
      {black, "e8g8", castling}, {white, "b7a8", capture | promote | queen},
      {black, "f8f2", capture},  {white, "e1c1", castling},
      {black, "g7g5", 0},        {white, "d6d7", 0},
      {black, "g5g4", 0},        {white, "d7d8", promote | knight},
  };
  int16_t side;
  ASSERT_TRUE(SetPosition("r3k2r/1P1p2p1/8/4P3/8/8/5P2/R3K2R b KQkq - 0 1", &side));
  std::vector<Squares> before;
  for (const Step &s : game) {
    before.push_back(Here());
    TreeNode node{Sq(s.move), Sq(s.move + 2), 0, 0, s.flags};
    MakeMove(s.side, &node);
  }
  Run(SaveGame, "game");
  FreshGame();
  Run(GetGame, "game");
  ASSERT_EQ(GameCnt, 10);
  for (int i = 10; i >= 1; i--) {
    Undo();
    EXPECT_TRUE(Here() == before[i - 1]) << "after taking back move " << i;
  }
  EXPECT_EQ(GameCnt, 0);
}

// The file's last move is a king going two squares without the castling colour:
// taking it back as a castling would castle for the empty colour.
TEST_F(ProtocolRecords, FileMoveThatDoesNotFitItsBoardStays) {
  std::ofstream(dir + "/odd") << "Black computer White Human 0\n"
                                 "Castled White false Black false\n"
                                 "TimeControl 0 Operator Time 0\n"
                                 "White Clock 0 Moves 0\n"
                                 "Black Clock 0 Moves 0\n"
                                 "\n"
                                 "8 ....K... 0 0 0 0 0 0 0 0\n"
                                 "7 ........ 0 0 0 0 0 0 0 0\n"
                                 "6 ........ 0 0 0 0 0 0 0 0\n"
                                 "5 ........ 0 0 0 0 0 0 0 0\n"
                                 "4 ........ 0 0 0 0 0 0 0 0\n"
                                 "3 ........ 0 0 0 0 0 0 0 0\n"
                                 "2 ........ 0 0 0 0 0 0 0 0\n"
                                 "1 .....rk. 0 0 0 0 0 1 1 0\n"
                                 "  abcdefgh\n"
                                 "\n"
                                 "move  score depth  nodes  time flags capture color\n"
                                 "e1g1     0     1       0     1     0\n";
  Run(GetGame, "odd");
  ASSERT_EQ(GameCnt, 1);
  Squares loaded = Here();
  Undo();
  EXPECT_TRUE(Here() == loaded);
  EXPECT_EQ(board[Sq("g1")], king);
  EXPECT_EQ(color[Sq("g1")], white);
  EXPECT_EQ(GameCnt, 1);
}

// The file does not say whose move it is: a loaded game gives the move to the side
// after its last move, and its take-backs hand it back.
TEST_F(ProtocolRecords, LoadedGameGivesTheMoveToTheSideAfterItsLastMove) {
  struct Case {
    std::vector<const char *> moves;
    int16_t side;
  };
  const Case cases[] = {{{}, white}, {{"e2e4"}, black}, {{"e2e4", "e7e5"}, white}};
  for (const Case &c : cases) {
    FreshGame();
    for (const char *m : c.moves) {
      char text[8];
      snprintf(text, sizeof text, "%s", m);
      uint16_t mv;
      opponent = SideToMove;
      computer = otherside[SideToMove];
      ASSERT_EQ(VerifyMove(text, 0, &mv), 1) << m;
    }
    Run(SaveGame, "game");
    FreshGame();
    Run(GetGame, "game");
    EXPECT_EQ(SideToMove, c.side) << c.moves.size() << " moves";
    if (!c.moves.empty()) {
      Undo();
      EXPECT_EQ(SideToMove, otherside[c.side]) << c.moves.size() << " moves, one taken back";
    }
  }
}

} // namespace
