// The opening book (book.cpp).
#pragma once
#include <cstdint>
#include <cstdio>

struct BookLine {
  BookLine *next;
  uint16_t *variation;
};

// EngineUseSettings clears only Book when the settings want no book move; BKBook keeps its value.
extern BookLine *Book, *BKBook;

void GetOpenings();
int parse(FILE *fd, uint16_t *mv, int16_t side);
void OpeningBook(uint16_t *hint);
