// Time control under the interface's level, time and analyze commands, and the
// clock the search polls.
#include <cstdint>
#include <cstdio>

#include "board.h"
#include "timeman.h"
#include "engine.h"
#include "moves.h"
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

// Our clock in milliseconds (what the last `time` said, or the level's base, less
// what our moves took since, plus the increments) is the time manager's.
static int32_t fixed_seconds;        // seconds per move of a fixed-time level
static int32_t level_from_time = -1; // the Level the last `time` command left

// The seconds of a fixed time per move: `time` overwrites Level with the whole
// minutes left, so the value a level or st command set is kept aside.
static int32_t SecondsPerMove() {
  int32_t n = Level == level_from_time ? fixed_seconds : Level;
  return n < 1 ? 1 : n; // the budget's own floor
}

// The hard limit on one move, from our clock in milliseconds or the fixed time.
int64_t MoveLimitMs() {
  return InterfaceLimitMs(static_cast<int64_t>(SecondsPerMove()) * 1000,
                          static_cast<int64_t>(increment) * 1000, computer);
}

// After our move: the clock loses what the move took and gains the increment,
// and a completed moves-in-minutes control brings the base time again.
void ChargeMoveClock() {
  ChargeInterfaceClock(static_cast<int64_t>(increment) * 1000, static_cast<int64_t>(secs) * 1000);
}

void SetTimeControl() {
  StartInterfaceControl(clock_cs);
  ft = 0;
  et = 0;
  ElapsedTime(timing_restart);
}

void ElapsedTime(int16_t iop) {
  // A line that ends the search (any line while pondering; a command that changes
  // the game, or `?`, while we think on our own move) ends it at this poll rather
  // than at the end of an iteration that may run for many seconds more. The
  // search returns from every ply as soon as it sees the flag, before any pick
  // could clear it, and while the line waits each later poll sets it again.
  if (iop == timing_check && is_input()) flag.timeout = 1;
  int64_t now_ms = MonotonicMs();
  if (iop == timing_check && !pondering && !analyze_mode) CheckMoveLimit(MoveLimitMs(), now_ms);
  if (iop == timing_restart) StartInterfaceMove(now_ms);
  int32_t now = WallSeconds();
  if (PollSearchClock(now, MonotonicSeconds(now_ms, now), iop) && iop == timing_restart)
    MarkSecondsStart(now_ms, now);
}

// A level starts our clock at its base; a fixed time per move keeps its seconds.
static void StartMoveClock() {
  StartInterfaceClock(TCflag ? static_cast<int64_t>(secs) * 1000 : -1);
  if (TCflag == 0) fixed_seconds = Level;
  level_from_time = -1;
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

// The level's numbers as a time control: no moves is the whole game in the base
// time, one move a fixed time a move (the base number read as seconds, level 1 30
// 0; written with seconds, the base is their total), more a moves-in-minutes
// control. No time is kept back: the interface counts its own.
static ControlTerms LevelTerms(int32_t base_secs, int with_seconds) {
  ControlTerms t = ControlInForce();
  t.operator_time = 0;
  t.moves = static_cast<int16_t>(maxmoves);
  bool per_move = maxmoves != 0 && maxmoves < 2;
  t.minutes = per_move && with_seconds ? base_secs : maxtime;
  t.kind = maxmoves == 0 ? 2 : maxmoves >= 2 ? 1 : 0;
  return t;
}

void LevelCommand(const char *line) {
  int32_t base_secs;
  int with_seconds;
  if (!ReadLevel(line, &base_secs, &with_seconds)) return;
  KeepLevelInRange();
  base_secs = Clamp(base_secs, 0, MAX_CLOCK_SECONDS);
  SetControl(LevelTerms(base_secs, with_seconds));
  increment = static_cast<int16_t>(inctime);
  clock_cs = -1;
  st_fixed = 0;
  SetTimeControl();
  secs = TCflag ? base_secs : TCminutes;
  StartMoveClock();
  if (maxmoves == 0 && maxtime == 9999 && inctime == 9999)
    puts("time control = infinite [wb analysis mode]");
  else
    printf("time control = %d moves in %d secs %d increment\n", TCmoves, secs,
           static_cast<int16_t>(inctime));
}

// The control in force with its base changed to `minutes`.
static ControlTerms MinutesLeft(int32_t minutes) {
  ControlTerms t = ControlInForce();
  t.minutes = minutes;
  return t;
}

// The interface reports our remaining time in centiseconds. The whole minutes
// left become the control's base (a fixed time per move when no moves-in-minutes
// control is set); the clocks keep the reserve per minute at one-second precision.
void TimeCommand(const char *line) {
  if (sscanf(line, "time %d", &maxtime) < 1) return;
  maxtime = Clamp(maxtime, 0, INT32_MAX); // a clock past zero has nothing left
  if (!st_fixed) SetControl(MinutesLeft(maxtime / 6000));
  clock_cs = maxtime;
  if (TCflag == 0 && Level != level_from_time) fixed_seconds = Level;
  SetTimeControl();
  if (TCflag == 0) level_from_time = Level;
  TellInterfaceClock(static_cast<int64_t>(maxtime) * 10);
}

// `seconds` for every move: one move a control, none kept back.
static ControlTerms FixedSeconds(int32_t seconds) {
  ControlTerms t = ControlInForce();
  t.kind = 0;
  t.moves = 1;
  t.minutes = seconds;
  t.operator_time = 0;
  return t;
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
  SetControl(FixedSeconds(maxtime));
  increment = 0;
  clock_cs = -1;
  st_fixed = 1;
  SetTimeControl();
  secs = TCminutes;
  StartMoveClock();
}

void AnalyzeTimeControl() {
  SetControl(MinutesLeft(1000000));
  clock_cs = -1;
  st_fixed = 0;
  SetTimeControl();
}

namespace {

// Everything the interface's level, st and time commands left, kept while an
// analysis runs under its own unlimited control.
struct ControlState {
  TimeControlState clocks;
  ControlTerms terms;
  int16_t st;
  int32_t moves, time, inc, increment, secs, cs, fixed, from_time;
  InterfaceClock clock;
};

ControlState kept_control;
bool control_kept;

} // namespace

void KeepTimeControl() {
  if (control_kept) return;
  kept_control = {TimeControl, ControlInForce(), st_fixed,        maxmoves,
                  maxtime,     inctime,          increment,       secs,
                  clock_cs,    fixed_seconds,    level_from_time, TimeMan.clock};
  control_kept = true;
}

void RestoreTimeControl() {
  if (!control_kept) return;
  const ControlState &k = kept_control;
  SetControlClocks(k.clocks);
  SetControl(k.terms);
  st_fixed = k.st;
  maxmoves = k.moves, maxtime = k.time, inctime = k.inc, increment = k.increment, secs = k.secs;
  clock_cs = k.cs, fixed_seconds = k.fixed, level_from_time = k.from_time;
  TimeMan.clock = k.clock;
  control_kept = false;
  ElapsedTime(timing_restart);
}
