// One word of the board editor, as both programs read it.
#include "editword.h"

#include "board.h"
#include "pieceletters.h"

static void SetSquare(int16_t sq, int16_t piece, int16_t side, void (*changed)(int16_t sq)) {
  board[sq] = piece;
  // An emptied square turns neutral whatever side is passed, since PositionFault reports "colours"
  // for an empty square with a colour.
  color[sq] = piece == no_piece ? neutral : side;
  if (changed) changed(sq);
}

void ApplyEditWord(const char *w, int16_t *side, void (*changed)(int16_t sq)) {
  if (w[0] == '#')
    for (int16_t sq = 0; sq < 64; sq++) SetSquare(sq, no_piece, neutral, changed);
  if (w[0] == 'c' || w[0] == 'C') *side = otherside[*side];
  // The tests run left to right, so a short word is not read past its terminator; "Ke1" gives row
  // 0, column 4.
  if (w[0] != '\0' && w[1] >= 'a' && w[1] <= 'h' && w[2] >= '1' && w[2] <= '8')
    SetSquare(locn(w[2] - '1', w[1] - 'a'), PieceOfLetter(w[0]), *side, changed);
}
