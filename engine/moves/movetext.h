// The text forms of a move (movetext.cpp).
#pragma once
#include <cstdint>

// The four forms of a move: coordinates ("e2e4", "e7e8q"), short, with the
// from-rank, with the from-file; a form a move lacks is empty, and so are all four
// for no move (f == t).
struct MoveText {
  char mvstr[4][6];
  const char *coordinates() const { return mvstr[0]; }
};

MoveText algbr(int16_t f, int16_t t, int16_t flag);

// The text of the move the last move selection played (select.cpp), empty when it played none:
// what OutputMove announces.
extern MoveText PlayedMoveText;
