// The alpha-beta search.
#include "search.h"

// Holds search state with static storage, zeroed before main; array indexes end at MAXPLY - 1.
int16_t ChkFlag[MAXPLY], CptrFlag[MAXPLY], PawnThreat[MAXPLY];
int16_t Pscore[MAXPLY], Tscore[MAXPLY];
uint16_t PrVar[MAXPLY];
int32_t NodeCnt;
