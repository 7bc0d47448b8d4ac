// Two searches at once: each Searcher carries all the state its search writes, so
// two instances searching in two threads must find what each finds alone. The
// transposition table is the one table they share; these searches leave it out,
// so that the node counts compare exactly.
#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <thread>

#include "board.h"
#include "eval.h"
#include "hash.h"
#include "moves.h"
#include "search.h"
#include "test_search_fixture.h"

namespace {

// An instance holding `fen`, copied from the game once it is set up there.
std::unique_ptr<Searcher> InstanceOf(const char *fen, int16_t *side,
                                     const ProgramVariant *v = nullptr) {
  *side = searchtest::StartPosition(fen, 4, v);
  return std::make_unique<Searcher>(Game());
}

// In either program: the protocol program's search also resets its budget as it
// orders moves, which a helper leaves to the game's search.
class SearchInstances : public testing::TestWithParam<const ProgramVariant *> {};

TEST_P(SearchInstances, TwoThreadsFindWhatEachFindsAlone) {
  const char *fens[2] = {
      "r1bqkbnr/pppp1ppp/2n5/4p3/2B1P3/5N2/PPPP1PPP/RNBQK2R b KQkq - 0 1",
      "r2q1rk1/pp2bppp/2n1bn2/2pp4/3P4/2PBPN2/PP1N1PPP/R1BQ1RK1 w - - 0 1",
  };
  int16_t side[2];
  std::unique_ptr<Searcher> alone[2], together[2];
  for (int i = 0; i < 2; i++) {
    alone[i] = InstanceOf(fens[i], &side[i], GetParam());
    together[i] = std::make_unique<Searcher>(*alone[i]);
  }
  const auto hash = flag.hash;
  flag.hash = 0;
  searchtest::Found expected[2], got[2];
  for (int i = 0; i < 2; i++) expected[i] = searchtest::SearchTo(*alone[i], side[i], 3);
  std::thread first([&] { got[0] = searchtest::SearchTo(*together[0], side[0], 3); });
  std::thread second([&] { got[1] = searchtest::SearchTo(*together[1], side[1], 3); });
  first.join();
  second.join();
  for (int i = 0; i < 2; i++) {
    EXPECT_GT(expected[i].nodes, 1000) << fens[i];
    EXPECT_EQ(got[i], expected[i]) << fens[i];
  }
  flag.hash = hash;
}

INSTANTIATE_TEST_SUITE_P(Programs, SearchInstances,
                         testing::Values(&TerminalVariant, &ProtocolVariant));

// The game's own instance is untouched by a search on a copy of it.
TEST(SearchInstance, ASearchOnACopyLeavesTheGameAlone) {
  int16_t side;
  auto copy =
      InstanceOf("r1bqkbnr/pppp1ppp/2n5/4p3/2B1P3/5N2/PPPP1PPP/RNBQK2R b KQkq - 0 1", &side);
  const PositionTables before = position_tables;
  const int16_t game_cnt = GameCnt;
  searchtest::SearchTo(*copy, side, 2);
  EXPECT_EQ(memcmp(&before, &position_tables, sizeof before), 0);
  EXPECT_EQ(GameCnt, game_cnt);
}

} // namespace
