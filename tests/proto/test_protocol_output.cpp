// The move line, resignation, the result remarks and the thinking lines.
#include <gtest/gtest.h>
#include <string>
#include <vector>

#include "board.h"
#include "frontend.h"
#include "moves.h"
#include "notation.h"
#include "search.h"
#include "support.h"
#include "uxdsp.h"

namespace {

// The engine has just played e2e4 with the given score and flags.
std::string Announce(int16_t score, uint16_t flags = 0) {
  Tree[0] = TreeNode{12, 28, score, 0, flags};
  root = &Tree[0];
  Sdepth = 5;
  et = 3;
  NodeCnt = 1234;
  algbr(12, 28, 0);
  return Printed(OutputMove);
}

class ProtocolOutput : public testing::Test {
protected:
  void SetUp() override {
    FreshGame();
    flag.post = 0;
    resign_count = 0;
    analyze_mode = 0;
  }
  void TearDown() override { analyze_mode = 0; }
};

TEST_F(ProtocolOutput, MoveLineWithoutPost) {
  EXPECT_EQ(Announce(25), " 5     25    3 1234 \nmove e2e4\n");
  EXPECT_EQ(flag.force, 0);
}

TEST_F(ProtocolOutput, PostAddsTheNodeRateOnceThinkingWasShown) {
  flag.post = 1;
  for (auto &n : Tree) n.from = n.to = 0;
  Tree[7] = TreeNode{1, 2, 0, 0, 0};
  start = 0;
  EXPECT_EQ(Announce(25), " 5     25    3 1234 \nmove e2e4\nMax Tree=     7\n");
  start = 1;
  evrate = 99;
  EXPECT_EQ(
      Announce(25),
      " 5     25    3 1234 \nmove e2e4\nNodes=     1234, Nodes/Sec=    99\nMax Tree=     7\n");
}

// The third bad score of the process resigns; bad scores need not come in a row,
// and after the resignation moves are announced again.
TEST_F(ProtocolOutput, ResignsOnTheThirdBadScore) {
  const struct {
    int16_t score;
    bool resigns;
  } moves[] = {{-1500, false}, {-200, false}, {-1600, false}, {-1700, true}, {-1800, false}};
  for (auto m : moves) {
    flag.force = 0;
    std::string out = Announce(m.score);
    EXPECT_EQ(out == "resign\n", m.resigns) << m.score << ": " << out;
    EXPECT_EQ(flag.force, m.resigns) << m.score;
  }
}

TEST_F(ProtocolOutput, ResultRemarks) {
  const struct {
    int16_t score;
    uint16_t flags;
    const char *remark;
    int16_t force;
  } cases[] = {
      {9998, 0, "computer mates\n", 1},
      {0, drawn, "game is a draw\n", 1},
      {9998, drawn, "game is a draw\n", 1},
      {9500, 0, "Computer will soon mate!\n", 0},
      {-9500, 0, "Opponent will soon mate!\n", 0},
      {9000, 0, "", 0},
  };
  for (auto c : cases) {
    flag.force = 0;
    resign_count = 5; // long past the resignation
    std::string out = Announce(c.score, c.flags);
    EXPECT_EQ(out.substr(out.find("move e2e4\n") + 10), c.remark) << c.score;
    EXPECT_EQ(flag.force, c.force) << c.score;
  }
}

TEST_F(ProtocolOutput, AnalysisHasNoMoveLineAndNeverResigns) {
  analyze_mode = 1;
  for (int i = 0; i < 3; i++) EXPECT_EQ(Announce(-9999), " 5  -9999    3 1234 \n");
  EXPECT_EQ(Announce(9998), " 5   9998    3 1234 \n");
  EXPECT_EQ(flag.force, 0);
}

TEST_F(ProtocolOutput, IncrementGoesOnTheComputersClock) {
  increment = 12;
  computer = black;
  TimeControl.clock[black] = 50;
  TimeControl.clock[white] = 50;
  Announce(0);
  EXPECT_EQ(TimeControl.clock[black], 62);
  EXPECT_EQ(TimeControl.clock[white], 50);
  increment = 0;
}

TEST_F(ProtocolOutput, NoMoveGivesAnEmptyMoveLine) {
  Tree[0] = TreeNode{0, 0, 0, 0, drawn};
  root = &Tree[0];
  Sdepth = 1, et = 0, NodeCnt = 0;
  resign_count = 5;
  algbr(0, 0, 0);
  EXPECT_EQ(Printed(OutputMove), " 1      0    0 0 \nmove \ngame is a draw\n");
}

// Twenty moves of principal variation: eight, eight and four to a line.
TEST_F(ProtocolOutput, ThinkingLineWrapsEveryEightMoves) {
  const char *line[] = {"g1f3", "g8f6", "f3g1", "f6g8"};
  std::vector<uint16_t> pv(1, 0);
  for (int i = 0; i < 20; i++) {
    const char *m = line[i % 4];
    pv.push_back(PackMove(locn(m[1] - '1', m[0] - 'a'), locn(m[3] - '1', m[2] - 'a')));
  }
  pv.push_back(0);
  Tree[0].score = -42;
  root = &Tree[0];
  Sdepth = 12, et = 4, NodeCnt = 56789;
  start = 0;
  std::string out = Printed([&] { ShowResults(0, pv.data(), '&'); });
  std::string eight = " g1f3  g8f6  f3g1  f6g8  g1f3  g8f6  f3g1  f6g8 ";
  std::string indent(26, ' ');
  EXPECT_EQ(out, "12    -42 4 56789   " + eight + "\n" + indent + eight + "\n" + indent +
                     " g1f3  g8f6  f3g1  f6g8 \n");
  EXPECT_EQ(start, 1);
}

TEST_F(ProtocolOutput, DepthSideAndHint) {
  Sdepth = 3;
  EXPECT_EQ(Printed([] { ShowDepth('+'); }), "\nDepth= 3+ \n");
  GameCnt = 3, player = black;
  EXPECT_EQ(Printed(ShowSidetoMove), "\n 2:   Black\n");
  GameCnt = -1, player = white; // just after an edit
  EXPECT_EQ(Printed(ShowSidetoMove), "\n 1:   White\n");
  hint = PackMove(12, 28);
  EXPECT_EQ(Printed(GiveHint), "[Morvane] my guess is e2e4 for your next move\n");
  // Only a legal move of the side whose move is awaited is named.
  hint = 0;
  EXPECT_EQ(Printed(GiveHint), "");
  hint = PackMove(12, 36);
  EXPECT_EQ(Printed(GiveHint), "");
  hint = PackMove(12, 28);
  SideToMove = black;
  EXPECT_EQ(Printed(GiveHint), "");
  SideToMove = white;
  // With d2 empty and a Black bishop on b4, e2e4 leaves the king in check.
  board[11] = no_piece, color[11] = neutral;
  board[25] = bishop, color[25] = black;
  InitializeStats();
  EXPECT_EQ(Printed(GiveHint), "");
}

} // namespace
