// What one search may spend, in the units an interface gives its clock in. Each
// front end turns its own commands into Limits (a GUI's go, level, time, otim and
// st; the terminal's level menu and command line), and the time manager makes a
// budget and a hard limit of them. A time not given is -1, a count not given 0.
#pragma once
#include <cstdint>

struct Limits {
  int64_t time[2] = {-1, -1}; // each side's clock, milliseconds (white, black)
  int64_t inc[2] = {-1, -1};  // what each side's clock gains after its move, milliseconds
  int32_t movestogo = 0;      // moves to the next control; 0: the clock lasts the game
  int64_t movetime = -1;      // a fixed time for the move, milliseconds
  int32_t depth = 0;          // the deepest iteration
  int64_t nodes = 0;          // the move is played once the search has seen this many
  int32_t mate = 0;           // a mate in this many moves, found, ends the search
  int16_t infinite = 0;       // analysis: the search runs until it is told to stop
  int16_t ponder = 0;         // thinking on the opponent's time until the move comes
};
