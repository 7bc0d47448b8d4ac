// Time control under the interface's level, time and analyze commands, and the
// clock the search polls.
#include <cstdint>
#include <cstdio>
#include <ctime>

#include "board.h"
#include "frontend.h"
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

// Fewer seconds than sixty are counted per minute of the control, a reserve for
// the interface's own overhead: 46 in the first forty moves, 56 afterwards.
static int32_t SecondsPerMinute() {
  return GameCnt > 79 ? 56 : 46;
}

// The hard limit on one move. The budget above is whole seconds with a floor of
// one, may grow tenfold after a fail-low and never stops the first iteration:
// near the end of a sudden-death clock that loses games on time. Whatever the
// budget says, a move is played before it uses more than a share of what is left
// on our clock (and of the increment that comes back), measured on a monotonic
// clock in milliseconds. The reserve is never spent: every move still costs the
// pipe, the interface and a few hundred nodes, so in sudden death it must last
// for all the moves that remain once the clock is down to it: on a busy machine
// the interface's own accounting adds tens of milliseconds to every move, and a
// game against a program that plays on to mate lasts a hundred moves and more.
// A twentieth of the largest clock of the control, from a tenth of a second to
// three seconds.
constexpr int64_t kReserveMs = 100, kMaxReserveMs = 3000;
static int64_t clock_peak_ms; // the largest clock seen since the level

// Our clock in milliseconds at the start of the move: what the last `time` said
// (or the level's base), less what our moves took since, plus the increments.
// -1 while neither a level with a clock nor a `time` command has set it.
static int64_t clock_ms = -1;
static int16_t clock_told;           // a `time` command came since our last move
static int64_t move_start_ms;        // when the timing of the move began
static int64_t last_move_ms;         // how long the move that just ended took
static int32_t fixed_seconds;        // seconds per move of a fixed-time level
static int32_t level_from_time = -1; // the Level the last `time` command left
static int16_t polled_depth;         // the iteration of the last poll
static int32_t move_mtg = 30;        // our moves to the end of the control, at the move's start

static int64_t NowMs() {
  timespec ts;
  clock_gettime(CLOCK_MONOTONIC, &ts);
  return static_cast<int64_t>(ts.tv_sec) * 1000 + ts.tv_nsec / 1000000;
}

// Where the search's whole seconds (et) count from, on the monotonic clock, and
// the time0 of that moment: a time0 set elsewhere (a new game) counts as before.
static int64_t seconds_start_ms;
static int32_t seconds_start_time0 = -1;

void RestartSecondsClock() {
  time0 = static_cast<int32_t>(time(nullptr));
  seconds_start_ms = NowMs();
  seconds_start_time0 = time0;
  et = et0 = 0;
}

// Moves of ours to play up to and including the one that completes the control,
// counted from the game's move number.
static int32_t MovesToGo() {
  if (TCflag != 1 || TCmoves < 1) return 30; // sudden death: spread as if 30 were left
  int32_t done = (GameCnt < 0 ? 0 : GameCnt / 2) % TCmoves;
  return TCmoves - done;
}

// The seconds of a fixed time per move: `time` overwrites Level with the whole
// minutes left, so the value a level or st command set is kept aside.
static int32_t SecondsPerMove() {
  int32_t n = Level == level_from_time ? fixed_seconds : Level;
  return n < 1 ? 1 : n; // the budget's own floor
}

static int64_t ReserveMs() {
  int64_t r = clock_peak_ms / 20;
  return r < kReserveMs ? kReserveMs : r > kMaxReserveMs ? kMaxReserveMs : r;
}

