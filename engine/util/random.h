// The engine's own random numbers: the hash keys, the book's choice and the noise
// of random play. They do not come from the C library, whose generators differ
// from one library to the next (some give only 15 bits), so that the same keys,
// and with them the same search and node counts, come out on every platform.
//
// The sequence is the additive lagged Fibonacci generator that the GNU C library's
// rand() uses by default, so the keys are those the program has always had.
#pragma once
#include <cstdint>

constexpr int32_t RANDOM_MAX = 0x7FFFFFFF; // NextRandom() gives 0 .. RANDOM_MAX

void SeedRandom(uint32_t seed); // start the sequence of `seed` (0 counts as 1)
int32_t NextRandom();           // the next number of the sequence
