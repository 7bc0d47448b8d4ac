// Start-up and the driver loop.
#include "driver.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "board.h"
#include "book.h"
#include "eval.h"
#include "frontend.h"
#include "search.h"
#include "tables.h"
#include "variant.h"

static void CopyName(char *dst, const char *src) {
  strncpy(dst, src, 127);
  dst[127] = '\0';
}

StartOptions ParseOptions(int argc, char **argv) {
  StartOptions o = {1, 1, 0, 0};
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
      o.window = static_cast<int16_t>(atoi(arg + 2));
      break;
    default:
      fputs("Usage: morvane [-a] [-t] [-c size] [-s savefile][-l listfile] [-x xwndw]\n", stderr);
    }
    argc--, argv++;
  }
  Level = 0;
  TCflag = 0;
  OperatorTime = 0;
  if (argc == 2) {
    Level = atoi(argv[1]);
  } else if (argc >= 3) {
    TCmoves = static_cast<int16_t>(atoi(argv[1]));
    TCminutes = atoi(argv[2]);
    TCflag = 1;
  }
  return o;
}

void DriverLoop() {
  while (!flag.quit) {
    do {
      if (flag.bothsides && !flag.mate)
        SelectMove(opponent, 1);
      else
        InputCommand();
      if (flag.quit) return;
    } while (flag.mate || flag.force);
    SelectMove(computer, 1);
  }
}

int EngineMain(int argc, char **argv) {
  if (variant->early_startup) variant->early_startup();
  StartOptions o = ParseOptions(argc, argv);
  Initialize();
  InitializeDistances();
  Initialize_moves();
  NewGame();
  GetOpenings();
  flag.easy = o.easy;
  flag.hash = o.hash;
  if (o.has_window) xwndw = o.window;
  DriverLoop();
  ExitChess();
}
