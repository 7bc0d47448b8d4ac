// The rules' ends of a game as move selection confirms them: repetition with the
// side to move, castling and en passant, the fifty moves, mating material, mate
// and stalemate.
#include <gtest/gtest.h>

#include <vector>

#include "rules.h"
#include "test_search_fixture.h"

using namespace searchtest;

namespace {

constexpr const char *kStart = "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1";

// Plays the moves from the position and gives the side to move afterwards.
int16_t After(const char *fen, const std::vector<const char *> &moves) {
  int16_t side = StartPosition(fen, 1);
  Play(side, moves);
  return moves.size() % 2 ? otherside[side] : side;
}

TEST(Rules, RepetitionCountsOnlyTheSamePosition) {
  const struct {
    const char *name, *fen;
    std::vector<const char *> moves;
    int16_t times;
  } cases[] = {
      {"start, knights out and back once", kStart, {"g1f3", "g8f6", "f3g1", "f6g8"}, 2},
      {"start, knights out and back twice",
       kStart,
       {"g1f3", "g8f6", "f3g1", "f6g8", "g1f3", "g8f6", "f3g1", "f6g8"},
       3},
      // The kings stand on d1 and a8 for the third time, once with Black to move.
      {"other side to move",
       "1k6/8/8/p7/P7/8/8/2K5 w - - 0 1",
       {"c1d1", "b8a8", "d1d2", "a8b8", "d2c1", "b8a8", "c1d1", "a8b8", "d1d2", "b8a8", "d2c1",
        "a8b8", "c1d1", "b8a8"},
       2},
      // The rook's trip ends White's castling: the pieces stand as twice before.
      {"castling lost",
       "1k6/8/8/p7/P7/8/8/1N2K2R w K - 0 1",
       {"b1c3", "b8a8", "c3b1", "a8b8", "b1c3", "b8a8", "h1h2", "a8b8", "h2h1", "b8a8"},
       1},
      // Right after a4 the pawn on b4 could take en passant; later it cannot.
      {"en passant",
       "4k3/8/8/8/1p6/8/P7/4K3 w - - 0 1",
       {"a2a4", "e8e7", "e1e2", "e7e8", "e2e1", "e8e7", "e1e2", "e7e8", "e2e1"},
       2},
  };
  for (const auto &c : cases) {
    int16_t side = After(c.fen, c.moves);
    EXPECT_EQ(TimesRepeated(side), c.times) << c.name;
    EXPECT_EQ(RuleOutcome(side) == end_repetition, c.times >= 3) << c.name;
  }
}

// A hundred and one king moves, no position twice: the engine's count starts
// after the first move of a new game, so the hundredth is not yet enough.
TEST(Rules, FiftyMovesWithoutCaptureOrPawnMove) {
  std::vector<const char *> walk = {
      "c1d1", "d5d6", "d1d2", "d6e5", "d2e3", "e5d5", "e3f3", "d5d4", "f3e2", "d4d5", "e2e1",
      "d5c6", "e1f2", "c6c5", "f2e2", "c5b4", "e2f1", "b4b3", "f1f2", "b3a4", "f2f1", "a4b5",
      "f1e1", "b5b4", "e1f2", "b4c3", "f2g1", "c3d3", "g1h2", "d3c3", "h2h3", "c3c4", "h3h4",
      "c4b4", "h4g3", "b4b3", "g3h2", "b3a3", "h2h1", "a3a4", "h1g1", "a4b5", "g1f2", "b5c6",
      "f2g3", "c6d7", "g3f4", "d7c8", "f4e4", "c8d7", "e4f3", "d7c7", "f3e4", "c7c6", "e4f3",
      "c6b5", "f3e3", "b5a4", "e3e2", "a4a5", "e2d1", "a5b5", "d1c2", "b5b6", "c2b1", "b6a5",
      "b1c1", "a5b6", "c1c2", "b6a7", "c2d2", "a7b8", "d2e1", "b8c7", "e1f1", "c7c8", "f1g1",
      "c8d7", "g1h2", "d7e7", "h2g1", "e7d8", "g1f1", "d8e8", "f1g1", "e8f7", "g1h1", "f7e6",
      "h1g1", "e6e5", "g1f2", "e5d6", "f2g3", "d6c7", "g3h3", "c7d7", "h3h4", "d7e7", "h4g5",
      "e7d8", "g5f5"};
  const char *fen = "8/1r6/8/3k4/8/8/6R1/2K5 w - - 0 1";
  After(fen, walk);
  EXPECT_EQ(FiftyMoves(), 1);
  EXPECT_EQ(RuleOutcome(black), end_fifty);
  const char *last = walk.back();
  walk.pop_back();
  After(fen, walk);
  EXPECT_EQ(FiftyMoves(), 0);
  // A count that does not match the record (a game file) is not believed.
  walk.push_back(last);
  After(fen, walk);
  GameList[GameCnt - 10].capture = knight;
  EXPECT_EQ(FiftyMoves(), 0);
}

TEST(Rules, MatingMaterial) {
  const struct {
    const char *fen;
    bool none;
  } cases[] = {
      {"4k3/8/8/8/8/8/8/4K3 w - - 0 1", true},     {"4k3/8/8/8/8/8/8/2B1K3 w - - 0 1", true},
      {"4k3/8/8/8/8/8/8/1N2K3 b - - 0 1", true},   {"2b1k3/8/8/8/8/8/8/2B1K3 w - - 0 1", false},
      {"3bk3/8/8/8/8/8/8/2B1K3 w - - 0 1", true},  {"1n2k3/8/8/8/8/8/8/1N2K3 w - - 0 1", false},
      {"4k3/8/8/8/8/8/8/1NB1K3 w - - 0 1", false}, {"4k3/8/8/8/8/8/8/B1B1K3 w - - 0 1", true},
      {"4k3/8/8/8/8/8/8/R3K3 w - - 0 1", false},   {"4k3/8/8/8/8/8/4P3/4K3 w - - 0 1", false},
  };
  for (const auto &c : cases) {
    StartPosition(c.fen, 1);
    EXPECT_EQ(NoMatingMaterial() != 0, c.none) << c.fen;
  }
}

TEST(Rules, MateAndStalemate) {
  const struct {
    const char *fen;
    int16_t end;
  } cases[] = {
      {"k7/1Q6/1K6/8/8/8/8/8 b - - 0 1", end_mate},
      {"k7/P7/1K6/8/8/8/8/8 b - - 0 1", end_stalemate},
      // Only the en passant capture gets the king out of check.
      {"8/8/8/2k5/3Pp3/8/8/4K2Q b - d3 0 1", end_none},
  };
  for (const auto &c : cases) {
    int16_t side = StartPosition(c.fen, 1);
    EXPECT_EQ(RuleOutcome(side), c.end) << c.fen;
  }
}

} // namespace
