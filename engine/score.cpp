// Full positional scoring.
#include "eval.h"

int16_t svalue[64], hung[2];
int16_t dither;
