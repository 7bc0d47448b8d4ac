// How many threads search each move: set by the three programs' own means (the
// -t option, CECP's cores, UCI's Threads) and read by the search when it starts.
#pragma once
#include <cstdint>

// One thread searches exactly as a single-threaded engine does; each further one
// adds a helper searching the same root over the shared transposition table.
constexpr int16_t MIN_SEARCH_THREADS = 1, MAX_SEARCH_THREADS = 64;

extern int16_t SearchThreads;

// Stores n brought into [MIN_SEARCH_THREADS, MAX_SEARCH_THREADS]; returns the
// count stored.
int16_t SetSearchThreads(int32_t n);
