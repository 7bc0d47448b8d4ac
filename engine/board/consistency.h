// Whether the tables that the moves keep up to date step by step (piece lists
// and their indices, piece and pawn counts, material, hash keys, the attack
// test's piece sets) still describe the board; the board and its colours are the
// truth they are checked against. The checks are members of Position
// (searcher.h): PositionFault names the first table found to disagree with the
// board ("piece list", "index", "piece count", "pawn count", "material", "pawn
// material", "hash key", "piece sets"), or "colours" when a square's piece and
// colour contradict each other, nullptr when everything agrees; CheckPosition
// stops the program with a report naming its step when the tables disagree with
// a board they can describe (one king a side, at most sixteen pieces each: the
// editors and loaders let other boards stand, refused for play); KeysAgree is the
// cheaper check of the two hash keys alone, for the routines that read them.
#pragma once
#include "checks.h"
#include "game.h"

inline bool PositionConsistent() {
  return PositionFault() == nullptr;
}
