// The command line, the same for both programs.
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "board.h"
#include "driver.h"
#include "engine.h"
#include "numbers.h"
#include "searchthreads.h"
#include "timeman.h"

// Turns the command line into a StartOptions result and the global clock settings. ParseOptions
// first consumes the leading words that begin with a sign, then reads up to two remaining words as
// the time setting. File names go straight into the global buffers, and numbers are clamped before
// they are stored.
static void CopyName(char *dst, const char *src) {
  strncpy(dst, src, 127);
  // strncpy writes no terminator when the source has 127 characters or more.
  dst[127] = '\0';
}

// A number of the command line as atoi reads it (0 when there is none), kept
// within what the clocks can count.
static int32_t Number(const char *text, int32_t lo, int32_t hi) {
  int32_t v = 0;
  ParseNumber(text, lo, hi, &v);
  return v;
}

// What is left of the command line is the time control: seconds a move, or moves
// and minutes; nothing there leaves no level, which the terminal then asks for.
static ControlTerms CommandLineControl(int argc, char **argv) {
  ControlTerms t = ControlInForce();
  t.kind = 0;
  t.level = 0;
  t.operator_time = 0;
  if (argc == 2) {
    t.level = Number(argv[1], 0, MAX_CLOCK_SECONDS);
  } else if (argc >= 3) {
    t.moves = static_cast<int16_t>(Number(argv[1], 0, MAX_CONTROL_MOVES));
    t.minutes = Number(argv[2], 0, MAX_CLOCK_MINUTES);
    t.kind = 1;
  }
  return t;
}

// A program whose interface sets everything else names its own few options; null
// for every option of the command line.
static const char *own_usage;

void SetProgramUsage(const char *usage) {
  own_usage = usage;
}

void PrintUsage(FILE *out) {
  if (own_usage) {
    fprintf(out, "Usage: %s [options]\n", look->name);
    fputs(own_usage, out);
    return;
  }
  fprintf(out, "Usage: %s [options] [seconds | moves minutes]\n", look->name);
  fputs("  -a             think on the opponent's time\n"
        "  +a             do not think on the opponent's time (the default)\n"
        "  -h             do not use the transposition table\n"
        "  +h             use the transposition table (the default)\n"
        "  -s savefile    a save-file name (kept; save asks for the name)\n"
        "  -l listfile    a list-file name (kept; list writes ~/chess.lst)\n"
        "  -xN            window of the lazy evaluation, N hundredths of a pawn (default 90)\n"
        "  -t N           search with N threads, 1 to 64 (default 1)\n"
        "  seconds        a fixed time per move\n"
        "  moves minutes  a time control: that many moves in that many minutes\n"
        "  --help         show this help and exit\n"
        "  --version      show the version and exit\n",
        out);
}

// The thread count of -t, written -t N or -tN: a whole number within the range,
// or 0 when it is none (a count out of range is a mistake to tell, not to fix).
static int32_t ThreadCount(const char *text) {
  char *end;
  long long v = strtoll(text, &end, 10);
  if (end == text || *end || v < MIN_SEARCH_THREADS || v > MAX_SEARCH_THREADS) return 0;
  return static_cast<int32_t>(v);
}

// A word that is not one of the short options: the two long ones, or an error.
static int16_t LongOption(const char *arg) {
  if (!strcmp(arg, "--help")) return show_help;
  if (!strcmp(arg, "--version")) return show_version;
  return bad_option;
}

// -t N or -tN: the count is the rest of the word or the next word, which is then
// used up; false when it is no count the search can run with.
static bool TakeThreadCount(int &argc, char **&argv) {
  const char *arg = argv[1];
  const char *count = arg[2] ? arg + 2 : argc > 2 ? argv[2] : "";
  if (!arg[2] && argc > 2) argc--, argv++;
  int32_t n = ThreadCount(count);
  if (n) SetSearchThreads(n);
  return n != 0;
}

StartOptions ParseOptions(int argc, char **argv) {
  StartOptions o = {1, 1, 0, 0, play_game};
  while (argc > 1 && (argv[1][0] == '-' || argv[1][0] == '+')) {
    const char *arg = argv[1];
    switch (arg[1]) {
    case 'a':
      o.easy = arg[0] == '+';
      break;
    case 'h':
      o.hash = arg[0] == '+';
      break;
    case 's':
    case 'l':
      if (argc > 2) {
        CopyName(arg[1] == 's' ? savefile : listfile, argv[2]);
        argc--, argv++;
      }
      break;
    case 't':
      if (!TakeThreadCount(argc, argv)) {
        o.request = bad_option;
        return o;
      }
      break;
    case 'x':
      o.has_window = 1;
      o.window = static_cast<int16_t>(Number(arg + 2, 0, 9999));
      break;
    default:
      o.request = LongOption(arg);
      return o;
    }
    argc--, argv++;
  }
  SetControl(CommandLineControl(argc, argv));
  return o;
}
