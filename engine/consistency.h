// Whether the tables that the moves keep up to date step by step (piece lists
// and their indices, piece and pawn counts, material, hash keys, the attack
// test's piece sets) still describe the board; the board and its colours are the
// truth they are checked against.
#pragma once
#include "checks.h"

// The first table found to disagree with the board ("piece list", "index",
// "piece count", "pawn count", "material", "pawn material", "hash key", "piece
// sets"), or "colours" when a square's piece and colour contradict each other;
// nullptr when everything agrees.
const char *PositionFault();
inline bool PositionConsistent() {
  return PositionFault() == nullptr;
}

// Stops the program with a report naming `step` when the tables disagree with a
// board they can describe (one king a side, at most sixteen pieces each: the
// editors and loaders let other boards stand, refused for play).
void CheckPosition(const char *step);

// Whether the two hash keys are those of the pieces on the board: a cheaper part
// of the check above, for the routines that read the keys (the table probes).
bool KeysAgree();

// Called after each step that changes the board; only a build that checks
// positions pays for it.
inline void AfterBoardChange(const char *step) {
  if constexpr (kCheckPositions) CheckPosition(step);
}
