// The thread count of the search, the one setting every front end writes.
#include "searchthreads.h"

#include "numbers.h"

// A setting of the program, not of the game: a new game keeps it.
int16_t SearchThreads = MIN_SEARCH_THREADS;

int16_t SetSearchThreads(int32_t n) {
  SearchThreads = static_cast<int16_t>(Clamp(n, MIN_SEARCH_THREADS, MAX_SEARCH_THREADS));
  return SearchThreads;
}
