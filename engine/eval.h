// Evaluation: set-up, positional scoring, pawns and kings, lazy evaluation
// (evalsetup.cpp, score.cpp, pawnking.cpp, evaluate.cpp).
#pragma once
#include <cstdint>
#include "types.h"

extern int16_t svalue[64], hung[2];
extern int16_t stage, stage2, Developed[2];
extern int16_t HasKnight[2], HasBishop[2], HasRook[2], HasQueen[2];
extern int16_t dither, xwndw;
extern int32_t EvalNodes;

extern const int16_t PawnAdvanceTerminal[64], PawnAdvanceProtocol[64];

void ExaminePosition();
void UpdateWeights();
void ScorePosition(int16_t side, int16_t *score);
int16_t evaluate(int16_t side, int16_t ply, int16_t alpha, int16_t beta, int16_t INCscore,
                 int16_t *lone_flag, int16_t *in_check);
