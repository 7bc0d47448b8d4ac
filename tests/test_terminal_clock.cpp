// The terminal clock's text: the time left with a time control, the time the
// move has taken without one, and a clock that has run out.
#include <gtest/gtest.h>

#include "../terminal/clocktext.h"

namespace {

struct ClockCase {
  int32_t elapsed;
  int16_t tcflag;
  int32_t left;
  const char *text;
};

TEST(TerminalClock, Texts) {
  const ClockCase cases[] = {
      {65, 1, 300, "3:55   "},  {300, 1, 300, "0: 0   "}, {301, 1, 300, "0: 0   "},
      {400, 1, 300, "0: 0   "}, {125, 0, 0, "2: 5   "},   {0, 0, 0, "0: 0   "},
      {0, 1, 1800, "30: 0   "}, {59, 1, 60, "0: 1   "},
  };
  for (const ClockCase &c : cases) {
    char buf[32];
    ClockText(buf, sizeof buf, c.elapsed, c.tcflag, c.left);
    EXPECT_STREQ(buf, c.text) << c.elapsed << " " << c.tcflag << " " << c.left;
  }
}

} // namespace
