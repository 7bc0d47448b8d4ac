// Move generation, ordering and making/unmaking moves (movegen.cpp, makemove.cpp).
#pragma once
#include <cstdint>
#include "types.h"

extern const int16_t rank7[3];

// castle's modes: is the castling allowed; make it; take it back.
constexpr int16_t castle_test = 0, castle_make = 1, castle_unmake = 2;
// EnPassant's modes: take the pawn captured en passant off the board, or put it back.
constexpr int16_t ep_remove = 1, ep_restore = 2;

#include "game.h"
