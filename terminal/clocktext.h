// The text of a clock on the terminal screen, kept apart so it can be checked
// without a screen.
#pragma once
#include <cstdint>
#include <cstdio>

// With a time control the clock counts down what is left of `clock_left`;
// otherwise it counts up the `elapsed` seconds of this move. A clock that has
// run out shows 0 and 0. Three trailing blanks erase a longer earlier text.
inline void ClockText(char *buf, size_t size, int32_t elapsed, int16_t tcflag, int32_t clock_left) {
  int32_t r = tcflag ? clock_left - elapsed : elapsed;
  int32_t m = r / 60, s = r - 60 * m;
  if (m < 0) m = 0;
  if (s < 0) s = 0;
  snprintf(buf, size, "%d:%2d   ", static_cast<int>(m), static_cast<int>(s));
}
