// Move words: typed-move entry (verifymove.cpp), the loader's parser and the
// scanner of a typed line (notation.cpp); the text forms come from the engine.
#pragma once
#include <cstdint>

#include "movetext.h"

extern char *InPtr;

int VerifyMove(char *s, int16_t iop, uint16_t *mv);
uint16_t parser(const char *f, int16_t side);
void skip();
void skipb();
