// The move stack's high-water mark and the generators' speed test.
#include "figures.h"

#include <ctime>

#include "board.h"
#include "moves.h"
#include "search.h"
#include "variant.h"

int MaxTree() {
  for (int i = TREE_SIZE - 1; i >= 0; i--)
    if (Tree[i].from != 0 || Tree[i].to != 0) return i;
  return -1;
}

// The time is read in whole seconds. A run shorter than one has no defined rate:
// each program's table says whether it then counts as one second (the rate is a
// lower bound) or the rate shows 0.
void MeasureGeneratorSpeed(void (*generator)(int16_t side, int16_t ply)) {
  time_t t1 = time(nullptr);
  for (int i = 0; i < 10000; i++) generator(opponent, 2);
  int32_t elapsed = static_cast<int32_t>(time(nullptr) - t1);
  NodeCnt = 10000 * (TrPnt[3] - TrPnt[2]);
  if (elapsed < 1 && variant->speed_test_counts_one_second) elapsed = 1;
  evrate = elapsed == 0 ? 0 : NodeCnt / elapsed;
}
