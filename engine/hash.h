// Transposition table and repetition counters.
#pragma once
#include <cstdint>
#include "types.h"

constexpr int TTABLE_SIZE = 65536;

// What a stored score says of the node, in HashEntry::flags: its true value, or
// only a lower bound (the node failed high) or an upper bound (it failed low).
constexpr uint8_t bound_exact = 1, bound_lower = 2, bound_upper = 4;
// Written into *beta by ProbeTTable when the entry holds the true value: no
// window can be lower, so the caller knows to return the stored score at once.
constexpr int16_t TABLE_SETTLED = -20000;

extern HashCode hashcode[2][7][64];
extern HashEntry ttable[2][TTABLE_SIZE];
extern int16_t HashDepth, HashMoveLimit, rehash;

void ZeroTTable();
// Both take the ply of the node, so that a mate score read back counts its plies
// from the root of the search that reads it.

#include "game.h"
