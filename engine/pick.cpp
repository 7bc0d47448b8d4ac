// Lazy move ordering: bring the best remaining node of a list to its front.
#include "board.h"
#include "clock.h"
#include "moves.h"
#include "search.h"
#include "variant.h"

namespace {

// The protocol program recomputes the move's time budget from its clocks each
// time a move is selected, and clears the stop flag with it; White's clock is
// read whichever side is to move.
void ResetBudget() {
  flag.timeout = 0;
  AimAt(ProtocolBudget());
}

// A node replaces the best only with a higher score, so the first of equals stays.
inline void Better(TreeNode *n, TreeNode **best, int16_t *best_score) {
  if (n->score > *best_score) {
    *best = n;
    *best_score = n->score;
  }
}

} // namespace

void pick(int16_t p1, int16_t p2) {
  if (variant->pick_resets_budget) ResetBudget();
  // The first node of the highest score, found by pointer with the best score held
  // in a register: this scan is the inner loop of every move selection.
  // Four nodes a round: most nodes lose to the best so far, and the loop's own
  // test then costs nearly as much as the comparison.
  TreeNode *first = &Tree[p1], *best = first;
  int16_t best_score = first->score;
  TreeNode *n = first + 1, *end = &Tree[p2] + 1;
  for (; end - n >= 4; n += 4) {
    Better(n, &best, &best_score);
    Better(n + 1, &best, &best_score);
    Better(n + 2, &best, &best_score);
    Better(n + 3, &best, &best_score);
  }
  for (; n < end; n++) Better(n, &best, &best_score);
  if (best != first) {
    TreeNode tmp = *first;
    *first = *best;
    *best = tmp;
  }
}
