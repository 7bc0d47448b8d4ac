// The opening book (book.cpp).
#pragma once
#include <cstdint>
#include <cstdio>

// One variation of the book: its packed moves from the initial position, White's
// first, ended by 0.
struct BookLine {
  BookLine *next;
  uint16_t *variation;
};

// The list in use (null when there is no book or the game has left it) and the
// list as loaded, which a new game puts back in use.
extern BookLine *Book, *BKBook;

// Loads the book from the first of the program's book files that can be read.
void GetOpenings();
// Loads the book from the first of `names` (null-terminated) that can be read, in
// place of the one loaded before; with null names, no book.
void GetOpeningsFrom(const char *const *names);
// The name of the file the loaded book was read from, as it was given; empty when
// no book is loaded.
const char *BookFileRead();
// Frees the variations of the loaded book: no book is in use afterwards.
void FreeOpenings();
// Reads one token for `side`: 1 and the move in *mv, 0 for no move (an empty
// line, a comment or a one-character token), -1 at the end of the file. A move
// token that names a square off the board gives 1 with *mv = 0.
int parse(FILE *fd, uint16_t *mv, int16_t side);
// Puts a book move first in the root list, with the expected reply in *hint, or
// switches the book off.
void OpeningBook(uint16_t *hint);
// OpeningBook without seeding the random generator first.
void BookChoice(uint16_t *hint);
