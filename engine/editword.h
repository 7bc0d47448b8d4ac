// The board editors' words, the same in every program.
#pragma once
#include <cstdint>

// Carries out one word of the board editor: "#" empties the board, "c" or "C"
// changes the colour being placed (`*side`), and a piece letter followed by a
// square puts that piece of that colour there (a letter that names no piece
// empties the square); one word may do all three. `changed` (or null) runs for
// every square the word sets, so that a board on the screen follows.
void ApplyEditWord(const char *w, int16_t *side, void (*changed)(int16_t sq));
