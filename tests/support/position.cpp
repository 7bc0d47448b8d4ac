#include "position.h"

#include "board.h"
#include "fen.h"

// The product's reader, taking the boards an edit can leave (a test of how the
// engine copes with them needs those); a test of the reading calls it itself.
int SetPosition(const char *fen, int16_t *side) {
  const char *why;
  if (!SetFenPosition(fen, &why, fen_edit)) return 0;
  *side = SideToMove;
  return 1;
}
