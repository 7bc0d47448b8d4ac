// The debugging commands: move generation speed and the static score.
#include <cstdio>
#include <ctime>

#include "board.h"
#include "eval.h"
#include "frontend.h"
#include "moves.h"
#include "search.h"
#include "uxdsp.h"

// Generation is timed in whole seconds; a run shorter than one second is counted
// as one, so the rate reported is a lower bound rather than undefined.
void TestSpeed(void (*f)(int16_t side, int16_t ply)) {
  time_t t0 = time(nullptr);
  for (int i = 0; i < 10000; i++) f(opponent, 2);
  int32_t elapsed = static_cast<int32_t>(time(nullptr) - t0);
  if (elapsed < 1) elapsed = 1;
  NodeCnt = 10000 * (TrPnt[3] - TrPnt[2]);
  evrate = NodeCnt / elapsed;
  if (start) printf("Nodes= %8d, Nodes/Sec= %5d\n", NodeCnt, evrate);
}

void DoDebug() {
  char word[80];
  int16_t score;
  ExaminePosition();
  fputs("Enter piece: ", stdout);
  if (!ReadWord(word, sizeof word)) ExitChess();
  ScorePosition(opponent, &score);
  printf("\nScore= %d\n", score);
}
