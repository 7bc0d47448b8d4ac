// The text forms of a move (movetext.cpp).
#pragma once
#include <cstdint>

// The four forms of the last move given to algbr: coordinates ("e2e4",
// "e7e8q"), short, with the from-rank, with the from-file.
extern char mvstr[4][6];

void algbr(int16_t f, int16_t t, int16_t flag);
