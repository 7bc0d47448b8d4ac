// The engine through its interface: a search that plays nothing, stopping a
// search, and the reports a front end receives.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "engine.h"
#include "rules.h"
#include "sides.h"
#include "test_search_fixture.h"

using namespace searchtest;

namespace {

// What a search must leave as it was when it only reports its move: the position's
// tables whole (the order of the piece lists too, which move generation follows),
// the last move's squares, the record and the side to move.
struct Snapshot {
  PositionTables tables;
  int16_t FROMsquare, TOsquare, GameCnt, SideToMove;

  static Snapshot Take() {
    Snapshot s;
    memcpy(&s.tables, &position_tables, sizeof s.tables);
    s.FROMsquare = ::FROMsquare;
    s.TOsquare = ::TOsquare;
    s.GameCnt = ::GameCnt;
    s.SideToMove = ::SideToMove;
    return s;
  }
  bool operator==(const Snapshot &o) const {
    return !memcmp(&tables, &o.tables, sizeof tables) && FROMsquare == o.FROMsquare &&
           TOsquare == o.TOsquare && GameCnt == o.GameCnt && SideToMove == o.SideToMove;
  }
};

// Positions whose best move is of each kind the make and take-back treat apart:
// a quiet move, a capture, castling, a promotion, en passant (the square must
// come back too), and a mate.
const struct {
  const char *name;
  const char *fen;
  int16_t depth;
} kPositions[] = {
    {"opening", "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1", 3},
    {"capture", "4k3/8/8/3q4/8/8/3R4/3K4 w - - 0 1", 3},
    {"castling", "r3k2r/pppq1ppp/2n1bn2/4p3/4P3/2N1BN2/PPPQ1PPP/R3K2R w KQkq - 0 1", 3},
    {"promotion", "8/4P1k1/8/8/8/8/8/4K3 w - - 0 1", 3},
    {"en passant", "4k3/8/8/3pP3/8/8/8/4K3 w - d6 0 1", 3},
    {"mate", "6k1/5ppp/8/8/8/8/8/R3K3 w - - 0 1", 3},
};

// A search that only reports its move finds the move the playing search plays,
// names it, and leaves the position, its record and the side to move as they were.
TEST(EngineSearch, SearchOnlyReportsTheMoveAndLeavesThePosition) {
  for (const auto &c : kPositions) {
    int16_t side = StartPosition(c.fen, c.depth);
    Snapshot before = Snapshot::Take();
    SearchResult found = SearchPosition(side, search_only);
    EXPECT_TRUE(Snapshot::Take() == before) << c.name;
    EXPECT_EQ(testfe::Count("move_played"), 0) << c.name;
    ASSERT_NE(found.best, 0) << c.name;
    EXPECT_EQ(std::string(found.best_text).substr(0, 4), Text(found.best)) << c.name;
    uint16_t flags = 0;
    EXPECT_TRUE(LegalPackedMove(side, found.best, &flags)) << c.name;

    StartPosition(c.fen, c.depth);
    SearchResult played = SearchPosition(side, search_play);
    EXPECT_EQ(played.best, found.best) << c.name;
    EXPECT_STREQ(played.best_text, found.best_text) << c.name;
    EXPECT_EQ(played.score, found.score) << c.name;
    EXPECT_EQ(GameCnt, before.GameCnt + 1) << c.name;
    EXPECT_EQ(testfe::Count("move_played"), 1) << c.name;
  }
}

// Asked twice for a move of the same position, with captures in the game before
// it and in the search, the engine searches the same tree twice: the first search
// leaves nothing behind that the second would meet.
TEST(EngineSearch, SearchingTwiceSearchesTheSameTree) {
  int16_t side = StartPosition("rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1", 4);
  Play(side, {"d2d4", "d7d5", "c2c4", "d5c4", "e2e3", "b7b5", "a2a4", "c7c6", "a4b5", "c6b5"});
  flag.hash = 0; // the table would remember the first search in the second
  SearchResult first = SearchPosition(side, search_only);
  int32_t first_nodes = NodeCnt;
  Sdepth = 0;
  SearchResult second = SearchPosition(side, search_only);
  EXPECT_EQ(second.best, first.best);
  EXPECT_EQ(second.score, first.score);
  EXPECT_EQ(NodeCnt, first_nodes);
}

// The expected reply is given only as a legal move of the position after the best
// move, in coordinates.
TEST(EngineSearch, PonderMoveIsLegalAfterTheBestMove) {
  for (const auto &c : kPositions) {
    int16_t side = StartPosition(c.fen, c.depth);
    SearchResult found = SearchPosition(side, search_only);
    if (found.ponder == 0) {
      EXPECT_STREQ(found.ponder_text, "") << c.name;
      continue;
    }
    EXPECT_EQ(std::string(found.ponder_text).substr(0, 4), Text(found.ponder)) << c.name;
    char move[8];
    snprintf(move, sizeof move, "%s", found.best_text);
    Play(side, {move});
    uint16_t flags = 0;
    EXPECT_TRUE(LegalPackedMove(otherside[side], found.ponder, &flags)) << c.name;
  }
}

TEST(EngineSearch, MateInOneIsFoundWithItsScore) {
  int16_t side = StartPosition("6k1/5ppp/8/8/8/8/8/R3K3 w - - 0 1", 3);
  SearchResult found = SearchPosition(side, search_only);
  EXPECT_STREQ(found.best_text, "a1a8");
  EXPECT_EQ(found.score, 9998);
  EXPECT_EQ(found.ponder, 0); // nothing to answer a mate with
}

// No move to search for: stalemate gives no best move, and nothing changes.
TEST(EngineSearch, NoLegalMoveGivesNoMove) {
  int16_t side = StartPosition("k7/8/1Q6/8/8/8/8/7K b - - 0 1", 3);
  Snapshot before = Snapshot::Take();
  SearchResult found = SearchPosition(side, search_only);
  EXPECT_EQ(found.best, 0);
  EXPECT_STREQ(found.best_text, "");
  EXPECT_TRUE(Snapshot::Take() == before);
}

// Reports the clock of the stopping test receives.
int polls;
std::vector<int16_t> depths;
void StopAtFirstPoll(int16_t iop) {
  if (iop != timing_check) return;
  polls++;
  StopSearch();
}
void NoteDepth(char ch) {
  if (ch == ' ') depths.push_back(Sdepth);
}

// A stop from the front end's poll ends the search at once; it still gives a
// legal move. A search that is never told to stop goes to its depth.
TEST(EngineSearch, StopEndsTheSearchAndAMoveIsStillGiven) {
  for (bool stopping : {false, true}) {
    int16_t side = StartPosition(kPositions[0].fen, 5);
    EngineReports r{};
    if (stopping) r.clock = StopAtFirstPoll;
    r.depth = NoteDepth;
    reports = r;
    polls = 0;
    depths.clear();
    SearchResult found = SearchPosition(side, search_only);
    reports = testfe::reports;
    uint16_t flags = 0;
    EXPECT_TRUE(LegalPackedMove(side, found.best, &flags)) << stopping;
    if (stopping) {
      EXPECT_GE(polls, 1);
      EXPECT_LT(depths.size(), 5u);
    } else {
      EXPECT_EQ(depths.size(), 5u);
    }
  }
}

// With no report registered at all the engine searches as it does for a front
// end that registers them all: the reports only watch.
TEST(EngineSearch, ReportsWantedOrNotTheSearchIsTheSame) {
  for (const auto &c : kPositions) {
    int16_t side = StartPosition(c.fen, c.depth);
    SearchResult watched = SearchPosition(side, search_only);
    int32_t watched_nodes = NodeCnt;
    StartPosition(c.fen, c.depth);
    reports = EngineReports{};
    SearchResult unwatched = SearchPosition(side, search_only);
    reports = testfe::reports;
    EXPECT_EQ(unwatched.best, watched.best) << c.name;
    EXPECT_EQ(unwatched.score, watched.score) << c.name;
    EXPECT_EQ(NodeCnt, watched_nodes) << c.name;
  }
}

// Thinking lines: each new best root move deep enough to report, and the end of
// each iteration; the last line begins with the move the search gives.
std::vector<std::pair<int16_t, uint16_t>> lines;
void NoteLine(int16_t score, uint16_t *line, char) {
  lines.emplace_back(score, line[1]);
}

TEST(EngineSearch, ThinkingLinesEndWithTheMoveGiven) {
  int16_t side = StartPosition(kPositions[1].fen, 4);
  EngineReports r{};
  r.thinking = NoteLine;
  reports = r;
  lines.clear();
  SearchResult found = SearchPosition(side, search_only);
  reports = testfe::reports;
  ASSERT_GE(lines.size(), 4u); // one at least at the end of each iteration
  EXPECT_EQ(lines.back().second, found.best);
  EXPECT_EQ(lines.back().first, found.score);
}

// A search under the settings starts afresh, for the side they name and to their
// depth, whatever the game held before: a pondering search that could be continued
// from the depth it reached, or the sides the other way round. The table is off,
// so that an earlier search leaves nothing a fresh one would find.
TEST(EngineSettings, TheSearchStartsAfreshUnderTheSettings) {
  const char *fen = kPositions[2].fen;
  const struct {
    const char *name;
    void (*leave)(int16_t side);
  } kLeftovers[] = {
      {"nothing", [](int16_t) {}},
      {"a pondering search", [](int16_t side) { SearchPosition(side, search_ponder); }},
      {"the sides swapped", [](int16_t side) { EnginePlays(otherside[side]); }},
  };
  uint16_t move = 0;
  for (const auto &c : kLeftovers) {
    int16_t side = StartPosition(fen, 2);
    flag.hash = 0;
    c.leave(side);
    GameSettings settings;
    settings.computer = side;
    settings.seconds_per_move = 1000;
    settings.max_depth = 3;
    settings.book = 0;
    EngineUseSettings(settings);
    EXPECT_EQ(computer, side) << c.name;
    EXPECT_EQ(opponent, otherside[side]) << c.name;
    EXPECT_EQ(Sdepth, 0) << c.name; // no search to continue
    SearchPosition(side, search_play);
    ASSERT_GT(GameCnt, 0) << c.name;
    EXPECT_EQ(GameList[GameCnt].depth, 3) << c.name;
    if (move == 0) move = GameList[GameCnt].move;
    EXPECT_EQ(GameList[GameCnt].move, move) << c.name;
  }
}

} // namespace
