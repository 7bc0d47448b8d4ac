// Full evaluations per second over a fixed set of positions: each position is
// prepared once (ExaminePosition), as at the root of a search, and then scored
// again and again. Two figures: ScorePosition alone, and the full branch of the
// search's evaluation (both attack tables rebuilt, then ScorePosition).
//
// eval-bench [SECONDS_PER_FIGURE]
#include <cstdio>
#include <cstdlib>
#include <ctime>

#include "attacks.h"
#include "board.h"
#include "eval.h"
#include "position.h"
#include "testfrontend.h"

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

double Now() {
  timespec ts;
  clock_gettime(CLOCK_MONOTONIC, &ts);
  return static_cast<double>(ts.tv_sec) + ts.tv_nsec * 1e-9;
}

int16_t sides[NPOS];
volatile int32_t sink;

// Scores every position `rounds` times each; returns the evaluations done.
int64_t Run(int rounds, bool with_attacks) {
  int64_t n = 0;
  for (int p = 0; p < NPOS; p++) {
    SetPosition(Positions[p], &sides[p]);
    ExaminePosition();
    for (int r = 0; r < rounds; r++) {
      if (with_attacks) {
        ataks(white, atak[white]);
        ataks(black, atak[black]);
      }
      hung[white] = hung[black] = 0;
      int16_t s;
      ScorePosition(sides[p], &s);
      sink = sink + s;
      n++;
    }
  }
  return n;
}

void Figure(const char *what, bool with_attacks, double seconds) {
  int rounds = 1000;
  double t0 = Now(), t = 0;
  int64_t n = 0;
  // Double the work until one pass takes long enough to time reliably.
  for (;;) {
    t0 = Now();
    n = Run(rounds, with_attacks);
    t = Now() - t0;
    if (t >= seconds) break;
    rounds *= 2;
  }
  printf("%-36s %10.0f evaluations/s  (%lld in %.2f s, %.1f ns each)\n", what, n / t,
         static_cast<long long>(n), t, t * 1e9 / n);
}

} // namespace

int main(int argc, char **argv) {
  double seconds = argc > 1 ? atof(argv[1]) : 1.0;
  StartTestGame();
  printf("%d positions\n", NPOS);
  Figure("ScorePosition", false, seconds);
  Figure("attack tables + ScorePosition", true, seconds);
  return 0;
}
