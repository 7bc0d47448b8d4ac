// The parallel search through the engine's interface: with several threads a
// search still gives a legal move of the game's position, leaves that position as
// it was, counts every thread's nodes and has no helper thread running once it
// returns, however it ended. Depth limits end these searches, never the clock.
#include <gtest/gtest.h>

#include <cstring>

#include "engine.h"
#include "helpersearch.h"
#include "rules.h"
#include "searchthreads.h"
#include "test_search_fixture.h"

using namespace searchtest;

namespace {

const struct {
  const char *name;
  const char *fen;
  int16_t depth;
} kPositions[] = {
    {"opening", "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1", 5},
    {"middle game", "r2q1rk1/pp2bppp/2n1bn2/2pp4/3P4/2PBPN2/PP1N1PPP/R1BQ1RK1 w - - 0 1", 4},
    {"black to move", "r1bqkbnr/pppp1ppp/2n5/4p3/2B1P3/5N2/PPPP1PPP/RNBQK2R b KQkq - 0 1", 4},
    {"mate in one", "6k1/5ppp/8/8/8/8/8/R3K3 w - - 0 1", 4},
    {"one legal move", "7k/8/8/8/8/8/6q1/7K w - - 0 1", 4},
};

// Restores the one-thread default whatever a test does.
struct Threads {
  explicit Threads(int n) { SetSearchThreads(n); }
  ~Threads() { SetSearchThreads(1); }
};

bool SameTables(const PositionTables &a, const PositionTables &b) {
  return memcmp(&a, &b, sizeof a) == 0;
}

TEST(ParallelSearchThreads, SearchOnlyGivesALegalMoveAndLeavesTheGame) {
  for (int threads : {2, 4}) {
    Threads t(threads);
    for (const auto &c : kPositions) {
      int16_t side = StartPosition(c.fen, c.depth);
      const PositionTables before = position_tables;
      const int16_t game_cnt = GameCnt, to_move = SideToMove;
      SearchResult found = SearchPosition(side, search_only);
      EXPECT_FALSE(HelperSearchRunning()) << c.name << ", " << threads;
      EXPECT_TRUE(SameTables(before, position_tables)) << c.name << ", " << threads;
      EXPECT_EQ(GameCnt, game_cnt) << c.name;
      EXPECT_EQ(SideToMove, to_move) << c.name;
      uint16_t flags = 0;
      EXPECT_TRUE(LegalPackedMove(side, found.best, &flags)) << c.name << ", " << threads;
      // The helpers' nodes are counted with the game's (a helper that the system
      // had not yet scheduled when the game's search ended adds none).
      EXPECT_GE(SearchedNodes(), NodeCnt) << c.name << ", " << threads;
    }
  }
}

// The mate is found and played with helpers as without them.
TEST(ParallelSearchThreads, PlayingSearchPlaysTheMate) {
  Threads t(4);
  int16_t side = StartPosition("6k1/5ppp/8/8/8/8/8/R3K3 w - - 0 1", 4);
  const int16_t game_cnt = GameCnt;
  SearchResult played = SearchPosition(side, search_play);
  EXPECT_FALSE(HelperSearchRunning());
  EXPECT_STREQ(played.best_text, "a1a8");
  EXPECT_EQ(GameCnt, game_cnt + 1);
  EXPECT_EQ(GameList[GameCnt].nodes, SearchedNodes());
}

void StopAtFirstPoll(int16_t iop) {
  if (iop == timing_check) StopSearch();
}

// A stop from the front end ends the game's search and, with it, every helper.
TEST(ParallelSearchThreads, AStopEndsEveryThread) {
  Threads t(4);
  int16_t side = StartPosition(kPositions[0].fen, 20);
  EngineReports r{};
  r.clock = StopAtFirstPoll;
  reports = r;
  SearchResult found = SearchPosition(side, search_only);
  reports = testfe::reports;
  EXPECT_FALSE(HelperSearchRunning());
  uint16_t flags = 0;
  EXPECT_TRUE(LegalPackedMove(side, found.best, &flags));
}

// One thread starts no helper: the nodes counted are the game's own.
TEST(ParallelSearchThreads, OneThreadCountsOnlyTheGamesNodes) {
  Threads t(1);
  int16_t side = StartPosition(kPositions[1].fen, 4);
  SearchPosition(side, search_only);
  EXPECT_FALSE(HelperSearchRunning());
  EXPECT_EQ(SearchedNodes(), NodeCnt);
}

} // namespace
