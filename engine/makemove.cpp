// Making and unmaking moves.
#include "moves.h"

int16_t TOsquare, INCscore;
