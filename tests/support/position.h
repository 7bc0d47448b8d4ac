// Setting up a position from FEN for tests and tools, through the product's reader.
#pragma once
#include <cstdint>
#include <string>

#include "fen.h" // PositionToFen, which the game-file tool writes too

// Sets up `fen` through the product's FEN reader (records/fen.h), reading it as
// fen_edit does: the boards an edit can leave, which tests of how the engine copes
// need. Starts a fresh game record. Returns 0 for a FEN the reader refuses,
// leaving the game untouched; on success *side receives the side to move.
int SetPosition(const char *fen, int16_t *side);
