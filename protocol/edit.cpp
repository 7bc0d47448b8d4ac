// Positions set up by the interface, and taking moves back.
#include <cstdio>

#include "board.h"
#include "frontend.h"
#include "moves.h"
#include "search.h"
#include "tables.h"
#include "takeback.h"
#include "uxdsp.h"

int16_t bad_position;
int16_t first_move;

static int16_t PieceCode(char c) {
  switch (c) {
  case 'p':
  case 'P':
    return pawn;
  case 'n':
  case 'N':
    return knight;
  case 'b':
  case 'B':
    return bishop;
  case 'r':
  case 'R':
    return rook;
  case 'q':
  case 'Q':
    return queen;
  case 'k':
  case 'K':
    return king;
  default:
    return no_piece;
  }
}

static void PlacePiece(const char *w, int16_t side) {
  int16_t sq = locn(w[2] - '1', w[1] - 'a');
  int16_t k = PieceCode(w[0]);
  board[sq] = k;
  color[sq] = k == no_piece ? neutral : side;
}

// The piece lists hold one king and at most fifteen other pieces per colour; a
// position that does not fit them cannot be searched.
int PositionUsable() {
  int kings[2] = {0, 0}, pieces[2] = {0, 0};
  for (int sq = 0; sq < 64; sq++) {
    if (color[sq] == neutral) continue;
    pieces[color[sq]]++;
    if (board[sq] == king) kings[color[sq]]++;
  }
  for (int side = white; side <= black; side++)
    if (kings[side] != 1 || pieces[side] > 16) return 0;
  return 1;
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
  bad_position = !PositionUsable();
}

void Undo() {
  const GameRecord &g = GameList[GameCnt];
  // A loaded game file may hold a move its board cannot take back; it stays.
  if (!CanTakeBack(g)) return;
  int16_t mover = TakeBackOnBoard(g);
  // A loaded game file may not match the board; never charge the empty colour.
  if (TCflag && mover != neutral) TimeControl.moves[mover]++;
  // The side that made the move is on move again.
  if (mover != neutral) SideToMove = mover;
  flag.mate = 0;
  computer = otherside[computer];
  opponent = otherside[opponent];
  player = otherside[player];
  GameCnt--;
  Sdepth = 0;
  InitializeStats();
  // The position taken back to may allow an en passant capture; the edited or
  // loaded start allows none.
  if (GameCnt > first_move) epsquare = EnPassantSquare(GameList[GameCnt]);
}
