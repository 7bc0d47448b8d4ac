// The game: position, history, sides, switches and clocks, with the routines that
// set them up. Everything here is defined in board.cpp.
#pragma once
#include <cstdint>
#include "types.h"

extern const int16_t Stboard[64], Stcolor[64];

// Sides, switches and the time control (written by the time manager alone, timeman.h).
extern int16_t computer, opponent, player;
extern GameFlags flag;
extern TimeControlState TimeControl;
extern int16_t TCflag, TCmoves, OperatorTime;
extern int32_t TCminutes, Level;
extern uint16_t hint;

// Clocks kept by the front end for the engine (seconds unless stated).
extern int32_t time0, et, et0, ETnodes, evrate, cputimer, ft;

// Option values that are only stored.
extern char savefile[128], listfile[128];

void NewGame();
// One king a side and at most sixteen pieces of each colour (what a piece list
// holds): a position the engine can search. `pieces` and `colors` are a board and
// its colours, the game's own or one being read in.
bool PositionUsable(const int16_t *pieces, const int16_t *colors);

#include "game.h"
