// The check that keeps a take-back inside the board and its tables.
#include "takeback.h"

#include "board.h"
#include "moves.h"
#include "search.h"
#include "tables.h"

namespace {

bool IsSide(int16_t c) {
  return c == white || c == black;
}

// The king's own square, two squares along the rank and the rook next to the king.
bool CastledHere(int16_t side, int16_t f, int16_t t) {
  if (f != (side == white ? 4 : 60) || (t != f + 2 && t != f - 2)) return false;
  int16_t rt = static_cast<int16_t>(t > f ? t - 1 : t + 1);
  return board[rt] == rook && color[rt] == side;
}

} // namespace

int16_t EnPassantSquare(const GameRecord &g) {
  int16_t f = MoveFrom(g.move), t = MoveTo(g.move);
  if (f > 63 || t > 63 || board[t] != pawn) return -1;
  if (color[t] == white && t - f == 16 && row(f) == 1) return static_cast<int16_t>(f + 8);
  if (color[t] == black && f - t == 16 && row(f) == 6) return static_cast<int16_t>(f - 8);
  return -1;
}

bool CanTakeBack(const GameRecord &g) {
  int16_t f = MoveFrom(g.move), t = MoveTo(g.move);
  if (f > 63 || t > 63 || !IsSide(color[t])) return false;
  // Undo takes any king move of more than one square back as a castling, which
  // captures nothing: an en passant mark would put a pawn back off the board.
  if (board[t] == king && distdata[t][f] > 1)
    return !(g.flags & enpassant) && g.color == color[t] && CastledHere(g.color, f, t);
  // The square gets back a piece with its colour, or neither: a colour without a
  // piece would be taken for a piece by the move generator.
  if (g.capture < no_piece || g.capture > king || (g.capture == no_piece) == IsSide(g.color))
    return false;
  // An en passant capture lands on the sixth rank going up or the third going down:
  // the pawn it took back stands behind that square, on the board.
  if (g.flags & enpassant)
    return distdata[t][f] == 1 && column(t) != column(f) && row(t) != row(f) &&
           row(t) == (t > f ? 5 : 2);
  return true;
}

int16_t TakeBackOnBoard(const GameRecord &g) {
  int16_t f = MoveFrom(g.move), t = MoveTo(g.move);
  // A castling is the only king move of more than one square.
  if (board[t] == king && distdata[f][t] > 1) {
    castle(g.color, f, t, castle_unmake);
  } else {
    board[f] = (g.flags & promote) ? pawn : board[t];
    color[f] = color[t];
    board[t] = g.capture;
    color[t] = g.color;
    if (g.color != neutral) Mvboard[t]--;
    Mvboard[f]--;
  }
  if (g.flags & enpassant) EnPassant(otherside[color[f]], f, t, ep_restore);
  return color[f];
}

bool TakeBackLastMove(int16_t start) {
  const GameRecord &g = GameList[GameCnt];
  // A loaded game file may hold a move its board cannot take back; it stays.
  if (!CanTakeBack(g)) return false;
  int16_t mover = TakeBackOnBoard(g);
  // A loaded game file may not match the board; never charge the empty colour.
  GiveBackMove(mover);
  if (mover != neutral) SideToMove = mover;
  GameCnt--;
  flag.mate = 0;
  ForgetContinuedSearch();
  computer = otherside[computer];
  opponent = otherside[opponent];
  player = otherside[player];
  InitializeStats();
  if (GameCnt > start) epsquare = EnPassantSquare(GameList[GameCnt]);
  return true;
}
