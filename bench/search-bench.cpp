// Searches a fixed list of positions to a fixed depth, without book or random
// noise, and reports the nodes and the speed: search-bench [DEPTH].
#include <cstdio>
#include <cstdlib>
#include <ctime>

#include "board.h"
#include "book.h"
#include "eval.h"
#include "frontend.h"
#include "notation.h"
#include "position.h"
#include "search.h"
#include "tables.h"
#include "variant.h"

const ProgramVariant *variant = &TerminalVariant;

// A silent front end with a clock that never stops the search.
void Initialize() {}
void ExitChess() {
  exit(0);
}
void InputCommand() {
  flag.quit = 1;
}
void ElapsedTime(int16_t iop) {
  et = static_cast<int32_t>(time(nullptr)) - time0;
  if (et < 0) et = 0;
  et0 = et;
  if (iop == 1) time0 = static_cast<int32_t>(time(nullptr)), et0 = 0;
  ETnodes = NodeCnt + variant->poll_interval;
}
void SetTimeControl() {}
void SearchStartStuff(int16_t) {}
void TerminateSearch(int) {}
void ShowSidetoMove() {}
void ShowDepth(char) {}
void ShowCurrentMove(int16_t, int16_t, int16_t) {}
void ShowResults(int16_t, uint16_t *, char) {}
void OutputMove() {}
int is_input() {
  return 0;
}
int SearchAbandoned() {
  return 0;
}
void ClrScreen() {}
void SelectLevel() {}
void UpdateDisplay(int16_t, int16_t, int16_t, int16_t) {}
void ShowMessage(const char *) {}
void ShowText(const char *) {}
int ReadWord(char *, int) {
  return 0;
}

static const char *const kPositions[] = {
    // Openings.
    "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1",
    "r1bqkbnr/pppp1ppp/2n5/4p3/2B1P3/5N2/PPPP1PPP/RNBQK2R b KQkq - 0 1",
    "rnbqkbnr/pp1ppppp/8/2p5/4P3/5N2/PPPP1PPP/RNBQKB1R b KQkq - 0 1",
    "rnbqkb1r/ppp2ppp/4pn2/3p4/2PP4/2N5/PP2PPPP/R1BQKBNR w KQkq - 0 1",
    "rnbq1rk1/ppp1ppbp/3p1np1/8/2PPP3/2N2N2/PP3PPP/R1BQKB1R w KQ - 0 1",
    "r1bqk2r/pppp1ppp/2n2n2/2b1p3/2B1P3/3P1N2/PPP2PPP/RNBQK2R w KQkq - 0 1",
    // Middlegames.
    "r1bq1rk1/2p1bppp/p1np1n2/1p2p3/4P3/1BP2N1P/PP1P1PP1/RNBQR1K1 b - - 0 1",
    "r2q1rk1/pp2bppp/2n1bn2/2pp4/3P4/2PBPN2/PP1N1PPP/R1BQ1RK1 w - - 0 1",
    "r1b2rk1/pp1nqppp/2p1pn2/3p4/2PP4/2NBPN2/PPQ2PPP/R4RK1 w - - 0 1",
    "2rq1rk1/pb1nbppp/1p2pn2/2pp4/2PP4/1PNBPN2/PB3PPP/2RQ1RK1 w - - 0 1",
    "r4rk1/1pp1qppp/p1np1n2/2b1p1B1/2B1P1b1/P1NP1N2/1PP1QPPP/R4RK1 w - - 0 1",
    // Tactics.
    "r3k3/8/8/1N6/8/8/8/4K3 w - - 0 1",
    "6k1/8/2q5/5N2/8/8/8/4K3 w - - 0 1",
    "4k3/8/8/8/8/8/1R6/R3K3 w - - 0 1",
    "8/8/8/3k4/8/8/3r4/3QK3 w - - 0 1",
    // Endgames.
    "8/8/8/4k3/8/8/4P3/4K3 w - - 0 1",
    "8/8/8/4k3/8/8/8/R3K3 w - - 0 1",
    "8/5pk1/6p1/7p/R7/6P1/r4PKP/8 w - - 0 1",
    "8/p7/8/8/8/8/7P/k6K w - - 0 1",
    "8/3k4/2p1p3/1pP1Pp2/1P3P2/3K4/4B3/2b5 w - - 0 1",
};

static double Now() {
  timespec ts;
  clock_gettime(CLOCK_MONOTONIC, &ts);
  return static_cast<double>(ts.tv_sec) + static_cast<double>(ts.tv_nsec) * 1e-9;
}

int main(int argc, char **argv) {
  int depth = argc > 1 ? atoi(argv[1]) : 6;
  if (depth < 1) depth = 1;
  InitializeDistances();
  Initialize_moves();
  Level = 1000000;
  long long total_nodes = 0;
  double total_seconds = 0;
  for (const char *fen : kPositions) {
    NewGame();
    int16_t side = white;
    if (!SetPosition(fen, &side)) {
      fprintf(stderr, "bad position: %s\n", fen);
      return 1;
    }
    Book = nullptr;
    dither = 0;
    MaxSearchDepth = static_cast<int16_t>(depth);
    computer = side;
    opponent = otherside[side];
    double start = Now();
    SelectMove(side, 1);
    double seconds = Now() - start;
    const GameRecord &g = GameList[GameCnt];
    printf("%-72s %-5s %6d %10ld %8.3f\n", fen, GameCnt > 0 ? mvstr[0] : "-", g.score,
           static_cast<long>(g.nodes), seconds);
    total_nodes += g.nodes;
    total_seconds += seconds;
  }
  printf("nodes %lld\n", total_nodes);
  printf("seconds %.3f\n", total_seconds);
  printf("nps %lld\n", total_seconds > 0 ? static_cast<long long>(total_nodes / total_seconds) : 0);
  return 0;
}
