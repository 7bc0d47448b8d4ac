// Move texts and typed-move entry (notation.cpp).
#pragma once
#include <cstdint>

extern char mvstr[4][6];
extern char *InPtr;

void algbr(int16_t f, int16_t t, int16_t flag);
int VerifyMove(char *s, int16_t iop, uint16_t *mv);
uint16_t parser(const char *f, int16_t side);
void skip();
void skipb();
