// The letters of the pieces, indexed by piece code (types.h): the move texts, the
// board on the screen, the game files and the board editors all spell them so.
#pragma once
#include <cstdint>

#include "types.h"

// Upper and lower case letters by piece code; index 0 (no piece) is a blank.
inline constexpr char UpperPieceLetters[] = " PNBRQK", LowerPieceLetters[] = " pnbrqk";

// The piece a letter names in either case; no_piece for any other character.
constexpr int16_t PieceOfLetter(char ch) {
  for (int16_t k = pawn; k <= king; k++)
    if (ch == UpperPieceLetters[k] || ch == LowerPieceLetters[k]) return k;
  return no_piece;
}
