// Move generation, ordering and making/unmaking moves (movegen.cpp, makemove.cpp).
#pragma once
#include <cstdint>
#include "types.h"

// The move stack: the list of ply p is Tree[TrPnt[p] .. TrPnt[p+1] - 1]. The
// generators stop appending when the stack is full, so a list may come out short
// (TrPnt[p+1] == TREE_SIZE) but nothing is written past it.
extern TreeNode Tree[TREE_SIZE];
// The score each node of the move stack was generated with, side by side so that
// move selection reads eight at a time; pick_generated keeps it in step with Tree.
extern int16_t GenScore[TREE_SIZE];
extern int16_t TrPnt[MAXPLY + 2];
extern uint16_t killr0[MAXPLY], killr1[MAXPLY], killr2[MAXPLY], killr3[MAXPLY];
extern uint16_t PV, Swag0, Swag1, Swag2, Swag3, Swag4;
extern uint8_t history[8192];
extern int16_t FROMsquare, TOsquare, INCscore;
extern const int16_t rank7[3];

void MoveList(int16_t side, int16_t ply);
void CaptureList(int16_t side, int16_t ply);
void LinkMove(int16_t ply, int16_t f, int16_t t, int16_t flag, int16_t xside);
// castle's modes: is the castling allowed; make it; take it back.
constexpr int16_t castle_test = 0, castle_make = 1, castle_unmake = 2;
int castle(int16_t side, int16_t kf, int16_t kt, int16_t iop);
void pick(int16_t p1, int16_t p2);
// pick for a list whose nodes Tree[p1 .. p2] still hold the scores they were
// generated with (GenScore), as the search's lists below the root do.
void pick_generated(int16_t p1, int16_t p2);

void MakeMove(int16_t side, TreeNode *node, int16_t *tempb, int16_t *tempc, int16_t *tempsf,
              int16_t *tempst, int16_t *INCscore);
void UnmakeMove(int16_t side, TreeNode *node, int16_t *tempb, int16_t *tempc, int16_t *tempsf,
                int16_t *tempst);
// EnPassant's modes: take the pawn captured en passant off the board, or put it back.
constexpr int16_t ep_remove = 1, ep_restore = 2;
void EnPassant(int16_t xside, int16_t f, int16_t t, int16_t iop);
