// A front end given its clock in milliseconds gets from the time manager the same
// budget and hard limit as morvane-proto derives from `level`, `time` and `st`.
#include <gtest/gtest.h>

#include "board.h"
#include "timeman.h"
#include "search.h"
#include "support.h"
#include "uxdsp.h"

namespace {

// Each row states one clock twice. The time command counts hundredths of a second, so time 6000 is
// 60000 ms, while the increment in level is in seconds, so 12 becomes 12000.
TEST(ProtocolClockCore, MillisecondClocksMatchTheProtocolsCommands) {
  struct Case {
    const char *level;
    const char *time; // or null
    int16_t game_cnt;
    int64_t left, inc;
    int32_t moves_to_go;
    // The level's base time, whatever is left now: 0:30 gives 30000, and one minute stays 60000
    // even with 400 ms left.
    int64_t peak;
  } cases[] = {
      {"level 0 1 0", "time 6000", 0, 60000, 0, 0, 60000},
      {"level 0 1 0", "time 3000", 0, 30000, 0, 0, 60000},
      {"level 0 1 0", "time 40", 0, 400, 0, 0, 60000},
      {"level 0 0:30 0", "time 3000", 0, 30000, 0, 0, 30000},
      {"level 0 2 12", "time 12000", 0, 120000, 12000, 0, 120000},
      {"level 0 2 1", "time 150", 0, 1500, 1000, 0, 120000},
      {"level 40 5 0", "time 30000", 0, 300000, 0, 40, 300000},
      {"level 40 5 0", "time 30000", 80, 300000, 0, 40, 300000},
      {"level 0 10 0", nullptr, 0, 600000, 0, 0, 600000},
  };
  for (const Case &c : cases) {
    FreshGame();
    // At 80 half-moves each side has made 40 moves, so level 40 5 0 has 40 to go again, as at 0.
    GameCnt = c.game_cnt;
    Printed([&] {
      LevelCommand(c.level);
      if (c.time) TimeCommand(c.time);
    });
    MoveTime t = ClockMoveTime(c.left, c.inc, c.moves_to_go, c.peak);
    EXPECT_EQ(t.budget, ProtocolBudget()) << c.level << " / " << (c.time ? c.time : "-");
    EXPECT_EQ(t.limit_ms, MoveLimitMs()) << c.level << " / " << (c.time ? c.time : "-");
  }
  for (int seconds : {1, 5, 30}) {
    // Each st starts from a new game with TCflag at 0; its argument is in seconds, so st 5 is
    // compared with 5000 ms.
    FreshGame();
    std::string line = "st " + std::to_string(seconds);
    Printed([&] { StCommand(line.c_str()); });
    MoveTime t = FixedMoveTime(seconds * 1000, -1);
    EXPECT_EQ(t.budget, ProtocolBudget()) << line;
    EXPECT_EQ(t.limit_ms, MoveLimitMs()) << line;
  }
}

} // namespace
