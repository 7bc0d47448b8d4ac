// The opening book.
#include "book.h"

BookLine *Book, *BKBook;
