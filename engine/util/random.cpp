// An additive lagged Fibonacci generator, x[n] = x[n-3] + x[n-31] modulo 2^32.
// Each output drops the lowest bit, the weakest: on its own it follows the same
// recurrence modulo 2, a plain linear sequence.
#include "random.h"

namespace {

constexpr int kLong = 31, kShort = 3; // the two lags
constexpr int kWarmUp = 10 * kLong;   // outputs thrown away after seeding

// The last 31 words of the sequence as a ring: `front` holds the word 31 back,
// which the next word replaces, and `rear` the word 3 back.
uint32_t ring[kLong];
int front, rear;

// 16807 x modulo 2^31 - 1 (the minimal standard generator), by Schrage's method so
// that no product leaves 32 bits. It spreads the seed over the ring.
int32_t MinimalStandard(int32_t x) {
  int32_t hi = x / 127773, lo = x % 127773;
  int32_t next = 16807 * lo - 2836 * hi;
  return next < 0 ? next + 0x7FFFFFFF : next;
}

} // namespace

void SeedRandom(uint32_t seed) {
  if (seed == 0) seed = 1; // a ring of zeros would stay zero
  int32_t x = static_cast<int32_t>(seed);
  ring[0] = seed;
  for (int i = 1; i < kLong; i++) ring[i] = static_cast<uint32_t>(x = MinimalStandard(x));
  front = kShort;
  rear = 0;
  for (int i = 0; i < kWarmUp; i++) NextRandom();
}

int32_t NextRandom() {
  uint32_t x = ring[front] += ring[rear];
  front = front + 1 == kLong ? 0 : front + 1;
  rear = rear + 1 == kLong ? 0 : rear + 1;
  return static_cast<int32_t>(x >> 1);
}
