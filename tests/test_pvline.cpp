// The legal part of a principal variation: a line is cut at its first move that
// does not fit the position it reaches (after a mate, a move of the wrong side, a
// move into check), and asking leaves the position exactly as it was, so that a
// search under way is not disturbed.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "attacks.h"
#include "pvline.h"
#include "test_search_fixture.h"

using namespace searchtest;

namespace {

std::string LegalText(const char *fen, const std::vector<const char *> &moves,
                      uint16_t first_flags = 0) {
  StartPosition(fen, 1);
  std::vector<uint16_t> line;
  for (const char *m : moves) line.push_back(Move(m));
  line.push_back(0);
  char out[256];
  LegalLineText(SideToMove, line.data(), static_cast<int>(line.size()), first_flags, out,
                sizeof out);
  return out;
}

TEST(LegalLine, IsCutAtItsFirstMoveThatDoesNotFit) {
  const char *mate = "6k1/5ppp/8/8/8/8/5PPP/3R2K1 w - - 0 1";
  const char *start = "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1";
  const struct {
    const char *fen;
    std::vector<const char *> moves;
    uint16_t first_flags;
    const char *legal;
  } cases[] = {
      {mate, {"d1d8", "g8h7", "d8e8"}, 0, "d1d8"},          // nothing after the mate
      {mate, {"d1d8"}, 0, "d1d8"},                          // the mate itself
      {start, {"e2e4", "e7e5", "g1f3", "b8c6"}, 0, "e2e4 e7e5 g1f3 b8c6"},
      {start, {"e2e4", "e2e4"}, 0, "e2e4"},                 // the mover's own piece is gone
      {start, {"e2e4", "d2d4"}, 0, "e2e4"},                 // White twice
      {"4k3/8/8/8/8/8/4r3/4K3 w - - 0 1", {"e1d1", "e2d2", "d1d2"}, 0, "e1d1 e2d2 d1d2"},
      {"4k3/8/8/8/8/8/8/R3K2r w Q - 0 1", {"e1c1"}, 0, ""}, // castling out of check
      {"4k3/8/8/8/8/8/3r4/4K3 w - - 0 1", {"e1e2"}, 0, ""}, // into check
      {"4k3/P7/8/8/8/8/8/4K3 w - - 0 1", {"a7a8", "e8d7"}, promote | knight, "a7a8n e8d7"},
      {"4k3/P7/8/8/8/8/8/4K3 w - - 0 1", {"e1d1", "e8d7", "a7a8"}, 0, "e1d1 e8d7 a7a8q"},
      {"4k3/8/8/3pP3/8/8/8/4K3 w - d6 0 1", {"e5d6", "e8d7"}, 0, "e5d6 e8d7"},
  };
  for (const auto &c : cases)
    EXPECT_EQ(LegalText(c.fen, c.moves, c.first_flags), c.legal) << c.fen;
}

// A capture in the line puts its piece back at the end of the piece list when it
// is taken back; the search's move order depends on that list.
TEST(LegalLine, LeavesThePositionAsItWas) {
  StartPosition("r3k2r/pppq1ppp/2n2n2/3pp3/3PP3/2N2N2/PPPQ1PPP/R3K2R w KQkq e6 0 1", 1);
  PositionTables before = position_tables;
  uint64_t sets[2][8];
  memcpy(sets, PieceSets, sizeof sets);
  int16_t count = GameCnt;
  const uint16_t line[] = {Move("d4e5"), Move("c6e5"), Move("f3e5"), Move("e8c8"), 0};
  uint16_t flags[8];
  EXPECT_EQ(LegalLinePrefix(SideToMove, line, 5, 0, flags), 4);
  EXPECT_EQ(memcmp(&before, &position_tables, sizeof before), 0);
  EXPECT_EQ(memcmp(sets, PieceSets, sizeof sets), 0);
  EXPECT_EQ(GameCnt, count);
}

// The protocol's editor leaves a record that starts before its first entry: the
// line's moves write from entry 0 on, and the entries come back from there.
TEST(LegalLine, WorksOnARecordThatStartsBeforeItsFirstEntry) {
  StartPosition("4k3/8/8/8/8/8/4P3/4K3 w - - 0 1", 1);
  GameCnt = -1;
  GameRecord first = GameList[0];
  const uint16_t line[] = {Move("e2e4"), Move("e8d7"), 0};
  uint16_t flags[4];
  EXPECT_EQ(LegalLinePrefix(white, line, 3, 0, flags), 2);
  EXPECT_EQ(GameCnt, -1);
  EXPECT_EQ(memcmp(&first, &GameList[0], sizeof first), 0);
}

// The search takes its moves back without the en passant square; a line that
// starts with the root's en passant capture still fits the root it was found at.
TEST(LegalLine, TakesTheRootsEnPassantSquareWhileASearchRuns) {
  StartPosition("4k3/8/8/8/3pP3/8/8/4K3 b - e3 0 1", 1);
  NoteSearchRoot();
  epsquare = -1; // as a search leaves it
  const uint16_t line[] = {Move("d4e3"), Move("e1d1"), 0};
  uint16_t flags[4];
  EXPECT_EQ(LegalLinePrefix(black, line, 3, 0, flags), 2);
  EXPECT_EQ(epsquare, -1);
  // Another position is not the root's: its own square counts.
  StartPosition("4k3/8/8/8/3pP3/8/4K3/8 b - - 0 1", 1);
  const uint16_t other[] = {Move("d4e3"), 0};
  EXPECT_EQ(LegalLinePrefix(black, other, 2, 0, flags), 0);
}

} // namespace
