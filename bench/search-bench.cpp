// Searches a fixed list of positions to a fixed depth, without book or random
// noise, and reports the nodes and the speed: search-bench [DEPTH].
// search-bench --digest [DEPTH] prints the fingerprint of the search at every
// depth up to DEPTH; search-bench --check FILE compares it with a saved one.
// --threads N first (before the rest) searches with N threads: the engine's own
// setting, so that tools/smp-bench.sh can time the same depths at several counts.
// --hash MB (also before the rest, with or after --threads) gives the
// transposition table that many MiB (1 to 1024) instead of the 2 it starts with.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <string>

#include "board.h"
#include "book.h"
#include "timeman.h"
#include "eval.h"
#include "hash.h"
#include "engine.h"
#include "notation.h"
#include "position.h"
#include "search.h"
#include "searchthreads.h"
#include "tables.h"
#include "variant.h"

// Silent, on the time manager, whose budget (a million seconds a move) never stops
// the search.
static void ElapsedTime(int16_t iop) {
  int32_t now = WallSeconds();
  PollSearchClock(now, now - time0, iop);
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

struct Searched {
  char move[8];
  int16_t score;
  long nodes;
  double seconds;
};

// One fixed-depth move selection from `fen` in a new game.
static bool Search(const char *fen, int depth, Searched *r) {
  NewGame();
  int16_t side = white;
  if (!SetPosition(fen, &side)) {
    fprintf(stderr, "bad position: %s\n", fen);
    return false;
  }
  Book = nullptr;
  dither = 0;
  MaxSearchDepth = static_cast<int16_t>(depth);
  computer = side;
  opponent = otherside[side];
  double start = Now();
  SelectMove(side, select_play);
  r->seconds = Now() - start;
  const GameRecord &g = GameList[GameCnt];
  snprintf(r->move, sizeof r->move, "%s", GameCnt > 0 ? PlayedMoveText.coordinates() : "-");
  r->score = g.score;
  r->nodes = static_cast<long>(g.nodes);
  return true;
}

// The fingerprint of the search: for every depth up to `depth` and every
// position, one line of position number, depth, best move, score and nodes, then
// a digest of the lines. Two builds that search the same tree print the same.
static std::string Digest(int depth) {
  std::string text;
  for (int d = 1; d <= depth; d++) {
    int n = 0;
    for (const char *fen : kPositions) {
      Searched r;
      if (!Search(fen, d, &r)) return "";
      char line[96];
      snprintf(line, sizeof line, "%2d %d %-5s %6d %10ld\n", ++n, d, r.move, r.score, r.nodes);
      text += line;
    }
  }
  uint64_t h = 14695981039346656037ull; // FNV-1a
  for (unsigned char c : text) h = (h ^ c) * 1099511628211ull;
  char line[40];
  snprintf(line, sizeof line, "digest %016llx\n", static_cast<unsigned long long>(h));
  return text + line;
}

// Compares the digest with the one in `path` (its depth is that of its last line
// before the digest); prints both where they differ.
static int Check(const char *path) {
  FILE *f = fopen(path, "r");
  if (!f) {
    perror(path);
    return 2;
  }
  std::string expected;
  char buf[256];
  int depth = 0;
  while (fgets(buf, sizeof buf, f)) {
    expected += buf;
    int pos, d;
    if (sscanf(buf, "%d %d", &pos, &d) == 2 && d > depth) depth = d;
  }
  fclose(f);
  if (depth < 1) {
    fprintf(stderr, "%s: no digest lines\n", path);
    return 2;
  }
  std::string actual = Digest(depth);
  if (actual == expected) {
    printf("search digest matches %s (depths 1-%d)\n", path, depth);
    return 0;
  }
  printf("the search differs from %s:\n", path);
  size_t i = 0, j = 0;
  while (i < expected.size() || j < actual.size()) {
    size_t ei = expected.find('\n', i), aj = actual.find('\n', j);
    std::string e = i < expected.size() ? expected.substr(i, ei - i) : "",
                a = j < actual.size() ? actual.substr(j, aj - j) : "";
    if (e != a) printf("  expected %-40s now %s\n", e.c_str(), a.c_str());
    i = ei == std::string::npos ? expected.size() : ei + 1;
    j = aj == std::string::npos ? actual.size() : aj + 1;
  }
  return 1;
}

// Takes --threads N and --hash MB from the front of the arguments, leaving the
// program's name before the rest. False (with a message) for a value out of range.
static bool TakeSettings(int *argc, char ***argv) {
  while (*argc > 2) {
    const char *name = (*argv)[1];
    int32_t n = atoi((*argv)[2]);
    if (strcmp(name, "--threads") == 0) {
      if (n < MIN_SEARCH_THREADS || n > MAX_SEARCH_THREADS) {
        fprintf(stderr, "--threads takes %d to %d\n", MIN_SEARCH_THREADS, MAX_SEARCH_THREADS);
        return false;
      }
      SetSearchThreads(n);
    } else if (strcmp(name, "--hash") == 0) {
      if (n < TABLE_MIN_MB || n > TABLE_MAX_MB) {
        fprintf(stderr, "--hash takes %d to %d\n", TABLE_MIN_MB, TABLE_MAX_MB);
        return false;
      }
      SetTableMegabytes(n);
      if (TableMask() + 1 != TableSlotsFor(n)) { // the old table was kept
        fprintf(stderr, "no memory for a table of %d MiB\n", n);
        return false;
      }
    } else {
      return true;
    }
    (*argv)[2] = (*argv)[0];
    *argc -= 2, *argv += 2;
  }
  return true;
}

int main(int argc, char **argv) {
  if (!TakeSettings(&argc, &argv)) return 2;
  EngineReports clock_only{};
  clock_only.clock = ElapsedTime;
  EngineStart(&TerminalVariant, &TerminalLook, clock_only);
  InitializeDistances();
  Initialize_moves();
  ControlTerms control = ControlInForce();
  control.level = 1000000; // a fixed time a move that never runs out: the depth ends each search
  SetControl(control);
  if (argc > 1 && strcmp(argv[1], "--digest") == 0) {
    int depth = argc > 2 ? atoi(argv[2]) : 6;
    fputs(Digest(depth < 1 ? 1 : depth).c_str(), stdout);
    return 0;
  }
  if (argc > 2 && strcmp(argv[1], "--check") == 0) return Check(argv[2]);
  int depth = argc > 1 ? atoi(argv[1]) : 6;
  if (depth < 1) depth = 1;
  long long total_nodes = 0;
  double total_seconds = 0;
  for (const char *fen : kPositions) {
    Searched r;
    if (!Search(fen, depth, &r)) return 1;
    printf("%-72s %-5s %6d %10ld %10.6f\n", fen, r.move, r.score, r.nodes, r.seconds);
    total_nodes += r.nodes;
    total_seconds += r.seconds;
  }
  printf("nodes %lld\n", total_nodes);
  printf("seconds %.3f\n", total_seconds);
  printf("nps %lld\n", total_seconds > 0 ? static_cast<long long>(total_nodes / total_seconds) : 0);
  printf("threads %d\n", SearchThreads);
  printf("hash %d\n", TableMegabytes());
  return 0;
}
