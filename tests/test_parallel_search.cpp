// The parallel search through the engine's interface: with several threads a
// search still gives a legal move of the game's position, leaves that position as
// it was, counts every thread's nodes and has no helper thread running once it
// returns, however it ended. Depth limits end these searches, never the clock.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "busymoves.h"
#include "engine.h"
#include "hash.h"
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

// The marks of the moves some thread is searching.
TEST(BusyMoves, AMarkStandsForItsOwnMoveUntilCleared) {
  const uint32_t key = BusyMoveKey(0x12345678u, white, 0x0C1C);
  const uint32_t same_slot = key ^ 0x40000000u; // differs above the slot's bits
  const uint32_t queening = BusyMoveKey(0x12345678u, white, 0x3038u | queen << 16);
  const struct {
    const char *name;
    std::vector<uint32_t> marked, cleared;
    uint32_t asked;
    bool busy;
  } cases[] = {
      {"marked", {key}, {}, key, true},
      {"marked and cleared", {key}, {key}, key, false},
      {"the same move of the other side",
       {key},
       {},
       BusyMoveKey(0x12345678u, black, 0x0C1C),
       false},
      {"another move", {key}, {}, BusyMoveKey(0x12345678u, white, 0x0C1D), false},
      {"another position", {key}, {}, BusyMoveKey(0x12345679u, white, 0x0C1C), false},
      {"another promotion of the same pawn move",
       {queening},
       {},
       BusyMoveKey(0x12345678u, white, 0x3038u | knight << 16),
       false},
      {"a later mark of its slot replaces it", {key, same_slot}, {}, key, false},
      {"clearing a replaced mark keeps the new one", {key, same_slot}, {key}, same_slot, true},
  };
  for (const auto &c : cases) {
    for (uint32_t k : c.marked) MarkMoveBusy(k);
    for (uint32_t k : c.cleared) ClearMoveBusy(k);
    EXPECT_EQ(MoveIsBusy(c.asked), c.busy) << c.name;
    for (uint32_t k : c.marked) ClearMoveBusy(k);
  }
  EXPECT_NE(BusyMoveKey(0, white, 0), 0u); // 0 is an empty slot
}

void MarkEveryRootMove(Searcher &s, int16_t side) {
  for (int16_t i = s.TrPnt[1]; i < s.TrPnt[2]; i++)
    MarkMoveBusy(BusyMoveKey(s.hashkey, side, ListedMove(s.Tree[i])));
}

// A helper that finds every root move under way searches the first, puts off the
// rest and comes back to them in the order it would have searched them: with no
// more moves than it can put off it finds exactly what it finds with no move
// marked, node for node; with more, those past its room are searched first, and
// the best move is still found. The table is left out, so that the counts compare.
// At depth 3 only the root's moves are marked (nodes with less depth left mark
// none), so the helper's own marks cannot take the slot of a root move's mark.
TEST(BusyMoves, AHelperPutsOffTheRootMovesUnderWayAndSearchesThemLater) {
  const struct {
    const char *name;
    const char *fen;
    int16_t depth;
    bool same_nodes;
  } cases[] = {
      {"rook ending", "8/5pk1/6p1/7p/R7/6P1/r4PKP/8 w - - 0 1", 3, true},
      {"mate in one", "6k1/5ppp/8/8/8/8/8/R3K3 w - - 0 1", 3, true},
      // Four moves a7-a8, told apart only by the piece.
      {"promotions", "8/P5k1/8/8/8/8/6K1/8 w - - 0 1", 3, true},
      {"a queen to win among many moves",
       "r1b1k2r/ppp2ppp/2n5/3q4/8/2NB1N2/PPP2PPP/R2QK2R w KQkq - 0 1", 3, false},
  };
  for (const auto &c : cases) {
    const int16_t side = StartPosition(c.fen, 4);
    flag.hash = 0; // a new game has it on
    Searcher plain(Game()), marked(Game());
    const Found expected = SearchTo(plain, side, c.depth);
    marked.marks_moves = true;
    const Found got =
        SearchTo(marked, side, c.depth, [side](Searcher &s) { MarkEveryRootMove(s, side); });
    EXPECT_EQ(Text(got.best), Text(expected.best)) << c.name;
    EXPECT_EQ(got.score, expected.score) << c.name;
    EXPECT_EQ(got.nodes == expected.nodes, c.same_nodes) << c.name;
    // Each move's mark is taken down once it is searched (a move whose result is
    // final is not searched again).
    for (int16_t i = marked.TrPnt[1]; i < marked.TrPnt[2]; i++) {
      const TreeNode &m = marked.Tree[i];
      if (m.flags & exact) continue;
      EXPECT_FALSE(MoveIsBusy(BusyMoveKey(marked.hashkey, side, ListedMove(m))))
          << c.name << ", " << Text(PackMove(m.from, m.to));
    }
  }
  flag.hash = 1;
}

} // namespace
