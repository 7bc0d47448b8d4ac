// The time manager the programs ship: the budget and the hard limit a clock gives
// a move, the stop test at the search's poll and the search's whole seconds. The
// time is passed in, so no case depends on how fast the machine runs.
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>

#include "board.h"
#include "timeman.h"
#include "moves.h"
#include "search.h"
#include "testengine.h"
#include "variant.h"

namespace {

// A move's budget (whole seconds) and limit (milliseconds) from a clock given in
// milliseconds; the budget counts 46 seconds per minute (56 from move 40), the
// limit keeps a reserve of a twentieth of the largest clock, 0.1 s to 3 s.
TEST(ClockCore, MoveTimeFromAClock) {
  struct Case {
    const char *name;
    int16_t game_cnt;
    int64_t left, inc;
    int32_t moves_to_go;
    int64_t peak;
    int32_t budget;
    int64_t limit;
  } cases[] = {
      // 46 s counted, a thirtieth of it; a tenth of 57 s past the reserve.
      {"sudden death, a minute", 0, 60000, 0, 0, 60000, 1, 5700},
      {"sudden death after move 40", 80, 60000, 0, 0, 60000, 1, 5700},
      {"sudden death, ten minutes", 0, 600000, 0, 0, 600000, 15, 59700},
      {"sudden death, 30 s", 0, 30000, 0, 0, 30000, 0, 2850},
      // Three quarters of the increment come on top of the share.
      {"two minutes and 12 s", 0, 120000, 12000, 0, 120000, 3, 20700},
      {"increment, clock almost gone", 0, 150, 1000, 0, 60000, 0, 0},
      {"increment, short game", 0, 200, 1000, 0, 200, 0, 100},
      // 230 s counted: 230 / 48 = 4, and 4 + 45 * 4 / 81; 3 × 297 s / 40.
      {"40 moves in 5 minutes", 0, 300000, 0, 40, 300000, 6, 22275},
      // The last moves before the control: at most half of what is usable.
      {"two moves to go", 0, 10000, 0, 2, 60000, 0, 3500},
      {"one move to go", 0, 6000, 0, 1, 60000, 0, 1500},
      // The reserve is never spent: a short game keeps a tenth of a second.
      {"reserve of a 2 s game", 0, 2000, 0, 0, 2000, 0, 190},
      {"down to the reserve", 0, 3000, 0, 0, 60000, 0, 0},
      {"under the least reserve", 0, 50, 0, 0, 50, 0, 0},
      {"a clock past zero", 0, -500, 0, 0, 60000, 0, 0},
      // The largest clock seen sizes the reserve, not the one left.
      {"peak below what is left", 0, 60000, 0, 0, 1000, 1, 5700},
  };
  for (const Case &c : cases) {
    GameCnt = c.game_cnt;
    MoveTime t = ClockMoveTime(c.left, c.inc, c.moves_to_go, c.peak);
    EXPECT_EQ(t.budget, c.budget) << c.name;
    EXPECT_EQ(t.limit_ms, c.limit) << c.name;
  }
  GameCnt = 0;
}

// A fixed time per move: whole seconds for the budget (at least one), the limit a
// tenth of a second short of the time, and of what the clock says is left.
TEST(ClockCore, FixedMoveTime) {
  struct Case {
    int64_t move, left;
    int32_t budget;
    int64_t limit;
  } cases[] = {
      {5000, -1, 5, 4900}, {30000, 3000, 30, 2900}, {2500, -1, 2, 2400},
      {500, -1, 1, 400},   {50, -1, 1, 0},          {30000, 0, 30, 0},
  };
  for (const Case &c : cases) {
    MoveTime t = FixedMoveTime(c.move, c.left);
    EXPECT_EQ(t.budget, c.budget) << c.move << " / " << c.left;
    EXPECT_EQ(t.limit_ms, c.limit) << c.move << " / " << c.left;
  }
}

// The moves left to the control, counted from the game's move number; sudden
// death and a fixed time spread as if thirty were left.
TEST(ClockCore, MovesToGoFollowTheGame) {
  struct Case {
    int16_t tcflag, tcmoves, game_cnt;
    int32_t expected;
  } cases[] = {{1, 40, 0, 40}, {1, 40, 78, 1}, {1, 40, 80, 40}, {1, 40, -2, 40},
               {2, 0, 50, 30}, {0, 1, 10, 30}, {1, 0, 10, 30}};
  for (const Case &c : cases) {
    TCflag = c.tcflag, TCmoves = c.tcmoves, GameCnt = c.game_cnt;
    EXPECT_EQ(ControlMovesToGo(), c.expected) << c.tcmoves << " at " << c.game_cnt;
  }
  TCflag = 0, TCmoves = 0, GameCnt = 0;
}

// The stop test at a poll of a search for our own move: at the limit at any
// depth once a legal root move has a searched score; a new iteration once a
// third of it (the move's share of a running clock) has gone.
TEST(ClockCore, HardLimitStopsTheSearch) {
  struct Case {
    const char *name;
    int16_t depth, front_score;
    int64_t earlier_poll; // ms into the move of a poll in this iteration, or -1
    int64_t used, limit;
    int16_t stops;
  } cases[] = {
      {"no iteration yet", 0, 35, -1, 5000, 1000, 0},
      {"first iteration, no move scored", 1, -19000, -1, 5000, 1000, 0},
      {"first iteration at the limit", 1, 35, -1, 1000, 1000, 1},
      {"first iteration under it", 1, 35, -1, 999, 1000, 0},
      {"new iteration past a third", 3, 35, -1, 334, 1000, 1},
      {"new iteration before a third", 3, 35, -1, 333, 1000, 0},
      {"iteration under way past a third", 3, 35, 10, 900, 1000, 0},
      {"iteration under way at the limit", 3, 35, 10, 1000, 1000, 1},
      {"no time at all", 2, 35, -1, 0, 0, 1},
  };
  for (const Case &c : cases) {
    TrPnt[1] = 0;
    Tree[0].score = c.front_score;
    Sdepth = c.depth;
    flag.timeout = 0;
    const int64_t start = 1000000;
    StartMoveTimer(start);
    if (c.earlier_poll >= 0) CheckMoveLimit(c.limit, start + c.earlier_poll);
    CheckMoveLimit(c.limit, start + c.used);
    EXPECT_EQ(flag.timeout, c.stops) << c.name;
  }
  EXPECT_EQ(StartMoveTimer(1000250), 250); // the time the last move took
  ForgetContinuedSearch();
  flag.timeout = 0;
}

// The UCI clocks' reserves: a fixed time keeps back 2 percent, 5 ms at most; a
// running clock's reserve is the usual one but never more than an eighth of what
// is left, so that a tenth of a second still leaves a limit to search in.
TEST(ClockCore, UciReservesShrinkWithTheTime) {
  const struct {
    int64_t move;
    int64_t reserve;
  } fixed[] = {{1000, 5}, {200, 4}, {50, 1}, {40, 0}, {0, 0}, {100000, 5}};
  for (const auto &c : fixed) EXPECT_EQ(FixedMoveReserveMs(c.move), c.reserve) << c.move;
  const struct {
    int64_t left, peak, reserve, limit; // the limit of ClockLimitMs in sudden death
  } clocks[] = {
      {60000, 60000, 3000, 5700}, {2000, 2000, 100, 190}, {100, 100, 12, 8},
      {100, 60000, 12, 8},        {0, 60000, 0, 0},       {-50, 1000, 0, 0},
  };
  for (const auto &c : clocks) {
    int64_t reserve = ShrinkingReserveMs(c.left, c.peak);
    EXPECT_EQ(reserve, c.reserve) << c.left << " of " << c.peak;
    EXPECT_EQ(ClockLimitMs(c.left, 0, 30, reserve), c.limit) << c.left << " of " << c.peak;
  }
}

// An interface's Limits for White to move: a fixed time keeps a few milliseconds
// (or, past a shorter clock, the clock's own reserve); a clock alone, even only the
// other side's, gives the clock's budget and limit, its reserve sized by the largest
// clock of the game; neither leaves the search without a limit.
TEST(ClockCore, SearchTimeFromLimits) {
  struct Case {
    const char *name;
    int64_t wtime, btime, movetime, peak;
    int32_t budget;
    int64_t limit;
    int16_t fixed;
    int64_t peak_after;
  } cases[] = {
      {"a second a move", -1, -1, 1000, 0, ENDLESS_SECONDS, 995, 1, 0},
      {"a fixed time past our clock", 2000, -1, 5000, 0, ENDLESS_SECONDS, 1900, 1, 0},
      {"only the other side's clock", -1, 60000, -1, 0, 1, 5700, 0, 60000},
      {"a clock below the game's largest", 2000, 2000, -1, 60000, 0, 175, 0, 60000},
      {"a short game's clock", 2000, 2000, -1, 0, 0, 190, 0, 2000},
      {"no time at all", -1, -1, -1, 0, ENDLESS_SECONDS, -1, 0, 0},
  };
  GameCnt = 0;
  for (const Case &c : cases) {
    Limits l;
    l.time[white] = c.wtime, l.time[black] = c.btime, l.movetime = c.movetime;
    int64_t peak = c.peak;
    SearchTime t = TimeFromLimits(l, white, &peak);
    EXPECT_EQ(t.budget, c.budget) << c.name;
    EXPECT_EQ(t.limit_ms, c.limit) << c.name;
    EXPECT_EQ(t.fixed, c.fixed) << c.name;
    EXPECT_EQ(peak, c.peak_after) << c.name;
  }
}

// go mate N: a mate found in N moves or fewer ends the search; a longer one, a
// score short of a mate, or no mate asked for does not.
TEST(ClockCore, MateLimit) {
  struct Case {
    int32_t mate;
    int16_t score; // 9999 less the plies to the mate
    bool reached;
  } cases[] = {
      {2, 9996, true}, {2, 9998, true},  {1, 9996, false},
      {1, 9998, true}, {5, 9000, false}, {0, 9998, false},
  };
  TreeNode node{};
  root = &node;
  for (const Case &c : cases) {
    TimeMan.limits.mate = c.mate;
    node.score = c.score;
    EXPECT_EQ(MateLimitReached(), c.reached) << "mate " << c.mate << ", score " << c.score;
  }
  TimeMan.limits = Limits{};
  root = nullptr;
}

// The stop tests of a fixed time (the limit alone, no share kept back) and of a
// ponder search that became ours (its time thought before counts towards the
// share, not towards the hard limit).
TEST(ClockCore, FixedAndPonderedLimits) {
  struct Case {
    const char *name;
    bool fixed;
    int64_t spent, used, limit;
    int16_t stops;
  } cases[] = {
      {"fixed, new iteration past a third", true, 0, 900, 1000, 0},
      {"fixed, at the limit", true, 0, 1000, 1000, 1},
      {"pondered past the share", false, 400, 0, 1000, 1},
      {"pondered, under the share", false, 200, 100, 1000, 0},
      {"pondered long: the first poll after the hit", false, 5000, 1, 1000, 1},
  };
  for (const Case &c : cases) {
    TrPnt[1] = 0;
    Tree[0].score = 35;
    Sdepth = 3;
    flag.timeout = 0;
    const int64_t start = 1000000;
    StartMoveTimer(start);
    if (c.fixed)
      CheckFixedMoveLimit(c.limit, start + c.used);
    else
      CheckMoveLimitAfter(c.limit, c.spent, start + c.used);
    EXPECT_EQ(flag.timeout, c.stops) << c.name;
  }
  ForgetContinuedSearch();
  flag.timeout = 0;
}

// One poll of the search's whole seconds: between two seconds it only moves the
// next poll on; a new second past the budget stops any iteration after the
// first; a restart takes the move's time and counts from now.
TEST(ClockCore, PollCountsWholeSeconds) {
  struct Case {
    const char *name;
    int32_t seconds, et0_before;
    int16_t iop, depth;
    bool counted;
    int32_t et, et0;
    int16_t timeout;
  } cases[] = {
      {"no new second", 3, 3, 0, 5, false, 3, 3, 0},
      {"a clock set back", -20, 0, 0, 5, false, 0, 0, 0},
      {"a new second", 4, 3, 0, 5, true, 4, 4, 0},
      {"past the budget", 11, 3, 0, 2, true, 11, 11, 1},
      {"past the budget, first iteration", 11, 3, 0, 1, true, 11, 11, 0},
      {"restart", 7, 7, 1, 0, true, 7, 0, 0},
      // A level chosen before the clock started leaves time0 at 0: the seconds
      // count from 1970, and their hundredths stop at the largest 32-bit count.
      {"a clock never started", 1800000000, 0, 0, 5, true, 1800000000, 1800000000, 1},
  };
  for (const Case &c : cases) {
    StartTestGame();
    TimeMan.ResponseTime = 10, TimeMan.ExtraTime = 0, ft = 0;
    Sdepth = c.depth;
    flag.timeout = 0;
    time0 = 500, et0 = c.et0_before;
    NodeCnt = 7000, ETnodes = 100;
    bool counted = PollSearchClock(2000, c.seconds, c.iop);
    EXPECT_EQ(counted, c.counted) << c.name;
    EXPECT_EQ(et, c.et) << c.name;
    EXPECT_EQ(et0, c.et0) << c.name;
    EXPECT_EQ(flag.timeout, c.timeout) << c.name;
    EXPECT_EQ(time0, c.iop == 1 ? 2000 : 500) << c.name;
    EXPECT_EQ(ETnodes, counted ? 7000 + variant->poll_interval : 100 + variant->poll_interval)
        << c.name;
    if (counted) {
      EXPECT_EQ(cputimer, std::min<int64_t>(int64_t{c.et} * 100, INT32_MAX)) << c.name;
      EXPECT_EQ(evrate, c.et > 0 ? 7000 / c.et : 0) << c.name;
    }
  }
  ForgetContinuedSearch();
  flag.timeout = 0;
}

// The seconds count on the monotonic clock from the count's own start, and on
// the wall clock from a time0 set anywhere else (a new game).
TEST(ClockCore, SecondsCountFromTheirStart) {
  MarkSecondsStart(50000, 700);
  EXPECT_EQ(time0, 700);
  EXPECT_EQ(MonotonicSeconds(50999, 701), 0); // the wall clock ticked, a second has not gone
  EXPECT_EQ(MonotonicSeconds(52000, 702), 2);
  time0 = 650;
  EXPECT_EQ(MonotonicSeconds(52000, 702), 52);
}

} // namespace
