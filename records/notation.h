// Move words: typed-move entry (verifymove.cpp), the loader's parser and the
// scanner of a typed line (notation.cpp); the text forms come from the engine.
#pragma once
#include <cstdint>

#include "movetext.h"

extern char *InPtr;

// VerifyMove's modes: play the typed move for real, with all bookkeeping; try it
// (made and left on the board when legal, nothing recorded); take the tried move
// back.
constexpr int16_t verify_play = 0, verify_try = 1, verify_take_back = 2;
int VerifyMove(char *s, int16_t iop, uint16_t *mv);
uint16_t parser(const char *f, int16_t side);
void skip();
void skipb();