int64_t MoveLimitMs() {
  int64_t inc = static_cast<int64_t>(increment) * 1000;
  if (inc < 0) inc = 0;
  if (TCflag == 0) {
    int64_t n = static_cast<int64_t>(SecondsPerMove()) * 1000;
    if (clock_told && clock_ms >= 0 && clock_ms < n) n = clock_ms;
    return n > kReserveMs ? n - kReserveMs : 0;
  }
  int64_t left =
      clock_ms >= 0 ? clock_ms : static_cast<int64_t>(TimeControl.clock[computer]) * 1000;
  int64_t reserve = ReserveMs();
  int64_t usable = left > reserve ? left - reserve : 0;
  int64_t limit = 3 * usable / (move_mtg > 6 ? move_mtg : 6) + inc * 3 / 4;
  return limit < usable ? limit : usable;
}

// Called at every poll of our own search. The first iteration may be stopped
// too, once a legal root move has a searched score (an unsearched one still
// carries its ordering score, below -9000). The limit is three times the move's
// share of the clock, room for an iteration that is under way to finish; a new
// one is not started once the share itself has gone, so that the moves spend
// about their share on average and the clock lasts to the end of a long game.
static void CheckMoveLimit() {
  if (pondering || analyze_mode || Sdepth < 1) return;
  if (Sdepth == 1 && Tree[TrPnt[1]].score <= -9000) return;
  int64_t used = NowMs() - move_start_ms, limit = MoveLimitMs();
  bool new_iteration = Sdepth != polled_depth;
  polled_depth = Sdepth;
  if (used >= limit || (new_iteration && Sdepth > 1 && 3 * used >= limit)) flag.timeout = 1;
}

// After our move: the clock loses what the move took and gains the increment,
// and a completed moves-in-minutes control brings the base time again.
void ChargeMoveClock() {
  if (clock_ms < 0) return;
  clock_ms -= last_move_ms;
  if (clock_ms < 0) clock_ms = 0;
  if (increment > 0) clock_ms += static_cast<int64_t>(increment) * 1000;
  if (TCflag == 1 && move_mtg == 1) clock_ms += static_cast<int64_t>(secs) * 1000;
  clock_told = 0;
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
  if (iop == 0) CheckMoveLimit();
  int64_t now_ms = NowMs();
  if (iop == 1) {
    last_move_ms = now_ms - move_start_ms;
    move_start_ms = now_ms;
    polled_depth = 0;
    // The search plays its trial moves on the game record: count from here.
    move_mtg = MovesToGo();
  }
  int32_t now = static_cast<int32_t>(time(nullptr));
  // The seconds are counted on the monotonic clock from the clock's start: the
  // wall clock's whole seconds count one as soon as the next second ticks, so a
  // move begun just before a tick stopped after its first iteration.
  et = time0 == seconds_start_time0 ? static_cast<int32_t>((now_ms - seconds_start_ms) / 1000)
                                     : now - time0;
  if (et < 0) et = 0;
  ETnodes += variant->poll_interval;
  if (et <= et0 && iop != 1) return;
  if (et > ResponseTime + ExtraTime && Sdepth > 1) flag.timeout = 1;
  et0 = et;
  if (iop == 1) {
    time0 = now;
    seconds_start_ms = now_ms;
    seconds_start_time0 = now;
    et0 = 0;
  }
  cputimer = et * 100;
  evrate = et + ft > 0 ? NodeCnt / (et + ft) : 0;
  ETnodes = NodeCnt + variant->poll_interval;
}

// A level starts our clock at its base; a fixed time per move keeps its seconds.
static void StartMoveClock() {
  clock_ms = TCflag ? static_cast<int64_t>(secs) * 1000 : -1;
  clock_peak_ms = clock_ms > 0 ? clock_ms : 0;
  clock_told = 0;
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
  StartMoveClock();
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
  if (TCflag == 0 && Level != level_from_time) fixed_seconds = Level;
  SetTimeControl();
  if (TCflag == 0) level_from_time = Level;
  clock_ms = maxtime > 0 ? static_cast<int64_t>(maxtime) * 10 : 0;
  if (clock_ms > clock_peak_ms) clock_peak_ms = clock_ms;
  clock_told = 1;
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
  StartMoveClock();
}

void AnalyzeTimeControl() {
  TCminutes = 1000000;
  clock_cs = -1;
  st_fixed = 0;
  SetTimeControl();
}
