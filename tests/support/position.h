// Setting up a position from FEN leniently, for tests and tools; writing one as FEN
// is in records/fen.h.
#pragma once
#include <cstdint>
#include <string>

#include "fen.h" // PositionToFen, which the game-file tool writes too

// Sets board, color, Mvboard, castld and epsquare from `fen`, starts a fresh game
// record (GameCnt 0, repetition counters cleared) and recomputes the derived
// counts. Returns 0 for a malformed FEN, leaving the game untouched. On success
// *side receives the side to move.
int SetPosition(const char *fen, int16_t *side);
