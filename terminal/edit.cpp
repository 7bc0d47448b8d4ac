// The board editor, taking moves back, and the level menu.
#include <curses.h>

#include <cstdlib>

#include "board.h"
#include "editword.h"
#include "engine.h"
#include "hash.h"
#include "moves.h"
#include "numbers.h"
#include "nuxdsp.h"
#include "rules.h"
#include "search.h"
#include "tables.h"
#include "takeback.h"
#include "timeman.h"

void EditBoard() {
  int16_t editing = white;
  ClrScreen();
  UpdateDisplay(0, 0, 1, 0);
  mvwprintw(stdscr, 2, INFO_COL, "%s", ".   Exit to main");
  mvwprintw(stdscr, 3, INFO_COL, "%s", "#   Clear board");
  mvwprintw(stdscr, 4, INFO_COL, "%s", "c   Change sides");
  char w[80];
  do {
    mvwprintw(stdscr, 5, INFO_COL, "Editing: %s", ColorStr[editing]);
    ClrEoln();
    if (PromptWord(6, INFO_COL, "Enter piece & location: ", w, sizeof w) < 0) break;
    // Every square the word changes is drawn at once.
    ApplyEditWord(w, &editing, DrawPiece);
  } while (w[0] != '.');
  // A piece away from its square of the initial position counts as moved, so
  // castling and development follow the position as set up.
  for (int sq = 0; sq < 64; sq++) Mvboard[sq] = board[sq] != Stboard[sq] ? 10 : 0;
  StartRecord();
  ForgetContinuedSearch();
  InitializeStats();
  ClrScreen();
  UpdateDisplay(0, 0, 1, 0);
  if (!PositionUsable(board, color)) ShowMessage(IllegalPosition);
}

// The game record starts at entry 1, also after an edit.
void Undo() {
  if (!TakeBackLastMove(0)) return;
  ShowSidetoMove();
  UpdateDisplay(0, 0, 1, 0);
}

struct LevelChoice {
  const char *line;
  int16_t moves;
  int32_t minutes;
};

static const LevelChoice Levels[10] = {
    {" 1.   60 moves in   5 minutes", 60, 5},   {" 2.   60 moves in  15 minutes", 60, 15},
    {" 3.   60 moves in  30 minutes", 60, 30},  {" 4.   40 moves in  30 minutes", 40, 30},
    {" 5.   40 moves in  60 minutes", 40, 60},  {" 6.   40 moves in 120 minutes", 40, 120},
    {" 7.   40 moves in 240 minutes", 40, 240}, {" 8.    1 move  in  15 minutes", 1, 15},
    {" 9.    1 move  in  60 minutes", 1, 60},   {"10.    1 move  in 600 minutes", 1, 600},
};

// The menu's preset, in force from the moment the menu is shown: 60 moves in 5
// minutes and a second kept back from every move; the number typed stays Level.
static ControlTerms PresetLevel(int32_t typed) {
  ControlTerms t = ControlInForce();
  t.operator_time = 1;
  t.moves = 60;
  t.minutes = 5;
  t.level = typed;
  return t;
}

// The choice of the menu as a time control. A number outside the menu keeps the
// preset; a single move is a fixed time per move, which SetTimeControl counts.
static ControlTerms ChosenLevel(int32_t typed) {
  ControlTerms t = PresetLevel(typed);
  if (typed >= 1 && typed <= 10) {
    t.moves = Levels[typed - 1].moves;
    t.minutes = Levels[typed - 1].minutes;
  }
  t.kind = t.moves > 1;
  return t;
}

void SelectLevel() {
  ClrScreen();
  mvwprintw(stdscr, 1, 31, "%s", "CHESS");
  for (int i = 0; i < 10; i++) mvwprintw(stdscr, 3 + i, 19, "%s", Levels[i].line);
  SetControl(PresetLevel(Level));
  char w[80];
  PromptWord(16, 19, "Enter Level: ", w, sizeof w);
  // A word that is no number leaves the level that was in force.
  int32_t typed = Level;
  ParseNumber(w, 0, MAX_CLOCK_SECONDS, &typed);
  SetControl(ChosenLevel(typed));
  SetTimeControl();
  ClrScreen();
  UpdateDisplay(0, 0, 1, 0);
}
