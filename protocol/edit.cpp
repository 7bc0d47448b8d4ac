// Positions set up by the interface, and taking moves back.
#include <cstdio>

#include "board.h"
#include "editword.h"
#include "engine.h"
#include "moves.h"
#include "rules.h"
#include "search.h"
#include "tables.h"
#include "takeback.h"
#include "uxdsp.h"

int16_t bad_position;
int16_t first_move;

void EditBoard() {
  int16_t side = white;
  char w[80];
  for (;;) {
    fflush(stdout);
    if (!ReadWord(w, sizeof w)) ExitChess(); // the interface has gone
    ApplyEditWord(w, &side, nullptr);
    if (w[0] == '.') break;
  }
  // The interface counts the moves after an edit from entry 0 of the record,
  // which the take-back stops at.
  first_move = -1;
  StartRecord(first_move);
  ForgetContinuedSearch();
  InitializeStats();
  bad_position = !PositionUsable(board, color);
}

// After an edit the game record starts at entry 0 (first_move is -1).
void Undo() {
  TakeBackLastMove(first_move);
}
