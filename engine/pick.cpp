// Lazy move ordering: bring the best remaining node of a list to its front.
#include "board.h"
#include "moves.h"
#include "search.h"
#include "variant.h"

namespace {

// The protocol program recomputes the move's time budget from its clocks each
// time a move is selected, and clears the stop flag with it; White's clock is
// read whichever side is to move.
void ResetBudget() {
  flag.timeout = 0;
  ResponseTime = ProtocolBudget();
  if (Sdepth >= 1 && root != nullptr && root->score > Zscore - zwndw)
    ResponseTime -= ft;
  else if (ResponseTime < 1)
    ResponseTime = 1;
  ExtraTime = 0;
}

} // namespace

void pick(int16_t p1, int16_t p2) {
  if (variant->pick_resets_budget) ResetBudget();
  int16_t best = p1;
  for (int16_t i = static_cast<int16_t>(p1 + 1); i <= p2; i++)
    if (Tree[i].score > Tree[best].score) best = i;
  if (best != p1) {
    TreeNode tmp = Tree[p1];
    Tree[p1] = Tree[best];
    Tree[best] = tmp;
  }
}
