// Time control under the interface's level, time and analyze commands, and the
// clock the search polls.
#include <cstdint>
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
  // A line that ends the search (any line while pondering; a command that changes
  // the game, or `?`, while we think on our own move) ends it at this poll rather
  // than at the end of an iteration that may run for many seconds more. The
  // search returns from every ply as soon as it sees the flag, before any pick
  // could clear it, and while the line waits each later poll sets it again.
  if (iop == 0 && is_input()) flag.timeout = 1;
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

// "level MOVES BASE INC": the base is minutes, or minutes:seconds as xboard
// writes a control that is not whole minutes (0:30, 2:30). Reads the numbers the
// line has into maxmoves, maxtime (the minutes) and inctime, and the base in
// seconds into *base_secs; 0 when not even the moves can be read.
static int ReadLevel(const char *line, int32_t *base_secs, int *with_seconds) {
  int32_t m, minutes, seconds, inc;
  int n = sscanf(line, "level %d %d:%d %d", &m, &minutes, &seconds, &inc);
  *with_seconds = n >= 3;
  if (n < 3) {
    n = sscanf(line, "level %d %d %d", &m, &minutes, &inc);
    seconds = 0;
    if (n >= 3) n++; // the increment is the fourth field in both forms
  }
  if (n < 1) return 0;
  maxmoves = m;
  if (n >= 2) maxtime = minutes;
  if (n >= 4) inctime = inc;
  int64_t total = static_cast<int64_t>(maxtime) * 60 + (*with_seconds ? seconds : 0);
  if (total > INT32_MAX) total = INT32_MAX;
  if (total < INT32_MIN) total = INT32_MIN;
  *base_secs = static_cast<int32_t>(total);
  return 1;
}

void LevelCommand(const char *line) {
  int32_t base_secs;
  int with_seconds;
  if (!ReadLevel(line, &base_secs, &with_seconds)) return;
  KeepLevelInRange();
  base_secs = Clamp(base_secs, 0, MAX_CLOCK_SECONDS);
  OperatorTime = 0;
  TCmoves = static_cast<int16_t>(maxmoves);
  // A fixed time a move reads the base number as seconds (level 1 30 0); written
  // with seconds, the base is their total.
  bool per_move = maxmoves != 0 && maxmoves < 2;
  TCminutes = per_move && with_seconds ? base_secs : maxtime;
  increment = static_cast<int16_t>(inctime);
  if (maxmoves == 0)
    TCflag = 2;
  else
    TCflag = maxmoves >= 2 ? 1 : 0;
  clock_cs = -1;
  st_fixed = 0;
  SetTimeControl();
  secs = TCflag ? base_secs : TCminutes;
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
