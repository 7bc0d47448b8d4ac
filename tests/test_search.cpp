// The search's own rules: draws, extensions, the table probe, the depth bonus and
// the history counters.
#include <gtest/gtest.h>

#include "eval.h"
#include "hash.h"
#include "test_search_fixture.h"

using namespace searchtest;

namespace {

// Searches the root list of `side` once at ply 1, as an iteration would.
int16_t SearchRoot(int16_t side, int16_t depth, int16_t alpha = -9000, int16_t beta = 9000) {
  ExaminePosition();
  Sdepth = depth;
  TrPnt[1] = 0;
  MoveList(side, 1);
  for (int i = TrPnt[1]; i < TrPnt[2]; i++) pick(static_cast<int16_t>(i), TrPnt[2] - 1);
  Tscore[0] = 0;
  int16_t rpt = 0;
  return search(side, 1, depth, alpha, beta, PrVar, &rpt);
}

// Searches the current position as a node below the root with an empty list
// beneath it.
int16_t SearchNode(int16_t side, int16_t depth, int16_t alpha, int16_t beta, uint16_t *line) {
  ExaminePosition();
  TrPnt[1] = TrPnt[2] = 0;
  Pscore[1] = 0;
  PawnThreat[1] = CptrFlag[1] = 0;
  INCscore = 0;
  int16_t rpt = 0;
  return search(side, 2, depth, alpha, beta, line, &rpt);
}

TEST(SearchDraws, StalematingRootMoveScoresTheDrawForTheComputersSide) {
  struct Case {
    int16_t computer;
    int16_t expected;
  } cases[] = {{white, 7}, {black, -7}};
  for (const Case &c : cases) {
    int16_t side = StartPosition("k7/8/PK6/8/8/8/8/8 w - - 0 1", 2);
    computer = c.computer;
    contempt = 7;
    SearchRoot(side, 2);
    TreeNode *node = RootNode("a6a7");
    ASSERT_NE(node, nullptr);
    EXPECT_EQ(node->flags & (drawn | exact), drawn | exact);
    EXPECT_EQ(node->score, c.expected) << "computer " << c.computer;
    EXPECT_EQ(RootNode("b6c7")->flags & drawn, 0);
  }
}

// 1. Nf3 Nf6 2. Ng1 Ng8 3. Nf3: Black's Nf6 brings back the position after 1...Nf6.
// The repetition scores 0 below the root; a move that raises alpha gains the
// remaining depth, so for the side that is a queen down the draw is worth the
// depth of the iteration.
TEST(SearchDraws, RepeatedPositionScoresZeroBelowTheRoot) {
  struct Case {
    const char *fen;
    int16_t depth, alpha, beta;
    int16_t expected;
  } cases[] = {
      {"rnb1kbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1", 1, -1500, 1500, 1},
      {"rnb1kbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1", 3, -1500, 1500, 3},
      {"rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNB1KBNR w KQkq - 0 1", 3, 500, 3000, 0},
  };
  for (const Case &c : cases) {
    StartPosition(c.fen, c.depth);
    Play(white, {"g1f3", "g8f6", "f3g1", "f6g8", "g1f3"});
    SearchRoot(black, c.depth, c.alpha, c.beta);
    TreeNode *node = RootNode("g8f6");
    ASSERT_NE(node, nullptr);
    EXPECT_EQ(node->score, c.expected) << c.fen << " depth " << c.depth;
    EXPECT_EQ(node->flags & drawn, 0);
  }
}

TEST(SearchDraws, FiftyMovesCountTheMovesMadeInTheSearch) {
  struct Case {
    int16_t since_irreversible;
    bool drawn_at_root;
  } cases[] = {{99, true}, {98, false}};
  for (const Case &c : cases) {
    int16_t side = StartPosition("4k3/8/8/8/8/8/3Q4/4K3 w - - 0 1", 2);
    GameCnt = 120;
    Game50 = static_cast<int16_t>(GameCnt - c.since_irreversible);
    SearchRoot(side, 2);
    for (int i = TrPnt[1]; i < TrPnt[2]; i++) {
      if (Tree[i].score < -9000) continue; // the king walking into the queen
      EXPECT_EQ((Tree[i].flags & drawn) != 0, c.drawn_at_root)
          << Text(PackMove(Tree[i].from, Tree[i].to)) << " after " << c.since_irreversible;
      if (c.drawn_at_root) {
        EXPECT_EQ(Tree[i].score, 0);
      }
    }
  }
}

// Black is mated on the back rank but has no capture: only the extension of a
// node in check to all moves finds that every move loses the king.
TEST(SearchExtensions, NodeInCheckAtDepthZeroSearchesAllMoves) {
  StartPosition("4R1k1/5ppp/8/8/8/8/8/6K1 b - - 0 1", 1);
  Sdepth = 1;
  uint16_t line[MAXPLY] = {};
  EXPECT_EQ(SearchNode(black, 0, -12000, 12000, line), -(10001 - 3));
}

// Past the horizon a node returns its evaluation without looking at a move; just
// inside it the captures are still searched.
TEST(SearchExtensions, HorizonEndsTheQuiescenceSearch) {
  struct Case {
    int16_t iteration, ply;
    bool looks_at_moves;
  } cases[] = {{1, 8, true}, {1, 9, false}, {4, 15, true}, {4, 16, false}};
  for (const Case &c : cases) {
    int16_t side = StartPosition("4k3/8/8/3r4/4P3/8/8/4K3 w - - 0 1", 4);
    ExaminePosition();
    Sdepth = c.iteration;
    TrPnt[c.ply] = 0;
    Pscore[c.ply - 1] = 0;
    for (int p = c.ply - 4; p < c.ply; p++) ChkFlag[p] = CptrFlag[p] = PawnThreat[p] = 0;
    uint16_t line[MAXPLY] = {};
    int16_t rpt = 0;
    NodeCnt = 0;
    search(side, c.ply, 0, -9000, 9000, line, &rpt);
    EXPECT_EQ(NodeCnt > 1, c.looks_at_moves) << "iteration " << c.iteration << " ply " << c.ply;
  }
}

// When the move stack is nearly full a node is searched no further, rather than
// from a list that might be cut short; it keeps its evaluation.
TEST(SearchExtensions, FullMoveStackEndsTheSearchAtTheNode) {
  struct Case {
    int16_t first_free;
    bool looks_at_moves;
  } cases[] = {{TREE_SIZE - 400, true}, {TREE_SIZE - 300, false}, {TREE_SIZE - 2, false}};
  for (const Case &c : cases) {
    int16_t side = StartPosition("4k3/8/8/3r4/4P3/8/8/4K3 w - - 0 1", 4);
    ExaminePosition();
    Sdepth = 4;
    const int16_t ply = 6;
    TrPnt[ply] = c.first_free;
    Pscore[ply - 1] = 0;
    for (int p = ply - 4; p < ply; p++) ChkFlag[p] = CptrFlag[p] = PawnThreat[p] = 0;
    uint16_t line[MAXPLY] = {};
    int16_t rpt = 0;
    NodeCnt = 0;
    int16_t score = search(side, ply, 2, -9000, 9000, line, &rpt);
    EXPECT_EQ(NodeCnt > 1, c.looks_at_moves) << c.first_free;
    EXPECT_GT(score, -9000) << c.first_free;
  }
}

TEST(SearchTable, StoredResultSettlesTheNode) {
  struct Case {
    const char *name;
    int16_t stored, store_beta, stored_depth;
    int16_t expected; // 0: the node is searched as usual
  } cases[] = {
      {"exact, outside the window", 777, 777, 5, 777},
      {"lower bound above beta", 500, 400, 5, -1},
      {"too shallow", 777, 777, 2, 0},
  };
  for (const Case &c : cases) {
    int16_t side = StartPosition("rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1", 3);
    Sdepth = 3;
    PutInTTable(side, 2, c.stored, c.stored_depth, c.stored, c.store_beta, Move("e2e4"));
    uint16_t line[MAXPLY] = {};
    int16_t s = SearchNode(side, 3, -100, 100, line);
    if (c.expected == 0) {
      EXPECT_LT(s, 700) << c.name;
      continue;
    }
    EXPECT_EQ(s, c.expected == -1 ? c.stored - 1 : c.expected) << c.name;
    EXPECT_EQ(line[2], Move("e2e4")) << c.name;
    EXPECT_EQ(line[3], 0) << c.name;
  }
}

// Every move of Black's king leaves it en prise in both positions: mate goes into
// the table, stalemate does not, for the parent scores it as a draw and a hit
// elsewhere would read as mate.
TEST(SearchTable, MateIsStoredAndStalemateIsNot) {
  struct Case {
    const char *fen;
    bool stored;
  } cases[] = {
      {"k7/1Q6/1K6/8/8/8/8/8 b - - 0 1", true},
      {"k7/P7/1K6/8/8/8/8/8 b - - 0 1", false},
  };
  for (const Case &c : cases) {
    int16_t side = StartPosition(c.fen, 3);
    Sdepth = 3;
    uint16_t line[MAXPLY] = {};
    EXPECT_EQ(SearchNode(side, 2, -10000, 10000, line), -9998) << c.fen;
    int16_t alpha = -10000, beta = 10000, score = 0;
    EXPECT_EQ(ProbeTTable(side, 2, 1, &alpha, &beta, &score), c.stored ? 1 : 0) << c.fen;
    if (c.stored) {
      EXPECT_EQ(score, -9998);
    }
  }
}

// White's king on a1 has the single move a1a2; its history counter is raised by
// twice the depth while it is below 150.
TEST(SearchOrdering, HistoryIsRaisedOnlyBelow150) {
  struct Case {
    uint8_t before, after;
  } cases[] = {{0, 4}, {149, 153}, {150, 150}, {200, 200}};
  for (const Case &c : cases) {
    int16_t side = StartPosition("1r6/8/8/8/8/2k5/8/K7 w - - 0 1", 2);
    memset(history, 0, sizeof history);
    const int h = 0 * 64 + 8; // White, a1 to a2
    history[h] = c.before;
    SearchRoot(side, 2);
    EXPECT_EQ(PrVar[1], Move("a1a2"));
    EXPECT_EQ(history[h], c.after) << "from " << int(c.before);
  }
}

} // namespace

