// Full evaluations of a fixed set of positions, timed by Google Benchmark: each
// position is prepared once (ExaminePosition), as at the root of a search, and then
// scored again and again. Two benchmarks per position (its index in Positions):
// ScorePosition alone, and the full branch of the search's evaluation (both attack
// tables rebuilt, then ScorePosition). items_per_second is evaluations per second.
//
// eval-bench [--benchmark_min_time=SECONDS] [--benchmark_repetitions=N]
//            [--benchmark_filter=REGEX] [--benchmark_format=json] ...
#include <benchmark/benchmark.h>

#include "attacks.h"
#include "board.h"
#include "eval.h"
#include "position.h"
#include "testengine.h"

namespace {

const char *const Positions[] = {
    "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1",
    "r1bqkbnr/pppp1ppp/2n5/1B2p3/4P3/5N2/PPPP1PPP/RNBQK2R b KQkq - 3 3",
    "rnbqkb1r/ppp2ppp/4pn2/3p2B1/2PP4/2N5/PP2PPPP/R2QKBNR b KQkq - 1 4",
    "r1bq1rk1/ppp2ppp/2np1n2/2b1p3/2B1P3/2NP1N2/PPP2PPP/R1BQ1RK1 w - - 0 7",
    "2kr1b1r/ppp2ppp/2n1bn2/4p1q1/4P3/2NP1N2/PPPBBPPP/R2QK2R w KQ - 0 9",
    "r2q1rk1/1b2bppp/p2ppn2/1p6/3NP3/1BN1B3/PPP2PPP/R2Q1RK1 w - - 0 11",
    "r1b2rk1/ppq2ppp/2n1p3/3pP3/3P1n2/P1PB1N2/5PPP/R2QR1K1 w - - 0 14",
    "2r3k1/5pp1/1q2p2p/1p1pP3/3P4/1Q3N1P/5PP1/2R3K1 w - - 0 30",
    "8/1R3pk1/6pp/8/8/6P1/r4PKP/8 w - - 0 40",
    "8/5pk1/6p1/3B4/4b3/6P1/5PK1/8 b - - 0 50",
    "8/2p5/3p4/KP5r/1R3p1k/8/4P1P1/8 w - - 0 1",
    "8/pp3k2/8/8/8/8/5KPP/8 w - - 0 1",
};
constexpr int NPOS = sizeof Positions / sizeof Positions[0];

// One position scored over and over; state.range(0) is its index.
void Evaluate(benchmark::State &state, bool with_attacks) {
  int16_t side;
  SetPosition(Positions[state.range(0)], &side);
  ExaminePosition();
  for (auto _ : state) {
    if (with_attacks) {
      ataks(white, atak[white]);
      ataks(black, atak[black]);
    }
    hung[white] = hung[black] = 0;
    int16_t s;
    ScorePosition(side, &s);
    benchmark::DoNotOptimize(s);
  }
  state.SetItemsProcessed(state.iterations());
}

BENCHMARK_CAPTURE(Evaluate, ScorePosition, false)->DenseRange(0, NPOS - 1);
BENCHMARK_CAPTURE(Evaluate, AttacksAndScore, true)->DenseRange(0, NPOS - 1);

} // namespace

int main(int argc, char **argv) {
  StartTestGame();
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 2;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
