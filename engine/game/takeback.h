// Whether a move of the game record can be taken back on the board as it stands.
#pragma once
#include "types.h"

// True when the front ends' Undo can take `g` back: a piece of a side stands on its
// to-square, a king that went two squares castled from its own square with its
// rook beside it, a captured piece has a colour and nothing captured has one, and
// an en passant capture was a diagonal step. Every move the engine records passes;
// a game file may hold moves that do not fit the board it carries, and taking one
// of those back would put a piece of the empty colour on the board, castle for it,
// restore a pawn beyond the edge or leave a colour on an empty square.
bool CanTakeBack(const GameRecord &g);

// The square a pawn passed over when `g`, the last move played, was its double
// step and the pawn still stands where it arrived: the square an en passant
// capture goes to in the position after `g`. -1 otherwise.
int16_t EnPassantSquare(const GameRecord &g);

// Takes `g`, the last move of the game record, back on the board (pieces, colours,
// Mvboard, the castling rook and the pawn taken en passant), as both programs'
// take-back and the PGN tool's rebuilding of a start do; `g` must pass
// CanTakeBack. The piece lists and the rest of the derived state are left to the
// caller. Returns the colour of the side that made the move.
int16_t TakeBackOnBoard(const GameRecord &g);

// Takes the last move of the game back, as both programs' Undo does: the board,
// the move's count in the time control, the side on move (it enters its move
// again: each colour takes the other role), the game record and the derived
// state. The en passant square comes from the move before when the record holds
// one after `start`, the entry before the game's first move. Returns false, and
// changes nothing, when the move cannot be taken back (CanTakeBack).
bool TakeBackLastMove(int16_t start);
