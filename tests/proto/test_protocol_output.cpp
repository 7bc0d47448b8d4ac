// The move line, resignation, the result remarks and the thinking lines.
#include <gtest/gtest.h>
#include <string>
#include <vector>

#include "board.h"
#include "engine.h"
#include "moves.h"
#include "notation.h"
#include "position.h"
#include "rules.h"
#include "search.h"
#include "support.h"
#include "uxdsp.h"

namespace {

// The engine has just played e2e4 with the given score and flags, and move
// selection found the game on the board ended as `end` says.
std::string Announce(int16_t score, uint16_t flags = 0, int16_t end = end_none,
                     int16_t to_move = black) {
  GameEnded = end;
  EndedToMove = to_move;
  Tree[0] = TreeNode{12, 28, score, 0, flags};
  root = &Tree[0];
  Sdepth = 5;
  et = 3;
  NodeCnt = 1234;
  PlayedMoveText = algbr(12, 28, 0);
  return Printed(OutputMove);
}

class ProtocolOutput : public testing::Test {
protected:
  void SetUp() override {
    FreshGame();
    flag.post = 0;
    resign_count = 0;
    analyze_mode = 0;
    // A search that has not started yet has taken no time: the time fields read 0.
    search_start_ms = INT64_MAX / 2;
  }
  void TearDown() override { analyze_mode = 0; }
};

TEST_F(ProtocolOutput, MoveLineWithoutPost) {
  EXPECT_EQ(Announce(25), " 5     25    0 1234 \nmove e2e4\n");
  EXPECT_EQ(flag.force, 0);
}

TEST_F(ProtocolOutput, PostAddsTheNodeRateOnceThinkingWasShown) {
  flag.post = 1;
  for (auto &n : Tree) n.from = n.to = 0;
  Tree[7] = TreeNode{1, 2, 0, 0, 0};
  start = 0;
  EXPECT_EQ(Announce(25), " 5     25    0 1234 \nmove e2e4\nMax Tree=     7\n");
  start = 1;
  evrate = 99;
  EXPECT_EQ(
      Announce(25),
      " 5     25    0 1234 \nmove e2e4\nNodes=     1234, Nodes/Sec=    99\nMax Tree=     7\n");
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

// The remark, then the result line when the rules end the game.
TEST_F(ProtocolOutput, ResultRemarks) {
  const struct {
    int16_t score;
    uint16_t flags;
    int16_t end, to_move;
    const char *remark;
    int16_t force;
  } cases[] = {
      {9998, 0, end_mate, black, "computer mates\n1-0 {White mates}\n", 1},
      {9998, 0, end_mate, white, "computer mates\n0-1 {Black mates}\n", 1},
      {0, drawn, end_repetition, black, "game is a draw\n1/2-1/2 {Draw by repetition}\n", 1},
      {0, drawn, end_fifty, white, "game is a draw\n1/2-1/2 {Draw by fifty-move rule}\n", 1},
      {0, drawn, end_stalemate, white, "game is a draw\n1/2-1/2 {Stalemate}\n", 1},
      {0, drawn, end_material, white, "game is a draw\n1/2-1/2 {Insufficient material}\n", 1},
      {0, drawn, end_none, black, "game is a draw\n", 1},
      {9998, drawn, end_none, black, "game is a draw\n", 1},
      {9500, 0, end_none, black, "Computer will soon mate!\n", 0},
      {-9500, 0, end_none, black, "Opponent will soon mate!\n", 0},
      {9000, 0, end_none, black, "", 0},
  };
  for (auto c : cases) {
    flag.force = 0;
    resign_count = 5; // long past the resignation
    std::string out = Announce(c.score, c.flags, c.end, c.to_move);
    EXPECT_EQ(out.substr(out.find("move e2e4\n") + 10), c.remark) << c.score;
    EXPECT_EQ(flag.force, c.force) << c.score;
  }
}

TEST_F(ProtocolOutput, AnalysisHasNoMoveLineAndNeverResigns) {
  analyze_mode = 1;
  for (int i = 0; i < 3; i++) EXPECT_EQ(Announce(-9999), " 5  -100000    0 1234 \n");
  EXPECT_EQ(Announce(9998), " 5  100001    0 1234 \n");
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

// With no move to make the game is over: no move line (a GUI would read an empty
// one as an illegal move), no resignation, the remark and the result.
TEST_F(ProtocolOutput, NoMoveGivesNoMoveLine) {
  const struct {
    int16_t score;
    uint16_t flags;
    int16_t end, to_move;
    const char *out;
  } cases[] = {
      {-9999, 0, end_mate, white, "Opponent will soon mate!\n0-1 {Black mates}\n"},
      {-9999, 0, end_mate, black, "Opponent will soon mate!\n1-0 {White mates}\n"},
      {-9999, drawn, end_stalemate, black, "game is a draw\n1/2-1/2 {Stalemate}\n"},
      {-1600, drawn, end_repetition, white, "game is a draw\n1/2-1/2 {Draw by repetition}\n"},
      {0, drawn, end_record_full, white, "game is a draw\n1/2-1/2 {Game too long}\n"},
  };
  for (auto c : cases) {
    GameEnded = c.end;
    EndedToMove = c.to_move;
    Tree[0] = TreeNode{0, 0, c.score, 0, c.flags};
    root = &Tree[0];
    Sdepth = 1, et = 0, NodeCnt = 0;
    resign_count = 2; // a third bad score would resign
    PlayedMoveText = MoveText{};
    char head[32];
    snprintf(head, sizeof head, " 1  %5d    0 0 \n", InterfaceScore(c.score));
    EXPECT_EQ(Printed(OutputMove), std::string(head) + c.out) << c.out;
    EXPECT_EQ(resign_count, 2) << c.out;
  }
}

// Twenty moves of principal variation go on one line: the interfaces read only
// the first. Without post nothing is printed.
TEST_F(ProtocolOutput, ThinkingLineHoldsTheWholeLineOnlyInPostMode) {
  const char *line[] = {"g1f3", "g8f6", "f3g1", "f6g8"};
  std::vector<uint16_t> pv(1, 0);
  for (int i = 0; i < 20; i++) {
    const char *m = line[i % 4];
    pv.push_back(MoveAt(m));
  }
  pv.push_back(0);
  Tree[0].score = -42;
  root = &Tree[0];
  Sdepth = 12, et = 4, NodeCnt = 56789;
  start = 0;
  EXPECT_EQ(Printed([&] { ShowResults(0, pv.data(), '&'); }), "");
  EXPECT_EQ(start, 1);
  flag.post = 1;
  std::string out = Printed([&] { ShowResults(0, pv.data(), '&'); });
  std::string four = " g1f3  g8f6  f3g1  f6g8 ";
  EXPECT_EQ(out, "12    -42 0 56789   " + four + four + four + four + four + "\n");
}

// A line ends with the mate, whatever the search left after it, and at the first
// move that does not fit the position (a table's shortcut can leave one behind).
TEST_F(ProtocolOutput, ThinkingLineEndsWithTheMateOrItsFirstMisfit) {
  int16_t side;
  ASSERT_TRUE(SetPosition("7k/8/8/8/8/8/R7/1R4K1 w - - 0 1", &side));
  const uint16_t a2a7 = PackMove(8, 48), h8g8 = PackMove(63, 62), b1b8 = PackMove(1, 57),
                 g8g7 = PackMove(62, 54), b1b2 = PackMove(1, 9), g1g2 = PackMove(6, 14);
  root = &Tree[0];
  Sdepth = 3, NodeCnt = 582;
  flag.post = 1;
  struct Case {
    int16_t score;
    std::vector<uint16_t> line;
    const char *out;
  };
  const Case cases[] = {
      {9996, {a2a7, h8g8, b1b8, g8g7}, " 3  100002 0 582    a2a7  h8g8  b1b8 \n"},
      {-9997, {a2a7, h8g8, b1b8, g8g7}, " 3  -100001 0 582    a2a7  h8g8 \n"},
      {20, {a2a7, h8g8, b1b8, g8g7}, " 3     20 0 582    a2a7  h8g8  b1b8 \n"},
      // After b1b2 Black is on move: g1g2 would be White's second move in a row.
      {20, {a2a7, h8g8, b1b2, g1g2}, " 3     20 0 582    a2a7  h8g8  b1b2 \n"},
      // The first move is Black's, with White on move: nothing of the line fits.
      {20, {h8g8, a2a7}, " 3     20 0 582   \n"}};
  for (const Case &c : cases) {
    std::vector<uint16_t> pv(1, 0);
    pv.insert(pv.end(), c.line.begin(), c.line.end());
    pv.resize(MAXPLY, 0);
    Tree[0].score = c.score;
    EXPECT_EQ(Printed([&] { ShowResults(0, pv.data(), '&'); }), c.out) << c.score;
  }
}

// Mates as the interfaces read them: 100000 + N for a mate in N moves, -100000 - N
// for being mated in N; other scores as they are.
TEST_F(ProtocolOutput, MateScoresCountMoves) {
  const std::pair<int16_t, int32_t> cases[] = {
      {9998, 100001},   {9996, 100002},   {9994, 100003}, {9001, 100499}, {9000, 9000},
      {-9999, -100000}, {-9997, -100001}, {-9995, -100002}, {-9000, -9000}, {0, 0}, {-35, -35}};
  for (auto [score, shown] : cases) EXPECT_EQ(InterfaceScore(score), shown) << score;
}

TEST_F(ProtocolOutput, DepthSideAndHint) {
  Sdepth = 3;
  EXPECT_EQ(Printed([] { ShowDepth('+'); }), "\nDepth= 3+ \n");
  GameCnt = 3, player = black;
  EXPECT_EQ(Printed(ShowSidetoMove), "\n 2:   Black\n");
  GameCnt = -1, player = white; // just after an edit
  EXPECT_EQ(Printed(ShowSidetoMove), "\n 1:   White\n");
  hint = PackMove(12, 28);
  EXPECT_EQ(Printed(GiveHint), "[Morvane] my guess is e2e4 for your next move\nHint: e2e4\n");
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
