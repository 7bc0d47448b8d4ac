// Evaluation: set-up, positional scoring, pawns and kings, lazy evaluation
// (evalsetup.cpp, score.cpp, pawnking.cpp, evaluate.cpp).
#pragma once
#include <cstdint>
#include "attacks.h"
#include "types.h"

// The evaluation adds and scales its terms in int, as C++ promotes them; S brings
// a result back to the 16 bits in which scores, ranks and squares are kept.
constexpr int16_t S(int v) {
  return static_cast<int16_t>(v);
}

extern int16_t dither, xwndw;

extern const int16_t PawnAdvanceTerminal[64], PawnAdvanceProtocol[64];

extern const int16_t pknight[64], pbishop[64], KingOpening[64], KingEnding[64];
extern const int16_t kingP[2];

#include "game.h"
