// Numbers from outside (commands, game files, the command line, the terminal's
// prompts) are brought into range where they are stored, so that the clock and
// depth arithmetic that reads them later cannot overflow, whatever was typed.
#pragma once
#include <cstdint>
#include <cstdlib>

// The widest settings that mean anything: a year on the clock, ten thousand
// moves to a control, nine hours of increment per move (the count is 16 bits).
constexpr int32_t MAX_CLOCK_MINUTES = 365 * 24 * 60;
constexpr int32_t MAX_CLOCK_SECONDS = 60 * MAX_CLOCK_MINUTES;
constexpr int32_t MAX_CONTROL_MOVES = 10000;
constexpr int32_t MAX_INCREMENT = INT16_MAX;

constexpr int32_t Clamp(long long v, int32_t lo, int32_t hi) {
  return v < lo ? lo : v > hi ? hi : static_cast<int32_t>(v);
}

// The decimal number at the start of `text` (blanks before it allowed) brought
// into [lo, hi]; 0 when the text does not begin with a number.
inline int ParseNumber(const char *text, int32_t lo, int32_t hi, int32_t *out) {
  char *end;
  long long v = strtoll(text, &end, 10);
  if (end == text) return 0;
  *out = Clamp(v, lo, hi); // strtoll gives its own limits on overflow
  return 1;
}
