// Start-up and the driver loop.
#include "driver.h"

#include <cstdio>
#include <cstdlib>

#include "board.h"
#include "book.h"
#include "eval.h"
#include "engine.h"
#include "search.h"
#include "tables.h"
#include "version.h"

// Playing both sides, the engine moves for the side on move each time: in force
// mode no input step swaps the roles between its moves.
void DriverLoop(void (*input_command)()) {
  while (!flag.quit) {
    do {
      if (flag.bothsides && !flag.mate)
        SelectMove(SideToMove, select_play);
      else
        input_command();
      if (flag.quit) return;
    } while (flag.mate || flag.force);
    SelectMove(computer, select_play);
  }
}

// --help and --version answer and end before anything else starts (the
// protocol banner, the curses screen); a word that is no option is an error.
static void AnswerRequest(int16_t request) {
  switch (request) {
  case show_help:
    PrintUsage(stdout);
    exit(0);
  case show_version:
    printf("%s %s\n", look->name, MorvaneVersion);
    exit(0);
  case bad_option:
    PrintUsage(stderr);
    exit(2);
  }
}

void StartUp(int argc, char **argv, void (*initialize)()) {
  StartOptions o = ParseOptions(argc, argv);
  AnswerRequest(o.request);
  if (look->early_startup) look->early_startup();
  if (initialize) initialize();
  InitializeDistances();
  Initialize_moves();
  NewGame();
  GetOpenings();
  // The switches override what the new game set.
  flag.easy = o.easy;
  flag.hash = o.hash;
  if (o.has_window) xwndw = o.window;
}
