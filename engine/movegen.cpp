// Move generation and ordering.
#include "moves.h"

TreeNode Tree[TREE_SIZE];
int16_t TrPnt[MAXPLY + 2];
uint16_t killr0[MAXPLY], killr1[MAXPLY], killr2[MAXPLY], killr3[MAXPLY];
uint16_t PV, Swag0, Swag1, Swag2, Swag3, Swag4;
uint8_t history[8192];
const int16_t rank7[3] = {6, 1, 0};
