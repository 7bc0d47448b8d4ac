// The command line, the same for both programs.
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "board.h"
#include "driver.h"
#include "engine.h"
#include "numbers.h"

static void CopyName(char *dst, const char *src) {
  strncpy(dst, src, 127);
  dst[127] = '\0';
}

// A number of the command line as atoi reads it (0 when there is none), kept
// within what the clocks can count.
static int32_t Number(const char *text, int32_t lo, int32_t hi) {
  int32_t v = 0;
  ParseNumber(text, lo, hi, &v);
  return v;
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
        "  seconds        a fixed time per move\n"
        "  moves minutes  a time control: that many moves in that many minutes\n"
        "  --help         show this help and exit\n"
        "  --version      show the version and exit\n",
        out);
}

// A word that is not one of the short options: the two long ones, or an error.
static int16_t LongOption(const char *arg) {
  if (!strcmp(arg, "--help")) return show_help;
  if (!strcmp(arg, "--version")) return show_version;
  return bad_option;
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
  Level = 0;
  TCflag = 0;
  OperatorTime = 0;
  if (argc == 2) {
    Level = Number(argv[1], 0, MAX_CLOCK_SECONDS);
  } else if (argc >= 3) {
    TCmoves = static_cast<int16_t>(Number(argv[1], 0, MAX_CONTROL_MOVES));
    TCminutes = Number(argv[2], 0, MAX_CLOCK_MINUTES);
    TCflag = 1;
  }
  return o;
}
