// Evaluation set-up: stage, weights and square tables for the root position.
#include "eval.h"

int16_t stage, stage2, Developed[2];
int16_t HasKnight[2], HasBishop[2], HasRook[2], HasQueen[2];

// Pawn advance bonus by square, from White's side (Black reads index 63 - square).
// The two programs weigh the king-side pawns differently.
const int16_t PawnAdvanceTerminal[64] = {
    0,  0,  0,  0,  0,  0,  0,  0,  4,  4,  4,  0,  0,  4,  4,  4,  //
    6,  8,  2,  10, 10, 2,  8,  6,  6,  8,  12, 16, 16, 12, 8,  6,  //
    8,  12, 16, 24, 24, 16, 12, 8,  12, 16, 24, 32, 32, 24, 16, 12, //
    12, 16, 24, 32, 32, 24, 16, 12, 0,  0,  0,  0,  0,  0,  0,  0};
const int16_t PawnAdvanceProtocol[64] = {
    0,  0,  0,  0,  0,  0,  0,  0,  4,  4,  4,  0,  0,  40, 0,  40, //
    6,  8,  2,  10, 10, 0,  40, 0,  6,  8,  12, 16, 16, 0,  0,  0,  //
    8,  12, 16, 24, 24, 16, 12, 8,  12, 16, 24, 32, 32, 24, 16, 12, //
    16, 20, 28, 36, 36, 28, 20, 16, 20, 24, 32, 40, 40, 32, 24, 20};
