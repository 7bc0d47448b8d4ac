// Thinking on the opponent's time about the reply the engine expects.
#include "ponder.h"

#include <cstring>

#include "board.h"
#include "notation.h"
#include "search.h"

int16_t pondering = 0;

// The expected reply goes on the board through move entry, as a move tried that
// is not recorded and is taken back afterwards. A reply that is no longer legal
// here is not searched.
void PonderExpectedReply(void (*started)()) {
  MoveText text = algbr(MoveFrom(hint), MoveTo(hint), 0);
  char *expected = text.mvstr[0];
  int16_t ep = epsquare;
  uint16_t mv;
  if (VerifyMove(expected, verify_try, &mv)) {
    if (started) started();
    pondering = 1;
    SelectMove(computer, select_ponder);
    pondering = 0;
    VerifyMove(expected, verify_take_back, &mv);
    if (Sdepth > 0) Sdepth--;
  }
  epsquare = ep;
}
