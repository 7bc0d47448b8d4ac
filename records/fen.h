// Positions written in Forsyth-Edwards notation, as interfaces send them: piece
// placement, side to move, castling rights, en passant square, and the two move
// counters.
#pragma once
#include <cstdint>
#include <string>

// Sets up the position `fen` as the start of a fresh game record: board, color,
// the castling rights (as Mvboard disturbances on the squares whose king or rook
// may no longer castle), epsquare and SideToMove; GameCnt 0 and the repetition
// counters cleared. The whole text is checked first: six fields (the counters may
// be left out), eight ranks of eight squares, one king a side and at most sixteen
// pieces, no pawn on the first or last rank, castling rights that the kings and
// rooks on the board can have, an en passant square behind a pawn that has just
// made its double step, and the side not on move not in check. Returns 1 when the
// position is set; 0 otherwise, with a short reason in *why, and nothing changed.
// The half-move counter is checked but not kept: the game record starts here, so
// the fifty moves count from this position.
//
// fen_lenient reads a FEN as graphical interfaces and game files write it: a
// castling right whose king or rook is not on its square is dropped (as is one
// written twice), the rook's file letters of X-FEN (HAha) name the usual rights,
// an en passant square on which no pawn can take is dropped, and the full-move
// number may be 0. Everything else is checked as strictly as by fen_strict.
//
// fen_edit reads a board as the edit commands may leave it, which the engine
// must still play from: as fen_lenient, but a pawn may stand on its first or
// last rank and the side not on move may be in check. The tables must still
// hold it (one king a side, at most sixteen pieces).
constexpr int16_t fen_strict = 0, fen_lenient = 1, fen_edit = 2;
int SetFenPosition(const char *fen, const char **why, int16_t mode = fen_strict);

// The current position as FEN with `side` to move. Castling rights are read from
// the board and Mvboard; the move counters are written as 0 1.
std::string PositionToFen(int16_t side);
