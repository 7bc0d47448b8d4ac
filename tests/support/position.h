// Setting up a position from FEN and writing the current one as FEN, for tests and
// tools (neither program reads FEN).
#pragma once
#include <cstdint>
#include <string>

// Sets board, color, Mvboard, castld and epsquare from `fen`, starts a fresh game
// record (GameCnt 0, repetition counters cleared) and recomputes the derived
// counts. Returns 0 for a malformed FEN, leaving the game untouched. On success
// *side receives the side to move.
int SetPosition(const char *fen, int16_t *side);

// The current position as FEN with `side` to move. Castling rights are read from
// Mvboard; the move counters are written as 0 1.
std::string PositionToFen(int16_t side);
