// Which squares a colour attacks.
#pragma once
#include <cstdint>

extern int16_t atak[2][64];
extern const int16_t control[7];

int SqAtakd(int16_t sq, int16_t side);
void ataks(int16_t side, int16_t *a);
