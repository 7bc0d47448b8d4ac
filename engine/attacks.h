// Which squares a colour attacks.
#pragma once
#include <cstdint>

extern int16_t atak[2][64];
extern const int16_t control[7];

int SqAtakd(int16_t sq, int16_t side);
void ataks(int16_t side, int16_t *a);

// Does a slider of `side` attack sq through the square f, now that f is empty:
// the only line a move from f can open onto sq.
bool AttackThrough(int16_t sq, int16_t side, int16_t f);
// Does the piece standing on `from` attack sq?
bool PieceAttacks(int16_t from, int16_t sq);
