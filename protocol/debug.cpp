// The debugging commands: move generation speed and the static score.
#include <cstdio>

#include "board.h"
#include "eval.h"
#include "figures.h"
#include "engine.h"
#include "moves.h"
#include "search.h"
#include "uxdsp.h"

// Runs once per generator, MoveList then CaptureList; the figures are read from globals, so print
// them before the next run.
void TestSpeed(void (*f)(int16_t side, int16_t ply)) {
  MeasureGeneratorSpeed(f);
  if (start) printf("Nodes= %8d, Nodes/Sec= %5d\n", NodeCnt, evrate);
}

void DoDebug() {
  char word[80];
  int16_t score;
  ExaminePosition();
  fputs("Enter piece: ", stdout);
  // No word means the interface has gone, which ends the program.
  if (!ReadWord(word, sizeof word)) ExitChess();
  ScorePosition(opponent, &score);
  printf("\nScore= %d\n", score);
}
