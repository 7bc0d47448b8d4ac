// Positions set up by the interface, and taking moves back.
#include <cstdio>

#include "board.h"
#include "frontend.h"
#include "moves.h"
#include "pieceletters.h"
#include "search.h"
#include "tables.h"
#include "takeback.h"
#include "uxdsp.h"

int16_t bad_position;
int16_t first_move;

static void PlacePiece(const char *w, int16_t side) {
  int16_t sq = locn(w[2] - '1', w[1] - 'a');
  int16_t k = PieceOfLetter(w[0]);
  board[sq] = k;
  color[sq] = k == no_piece ? neutral : side;
}

void EditBoard() {
  int16_t side = white;
  char w[80];
  for (;;) {
    fflush(stdout);
    if (!ReadWord(w, sizeof w)) ExitChess(); // the interface has gone
    if (w[0] == '#') {
      for (int sq = 0; sq < 64; sq++) board[sq] = no_piece, color[sq] = neutral;
    }
    if (w[0] == 'c' || w[0] == 'C') side = otherside[side];
    if (w[0] != '\0' && w[1] >= 'a' && w[1] <= 'h' && w[2] >= '1' && w[2] <= '8')
      PlacePiece(w, side);
    if (w[0] == '.') break;
  }
  GameCnt = first_move = -1;
  Game50 = 0;
  Sdepth = 0;
  InitializeStats();
  bad_position = !PositionUsable(board, color);
}

// After an edit the game record starts at entry 0 (first_move is -1).
void Undo() {
  TakeBackLastMove(first_move);
}