// Before each later root move the extra time follows how far the iteration's best
// score lies below the running mean. Both root moves are settled (`exact`), so
// that the scores stay as set: the first gives the best score, the second carries
// its previous iteration's score. Zscore 100, zwndw 20, ResponseTime 30.
TEST(SearchRootTime, ExtraTimeFollowsTheBestScoreAgainstTheMean) {
  struct Case {
    const char *name;
    int16_t alpha, best, previous;
    int32_t expected;
  } cases[] = {
      {"every move so far failed low", 200, 150, 150, 300},
      {"near the mean, far above the move's last score", -9000, 100, 19, -10},
      {"near the mean, the move's last score 80 below", -9000, 100, 20, 0},
      {"just inside the tolerance", -9000, 81, 81, 0},
      {"at the tolerance", -9000, 80, 80, 30},
      {"just inside three tolerances", -9000, 41, 41, 30},
      {"at three tolerances", -9000, 40, 40, 90},
      {"just inside nine tolerances", -9000, -79, -79, 90},
      {"at nine tolerances", -9000, -80, -80, 150},
  };
  for (const Case &c : cases) {
    int16_t side = StartPosition("rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1", 1);
    ExaminePosition();
    Sdepth = 1;
    Zscore = 100;
    zwndw = 20;
    TimeMan.ResponseTime = 30;
    TimeMan.ExtraTime = 12345;
    TrPnt[1] = 0;
    TrPnt[2] = 2;
    Tree[0] = TreeNode{12, 28, c.best, 0, exact};     // e2e4
    Tree[1] = TreeNode{11, 27, c.previous, 0, exact}; // d2d4
    Tscore[0] = 0;
    int16_t rpt = 0;
    search(side, 1, 1, c.alpha, 9000, PrVar, &rpt);
    EXPECT_EQ(TimeMan.ExtraTime, c.expected) << c.name;
  }
}
