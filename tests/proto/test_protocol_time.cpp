// The level and time commands, and the clock the search polls.
#include <cstring>
#include <ctime>
#include <string>
#include <utility>
#include <vector>
#include <gtest/gtest.h>
#include <unistd.h>

#include "board.h"
#include "engine.h"
#include "moves.h"
#include "numbers.h"
#include "search.h"
#include "support.h"
#include "uxdsp.h"

namespace {

struct LevelCase {
  const char *line;
  int16_t game_cnt;
  int16_t tcflag, moves;
  int32_t clock, level, increment;
  const char *reply;
};

class ProtocolLevel : public testing::TestWithParam<LevelCase> {};

TEST_P(ProtocolLevel, SetsTheControlAndReportsIt) {
  const LevelCase &c = GetParam();
  FreshGame();
  inctime = 7; // kept when the line does not give an increment
  GameCnt = c.game_cnt;
  std::string out = Printed([&] { LevelCommand(c.line); });
  EXPECT_EQ(out, c.reply);
  EXPECT_EQ(TCflag, c.tcflag);
  EXPECT_EQ(OperatorTime, 0);
  for (int side = white; side <= black; side++) {
    EXPECT_EQ(TimeControl.moves[side], c.moves);
    EXPECT_EQ(TimeControl.clock[side], c.clock);
  }
  if (c.tcflag == 0) {
    EXPECT_EQ(Level, c.level);
  }
  EXPECT_EQ(increment, c.increment);
}

INSTANTIATE_TEST_SUITE_P(
    Commands, ProtocolLevel,
    testing::Values(LevelCase{"level 40 5 0", 0, 1, 45, 230, 0, 0,
                              "time control = 40 moves in 300 secs 0 increment\n"},
                    LevelCase{"level 40 5 0", 80, 1, 45, 280, 0, 0,
                              "time control = 40 moves in 300 secs 0 increment\n"},
                    LevelCase{"level 0 2 12", 0, 2, 5, 92, 0, 12,
                              "time control = 0 moves in 120 secs 12 increment\n"},
                    LevelCase{"level 1 30 0", 0, 0, 0, 0, 30, 0,
                              "time control = 1 moves in 30 secs 0 increment\n"},
                    LevelCase{"level 0 9999 9999", 0, 2, 5, 9999 * 46, 0, 9999,
                              "time control = infinite [wb analysis mode]\n"},
                    // xboard writes a base that is not whole minutes as m:ss.
                    LevelCase{"level 40 0:30 0", 0, 1, 45, 0, 0, 0,
                              "time control = 40 moves in 30 secs 0 increment\n"},
                    LevelCase{"level 0 2:30 1", 0, 2, 5, 92, 0, 1,
                              "time control = 0 moves in 150 secs 1 increment\n"},
                    LevelCase{"level 1 0:45 0", 0, 0, 0, 0, 45, 0,
                              "time control = 1 moves in 45 secs 0 increment\n"},
                    // Without an increment the last one stays.
                    LevelCase{"level 40 5", 0, 1, 45, 230, 0, 7,
                              "time control = 40 moves in 300 secs 7 increment\n"},
                    // Numbers past what the clocks count: the widest setting.
                    LevelCase{"level 40 99999999 99999", 0, 1, 45, MAX_CLOCK_MINUTES * 46, 0,
                              MAX_INCREMENT,
                              "time control = 40 moves in 31536000 secs 32767 increment\n"},
                    LevelCase{"level -3 -5 -7", 0, 2, 5, 0, 0, 0,
                              "time control = 0 moves in 0 secs 0 increment\n"}));

struct TimeCase {
  const char *level;
  int16_t game_cnt;
  const char *time;
  int32_t minutes, clock;
  int16_t moves; // White's moves to go afterwards (3 before the command)
  int32_t level_after;
};

class ProtocolTime : public testing::TestWithParam<TimeCase> {};

// Centiseconds left become whole minutes of base time and, at one-second
// precision, the clocks with their reserve per minute.
TEST_P(ProtocolTime, ConvertsCentiseconds) {
  const TimeCase &c = GetParam();
  FreshGame();
  Printed([&] { LevelCommand(c.level); });
  TimeControl.moves[white] = 3;
  GameCnt = c.game_cnt;
  std::string out = Printed([&] { TimeCommand(c.time); });
  EXPECT_EQ(out, "");
  EXPECT_EQ(TCminutes, c.minutes);
  EXPECT_EQ(TimeControl.clock[white], c.clock);
  EXPECT_EQ(TimeControl.clock[black], c.clock);
  EXPECT_EQ(TimeControl.moves[white], c.moves);
  if (!TCflag) {
    EXPECT_EQ(Level, c.level_after);
  }
}

INSTANTIATE_TEST_SUITE_P(Commands, ProtocolTime,
                         testing::Values(TimeCase{"level 40 5 0", 0, "time 30000", 5, 230, 45, 0},
                                         TimeCase{"level 40 5 0", 80, "time 30000", 5, 280, 45, 0},
                                         TimeCase{"level 0 5 3", 0, "time 6000", 1, 46, 5, 0},
                                         TimeCase{"level 40 5 0", 0, "time 1999", 0, 15, 45, 0},
                                         TimeCase{"level 40 5 0", 0, "time 0", 0, 0, 45, 0},
                                         // out of range: no time left, or the most
                                         TimeCase{"level 40 5 0", 0, "time -5", 0, 0, 45, 0},
                                         TimeCase{"level 40 5 0", 0, "time 2147483647", 357913,
                                                  16464041, 45, 0},
                                         // a fixed time per move: the minutes left
                                         TimeCase{"level 1 30 0", 0, "time 30000", 5, 0, 0, 5},
                                         // unreadable: nothing changes
                                         TimeCase{"level 40 5 0", 0, "time", 5, 230, 3, 0}));

int32_t Now() {
  return static_cast<int32_t>(time(nullptr));
}

TEST(ProtocolClock, ChecksWithinOneSecondOnlyAdvanceThePoll) {
  FreshGame();
  time0 = Now() + 1000; // a clock set back: no time has passed
  et0 = 0;
  ETnodes = 100;
  ElapsedTime(0);
  EXPECT_EQ(et, 0);
  EXPECT_EQ(ETnodes, 600);
  ElapsedTime(0);
  EXPECT_EQ(ETnodes, 1100);
}

TEST(ProtocolClock, TimesOutOnlyAfterTheFirstIteration) {
  for (int16_t depth : {0, 1, 2}) {
    FreshGame();
    TimeMan.ResponseTime = 1;
    TimeMan.ExtraTime = 0;
    Sdepth = depth;
    flag.timeout = 0;
    time0 = Now() - 100;
    et0 = 0;
    NodeCnt = 5000;
    ElapsedTime(0);
    EXPECT_EQ(flag.timeout, depth > 1) << "depth " << depth;
    EXPECT_GE(et, 100);
    EXPECT_EQ(cputimer, et * 100);
    EXPECT_EQ(ETnodes, 5500);
    EXPECT_EQ(evrate, 5000 / et);
  }
  ForgetContinuedSearch();
}

// Thinking on the opponent's time, any line from the interface stops the search
// at the clock's next poll, within the first iteration too and whatever the
// budget. Thinking on our own move, a command that changes the game stops it
// without a move, `?` stops it with one once the first iteration is done, and
// the other lines wait for the move.
TEST(ProtocolClock, PollsTheInputForLinesThatEndTheSearch) {
  struct {
    int16_t pondering, depth;
    const char *sent;
    int16_t stops, abandons;
  } cases[] = {
      {1, 5, "e7e5\n", 1, 0},
      {1, 1, "e7e5\n", 1, 0},
      {1, 5, "", 0, 0},
      {0, 5, "e7e5\n", 0, 0},
      {0, 5, "time 100\notim 100\nping 3\npost\nst 5\n", 0, 0},
      {0, 5, "force\n", 1, 1},
      {0, 1, "new\n", 1, 1},
      {0, 5, "ping 1\n  undo \r\n", 1, 1},
      {0, 5, "result 1-0 {White mates}\n", 1, 1},
      {0, 5, "?\n", 1, 0},
      {0, 1, "?\n", 0, 0},
      {0, 5, "?\nforce\n", 1, 0},
      {0, 5, "forced\nremove", 0, 0},
  };
  for (const auto &c : cases) {
    FreshGame();
    int fds[2];
    ASSERT_EQ(pipe(fds), 0);
    dup2(fds[0], STDIN_FILENO);
    close(fds[0]);
    ForgetInput();
    ssize_t n = static_cast<ssize_t>(strlen(c.sent));
    ASSERT_EQ(write(fds[1], c.sent, n), n);
    TimeMan.ResponseTime = 99999;
    TimeMan.ExtraTime = 0;
    Sdepth = c.depth;
    flag.timeout = 0;
    time0 = Now();
    et0 = 0;
    pondering = c.pondering;
    ElapsedTime(0);
    EXPECT_EQ(flag.timeout, c.stops) << "pondering " << c.pondering << ", depth " << c.depth
                                     << ", sent '" << c.sent << "'";
    EXPECT_EQ(SearchAbandoned(), c.abandons) << "sent '" << c.sent << "'";
    close(fds[1]);
  }
  pondering = 0;
  ForgetContinuedSearch();
}

// The seconds of a search count from its start, not from the wall clock's next
// tick: a move begun just before a second ticks over must not read a second gone
// at once (with `st 1` it then stopped after its first iteration). However long
// the wait for the tick takes on a busy machine, the search cannot count more
// whole seconds than the monotonic clock saw pass around it; counted from the
// tick it reads one at once.
TEST(ProtocolClock, SecondsCountFromTheStartNotFromTheTick) {
  FreshGame();
  TimeMan.ResponseTime = 1;
  TimeMan.ExtraTime = 0;
  int64_t before_ms = MonotonicMs();
  RestartSecondsClock();
  int32_t started = Now();
  while (Now() == started) {
  }
  ElapsedTime(0);
  int64_t after_ms = MonotonicMs();
  EXPECT_LE(et, (after_ms - before_ms) / 1000);
}

TEST(ProtocolClock, RestartingTakesTheTimeOfTheMove) {
  FreshGame();
  int32_t before = Now();
  time0 = before - 7;
  ElapsedTime(1);
  int32_t after = Now();
  EXPECT_GE(et, 7);
  EXPECT_LE(et, after - before + 7);
  EXPECT_EQ(et0, 0);
  EXPECT_GE(time0, before);
  EXPECT_LE(time0, after);
}

// The hard limit on a move, from what the interface says is left on our clock:
// a share of it past a reserve for the pipe and the interface (a second, less
// for short controls), plus most of the increment, never more than is left; a
// fixed time per move never more than the seconds the level or st set.
struct LimitCase {
  const char *level;
  int16_t game_cnt;
  const char *time; // or null: only the level
  int64_t ms;
};

class ProtocolMoveLimit : public testing::TestWithParam<LimitCase> {};

TEST_P(ProtocolMoveLimit, IsAShareOfTheClockLeft) {
  const LimitCase &c = GetParam();
  FreshGame();
  GameCnt = c.game_cnt;
  Printed([&] {
    LevelCommand(c.level);
    if (c.time) TimeCommand(c.time);
  });
  EXPECT_EQ(MoveLimitMs(), c.ms) << c.level << " / " << (c.time ? c.time : "-");
}

INSTANTIATE_TEST_SUITE_P(
    Clocks, ProtocolMoveLimit,
    testing::Values(
        // Sudden death: a tenth of what is left past the reserve, which is a
        // twentieth of the largest clock of the control, from 0.1 s to 3 s.
        LimitCase{"level 0 1 0", 0, "time 3000", 2700}, LimitCase{"level 0 1 0", 0, "time 100", 0},
        LimitCase{"level 0 0 0", 0, "time 200", 190}, LimitCase{"level 0 0 0", 0, "time 1000", 950},
        LimitCase{"level 0 1 0", 0, "time 5", 0}, LimitCase{"level 0 1 0", 0, nullptr, 5700},
        // With an increment: three quarters of it, but only what is on the clock
        // past the reserve.
        LimitCase{"level 0 2 1", 0, "time 12000", 12450},
        LimitCase{"level 0 2 1", 0, "time 400", 850}, LimitCase{"level 0 2 1", 0, "time 350", 500},
        LimitCase{"level 0 2 1", 0, "time 200", 0},
        // Moves in minutes: spread over the moves to go, at most half for the last.
        LimitCase{"level 40 1 0", 0, "time 6000", 4275},
        LimitCase{"level 40 1 0", 78, "time 1000", 3500},
        LimitCase{"level 40 1 0", 79, "time 1000", 3500},
        LimitCase{"level 40 1 0", 80, "time 1000", 525},
        // A fixed time per move, also after time has replaced Level with minutes.
        LimitCase{"level 1 30 0", 0, nullptr, 29900},
        LimitCase{"level 1 30 0", 0, "time 3000", 29900},
        LimitCase{"level 1 5 0", 0, "time 200", 1900}));

// st after a level whose time reports had left Level at the same number of
// minutes: the limit is st's seconds, also when the clock is reported again.
TEST(ProtocolMoveLimitFixed, KeepsTheSecondsOfSt) {
  FreshGame();
  Printed([] {
    LevelCommand("level 1 30 0");
    TimeCommand("time 30000");
    StCommand("st 5");
  });
  EXPECT_EQ(MoveLimitMs(), 4900);
  Printed([] { TimeCommand("time 500"); });
  EXPECT_EQ(MoveLimitMs(), 4900);
  Printed([] { TimeCommand("time 300"); }); // the interface's clock says less
  EXPECT_EQ(MoveLimitMs(), 2900);
}

// Without time commands our own clock runs: a move charges what it took and adds
// the increment; the move that completes a control brings the base again.
TEST(ProtocolMoveLimitFixed, ChargesOurOwnClock) {
  FreshGame();
  Printed([] { LevelCommand("level 0 1 2"); });
  EXPECT_EQ(MoveLimitMs(), 5700 + 1500);
  ElapsedTime(1);
  ElapsedTime(1);
  ChargeMoveClock();
  EXPECT_NEAR(static_cast<double>(MoveLimitMs()), 5900 + 1500, 10);

  FreshGame();
  GameCnt = 78;
  Printed([] {
    LevelCommand("level 40 1 0");
    TimeCommand("time 1000");
  });
  ElapsedTime(1);
  ChargeMoveClock();
  GameCnt = 80;
  ElapsedTime(1);
  EXPECT_NEAR(static_cast<double>(MoveLimitMs()), 3 * (70000 - 3000) / 40, 10);
}

// The limit stops a search for our own move at any depth once a legal root move
// has a searched score (an unsearched one still has its ordering score, below
// -9000), never a search on the opponent's time or an analysis.
TEST(ProtocolMoveLimitPoll, StopsEvenTheFirstIterationOnceAMoveIsReady) {
  struct {
    int16_t depth, front_score, pondering, analyzing, stops;
  } cases[] = {{1, -19000, 0, 0, 0}, {1, 35, 0, 0, 1}, {4, 35, 0, 0, 1},
               {1, 35, 1, 0, 0},     {1, 35, 0, 1, 0}, {0, 35, 0, 0, 0}};
  for (const auto &c : cases) {
    FreshGame();
    Printed([] {
      LevelCommand("level 0 1 0");
      TimeCommand("time 5");
    });
    int fds[2]; // an interface that has sent nothing
    ASSERT_EQ(pipe(fds), 0);
    dup2(fds[0], STDIN_FILENO);
    close(fds[0]);
    TrPnt[1] = 0;
    Tree[0].score = c.front_score;
    TimeMan.ResponseTime = 99999;
    TimeMan.ExtraTime = 0;
    Sdepth = c.depth;
    pondering = c.pondering;
    analyze_mode = c.analyzing;
    flag.timeout = 0;
    int waiting = is_input(); // a line stops the search by itself, not by the clock
    ElapsedTime(0);
    EXPECT_EQ(flag.timeout, c.stops || waiting)
        << "depth " << c.depth << ", front " << c.front_score << ", pondering " << c.pondering
        << ", analyzing " << c.analyzing;
    close(fds[1]);
  }
  pondering = analyze_mode = 0;
  ForgetContinuedSearch();
}

// Once a third of the limit (the move's share of the clock) has gone a new
// iteration stops at its first poll; one already under way runs on to the limit.
TEST(ProtocolMoveLimitPoll, StartsNoIterationPastItsShare) {
  for (int16_t new_iteration : {1, 0}) {
    int64_t start_ms = MonotonicMs(); // the move's timing starts after this
    FreshGame();
    Printed([] {
      LevelCommand("level 0 0 0");
      TimeCommand("time 1100"); // a limit of 1045 ms
    });
    int fds[2]; // an interface that has sent nothing
    ASSERT_EQ(pipe(fds), 0);
    dup2(fds[0], STDIN_FILENO);
    close(fds[0]);
    TrPnt[1] = 0;
    Tree[0].score = 35;
    TimeMan.ResponseTime = 99999;
    TimeMan.ExtraTime = 0;
    Sdepth = 3;
    flag.timeout = 0;
    if (!new_iteration) ElapsedTime(0); // the iteration's first poll
    usleep(400 * 1000);
    ElapsedTime(0);
    if (new_iteration) {
      EXPECT_EQ(flag.timeout, 1);
    } else if (MonotonicMs() - start_ms < 1045) {
      // Only a machine so busy that the 0.4 s became the whole limit may stop it.
      EXPECT_EQ(flag.timeout, 0);
    }
    close(fds[1]);
  }
  ForgetContinuedSearch();
}

// st: the seconds per move the interface fixes, whatever the clock reports say
// afterwards; a line it cannot read changes nothing.
TEST(ProtocolSt, FixesTheSecondsPerMove) {
  struct Case {
    std::vector<const char *> lines;
    int16_t tcflag;
    int32_t level;
  };
  const Case cases[] = {
      {{"st 3"}, 0, 3},
      {{"st 0.5"}, 0, 1},
      {{"st 0"}, 0, 1},
      {{"st 2.9"}, 0, 2},
      {{"st 99999999999"}, 0, 1000000},
      {{"level 40 5 0", "st 10"}, 0, 10},
      {{"st 3", "time 30000"}, 0, 3},
      {{"st 3", "st nan"}, 0, 3},
      {{"st 3", "st -2"}, 0, 3},
      {{"st 3", "st"}, 0, 3},
      // A level after st is the interface's new choice, and time applies to it.
      {{"st 3", "level 1 30 0", "time 30000"}, 0, 5},
      {{"st 3", "level 40 5 0"}, 1, 0},
  };
  for (const Case &c : cases) {
    FreshGame();
    Printed([&] {
      for (const char *line : c.lines) {
        if (strncmp(line, "st", 2) == 0)
          StCommand(line);
        else if (strncmp(line, "time", 4) == 0)
          TimeCommand(line);
        else
          LevelCommand(line);
      }
    });
    std::string name = c.lines.back();
    EXPECT_EQ(TCflag, c.tcflag) << name;
    if (c.tcflag == 0) {
      EXPECT_EQ(Level, c.level) << name;
      EXPECT_EQ(TimeControl.clock[white], 0) << name;
    }
    EXPECT_EQ(OperatorTime, 0) << name;
  }
}

// sd: the deepest iteration, from one ply to the program's own limit, which a new
// game gives back.
TEST(ProtocolSd, LimitsTheDepthUntilANewGame) {
  const std::pair<const char *, int16_t> cases[] = {{"sd 1", 1},  {"sd 2", 2},    {"sd 0", 1},
                                                    {"sd -5", 1}, {"sd 500", 96}, {"sd x", 96}};
  for (const auto &[line, depth] : cases) {
    FreshGame();
    int known;
    RunCommand("sd", line, &known);
    EXPECT_EQ(MaxSearchDepth, depth) << line;
  }
  int known;
  RunCommand("sd", "sd 3", &known);
  RunCommand("new", "new", &known);
  EXPECT_EQ(MaxSearchDepth, 96);
}

} // namespace
