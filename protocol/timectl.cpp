// Time control under the interface's level, time and analyze commands, and the
// clock the search polls.
#include <cstdio>
#include <ctime>

#include "board.h"
#include "frontend.h"
#include "numbers.h"
#include "search.h"
#include "uxdsp.h"
#include "variant.h"

int32_t maxmoves, maxtime, inctime;
int32_t increment, secs;

// The engine's remaining time in centiseconds as the last `time` command gave it,
// or -1 when the clocks come from a level in minutes.
static int32_t clock_cs = -1;

// Set by `st`: the seconds per move are the interface's and stay as they are when
// it reports the clock (which under `st` says nothing about the next move).
static int16_t st_fixed;

// The longest time per move `st` takes, in seconds: the analysis bound.
constexpr double ST_MAX_SECONDS = 1000000;

// Fewer seconds than sixty are counted per minute of the control, a reserve for
// the interface's own overhead: 46 in the first forty moves, 56 afterwards.
static int32_t SecondsPerMinute() {
  return GameCnt > 79 ? 56 : 46;
}

void SetTimeControl() {
  if (TCflag) {
    int32_t clk =
        clock_cs >= 0
            ? static_cast<int32_t>(static_cast<int64_t>(clock_cs) * SecondsPerMinute() / 6000)
            : TCminutes * SecondsPerMinute();
    for (int side = white; side <= black; side++) {
      TimeControl.moves[side] = static_cast<int16_t>(TCmoves + 5);
      TimeControl.clock[side] = clk;
    }
  } else {
    for (int side = white; side <= black; side++) {
      TimeControl.moves[side] = 0;
      TimeControl.clock[side] = 0;
    }
    Level = TCminutes;
  }
  ft = 0;
  et = 0;
  ElapsedTime(1);
}

void ElapsedTime(int16_t iop) {
  // Thinking on the opponent's time, the engine's own clock starts with the
  // opponent's move: a waiting line ends the search at this poll instead of at
  // the end of an iteration that may run for many seconds more. The search
  // returns from every ply as soon as it sees the flag, before any pick could
  // clear it, and while the line waits each later poll sets it again.
  if (pondering && iop == 0 && is_input()) flag.timeout = 1;
  int32_t now = static_cast<int32_t>(time(nullptr));
  et = now - time0;
  if (et < 0) et = 0;
  ETnodes += variant->poll_interval;
  if (et <= et0 && iop != 1) return;
  if (et > ResponseTime + ExtraTime && Sdepth > 1) flag.timeout = 1;
  et0 = et;
  if (iop == 1) {
    time0 = now;
    et0 = 0;
  }
  cputimer = et * 100;
  evrate = et + ft > 0 ? NodeCnt / (et + ft) : 0;
  ETnodes = NodeCnt + variant->poll_interval;
}

// Whatever the interface sends, the clocks count no more than they can hold.
static void KeepLevelInRange() {
  maxmoves = Clamp(maxmoves, 0, MAX_CONTROL_MOVES);
  maxtime = Clamp(maxtime, 0, MAX_CLOCK_MINUTES);
  inctime = Clamp(inctime, 0, MAX_INCREMENT);
}

void LevelCommand(const char *line) {
  if (sscanf(line, "level %d %d %d", &maxmoves, &maxtime, &inctime) < 1) return;
  KeepLevelInRange();
  OperatorTime = 0;
  TCmoves = static_cast<int16_t>(maxmoves);
  TCminutes = maxtime;
  increment = static_cast<int16_t>(inctime);
  if (maxmoves == 0)
    TCflag = 2;
  else
    TCflag = maxmoves >= 2 ? 1 : 0;
  clock_cs = -1;
  st_fixed = 0;
  SetTimeControl();
  secs = TCflag ? TCminutes * 60 : TCminutes;
  if (maxmoves == 0 && maxtime == 9999 && inctime == 9999)
    puts("time control = infinite [wb analysis mode]");
  else
    printf("time control = %d moves in %d secs %d increment\n", TCmoves, secs,
           static_cast<int16_t>(inctime));
}

// The interface reports our remaining time in centiseconds. The whole minutes
// left become the control's base (a fixed time per move when no moves-in-minutes
// control is set); the clocks keep the reserve per minute at one-second precision.
void TimeCommand(const char *line) {
  if (sscanf(line, "time %d", &maxtime) < 1) return;
  maxtime = Clamp(maxtime, 0, INT32_MAX); // a clock past zero has nothing left
  if (!st_fixed) TCminutes = maxtime / 6000;
  clock_cs = maxtime;
  SetTimeControl();
}

// `st N`: N seconds for every move, the state that `level 1 N 0` gives. The clock
// counts whole seconds, so less than one second counts as one and a fraction above
// it is dropped.
void StCommand(const char *line) {
  double seconds;
  if (sscanf(line, "st %lf", &seconds) < 1 || !(seconds >= 0)) return;
  if (seconds < 1) seconds = 1;
  if (seconds > ST_MAX_SECONDS) seconds = ST_MAX_SECONDS;
  maxmoves = 1;
  maxtime = static_cast<int32_t>(seconds);
  inctime = 0;
  OperatorTime = 0;
  TCmoves = 1;
  TCminutes = maxtime;
  increment = 0;
  TCflag = 0;
  clock_cs = -1;
  st_fixed = 1;
  SetTimeControl();
  secs = TCminutes;
}

void AnalyzeTimeControl() {
  TCminutes = 1000000;
  clock_cs = -1;
  st_fixed = 0;
  SetTimeControl();
}
