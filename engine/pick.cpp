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

} // namespace

void pick(int16_t p1, int16_t p2) {
  if (variant->pick_resets_budget) ResetBudget();
  // The first node of the highest score, found by pointer with the best score held
  // in a register: this scan is the inner loop of every move selection.
  TreeNode *first = &Tree[p1], *best = first;
  int16_t best_score = first->score;
  for (TreeNode *n = first + 1, *end = &Tree[p2] + 1; n < end; n++)
    if (n->score > best_score) {
      best = n;
      best_score = n->score;
    }
  if (best != first) {
    TreeNode tmp = *first;
    *first = *best;
    *best = tmp;
  }
}
