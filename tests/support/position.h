// Setting up a position from FEN for tests and tools, through the product's reader.
#pragma once
#include <cstdint>
#include <string>

#include "fen.h" // PositionToFen, which the game-file tool writes too
#include "types.h"

// A square from its name ("a1" 0, "e4" 28, "h8" 63): the one way every test names
// squares.
constexpr int16_t Sq(const char *name) {
  return static_cast<int16_t>((name[1] - '1') * 8 + (name[0] - 'a'));
}
// The name of a square, the inverse of Sq.
inline std::string SquareName(int sq) {
  return {static_cast<char>('a' + (sq & 7)), static_cast<char>('1' + (sq >> 3))};
}
// A packed move from its coordinates ("e2e4").
constexpr uint16_t MoveAt(const char *text) {
  return PackMove(Sq(text), Sq(text + 2));
}

// Sets up `fen` through the product's FEN reader (records/fen.h), reading it as
// fen_edit does: the boards an edit can leave, which tests of how the engine copes
// need. Starts a fresh game record. Returns 0 for a FEN the reader refuses,
// leaving the game untouched; on success *side receives the side to move.
int SetPosition(const char *fen, int16_t *side);
