// The time of one search under the go command's numbers, and the clock the search
// polls.
#include <cstdint>
#include <ctime>

#include "board.h"
#include "frontend.h"
#include "moves.h"
#include "numbers.h"
#include "search.h"
#include "uci.h"
#include "variant.h"

int16_t searching_until_told, stop_requested;

static GoLimits limits;          // the numbers of the last go
static int16_t pondering_now;    // go ponder, no ponderhit yet
static int64_t go_ms;            // when the go command came
static int64_t move_start_ms;    // when the search's time began (go or ponderhit)
static int64_t limit_ms = -1;    // the hard limit on the search, -1 for none
static int64_t seconds_start_ms; // where the whole seconds of et count from
static int16_t polled_depth;     // the iteration of the last poll
static int64_t clock_peak_ms;    // the largest clock of ours seen in this game

// A search without end (infinite, ponder) runs with this many seconds a move.
constexpr int32_t ENDLESS_SECONDS = 1000000;
// The reserve kept on the clock: a twentieth of the largest clock of the game,
// from a tenth of a second to three seconds; it pays the pipe and the interface
// for every move of a long game.
constexpr int64_t kReserveMs = 100, kMaxReserveMs = 3000;

static int64_t NowMs() {
  timespec ts;
  clock_gettime(CLOCK_MONOTONIC, &ts);
  return static_cast<int64_t>(ts.tv_sec) * 1000 + ts.tv_nsec / 1000000;
}

int64_t SearchMs() {
  return NowMs() - go_ms;
}

static void RestartClock() {
  move_start_ms = seconds_start_ms = NowMs();
  time0 = static_cast<int32_t>(time(nullptr));
  et = et0 = 0;
  polled_depth = 0;
}

// The engine's budget reads a moves-in-minutes or sudden-death clock in seconds,
// counting fewer than sixty to the minute (46 in the first forty moves, 56 after):
// the reserve the protocol program keeps for its interface.
static void EngineClock(int64_t ms) {
  int32_t per_minute = GameCnt > 79 ? 56 : 46;
  int64_t s = ms * per_minute / 60000;
  int32_t clock = Clamp(s, 0, MAX_CLOCK_SECONDS);
  TCmoves = static_cast<int16_t>(Clamp(limits.movestogo, 0, MAX_CONTROL_MOVES));
  TCflag = limits.movestogo > 0 ? 1 : 2;
  OperatorTime = 0;
  for (int side = white; side <= black; side++) {
    TimeControl.clock[side] = clock;
    TimeControl.moves[side] = static_cast<int16_t>(TCmoves + 5);
  }
}

static void FixedSeconds(int32_t seconds) {
  TCflag = 0;
  Level = seconds < 1 ? 1 : seconds;
  for (int side = white; side <= black; side++)
    TimeControl.clock[side] = TimeControl.moves[side] = 0;
}

// The hard limit a clock allows: a share of what is left after the reserve, over
// the moves to the control (as if thirty were left in sudden death, at most half
// of it for the last moves before a control), plus most of the increment.
static int64_t ClockLimit(int64_t ms, int64_t inc_ms) {
  if (ms > clock_peak_ms) clock_peak_ms = ms;
  int64_t reserve = clock_peak_ms / 20;
  reserve = reserve < kReserveMs ? kReserveMs : reserve > kMaxReserveMs ? kMaxReserveMs : reserve;
  int64_t usable = ms > reserve ? ms - reserve : 0;
  int64_t mtg = limits.movestogo > 0 ? limits.movestogo : 30;
  int64_t limit = 3 * usable / (mtg > 6 ? mtg : 6) + (inc_ms > 0 ? inc_ms * 3 / 4 : 0);
  return limit < usable ? limit : usable;
}

// Sets the engine's budget and the hard limit from the go command's numbers.
static void ApplyLimits() {
  int64_t ms = computer == white ? limits.wtime : limits.btime;
  int64_t inc = computer == white ? limits.winc : limits.binc;
  // An interface that gives only the other side's clock means it for both: a
  // search without any limit would never end.
  if (ms < 0) ms = computer == white ? limits.btime : limits.wtime;
  if (inc < 0) inc = computer == white ? limits.binc : limits.winc;
  limit_ms = -1;
  if (limits.movetime >= 0) {
    // A second or more keeps a tenth of a second for the answer to arrive.
    int64_t t = limits.movetime;
    limit_ms = t >= 1000 ? t - kReserveMs : t * 9 / 10;
    FixedSeconds(static_cast<int32_t>(Clamp(t / 1000, 1, ENDLESS_SECONDS)));
  } else if (ms >= 0) {
    limit_ms = ClockLimit(ms, inc);
    EngineClock(ms);
  } else {
    FixedSeconds(ENDLESS_SECONDS); // depth or nodes alone: the search ends by itself
  }
}

void StartThinking(const GoLimits &go) {
  limits = go;
  stop_requested = 0;
  MaxSearchDepth = go.depth > 0 ? static_cast<int16_t>(Clamp(go.depth, 1, variant->MaxSearchDepth))
                                : variant->MaxSearchDepth;
  bool timed = go.movetime >= 0 || go.wtime >= 0 || go.btime >= 0;
  bool bounded = timed || go.depth > 0 || go.nodes > 0;
  pondering_now = go.ponder;
  searching_until_told = go.ponder || go.infinite || !bounded;
  RestartClock();
  go_ms = move_start_ms;
  if (searching_until_told) {
    limit_ms = -1;
    FixedSeconds(ENDLESS_SECONDS);
  } else {
    ApplyLimits();
  }
}

void PonderHit() {
  if (!pondering_now) return;
  pondering_now = 0;
  searching_until_told = limits.infinite;
  RestartClock();
  if (!searching_until_told) ApplyLimits();
}

// Called at every poll. The first iteration may be stopped too, once a legal root
// move has a searched score (an unsearched one still carries its ordering score,
// below -9000). The limit is three times the move's share, room for an iteration
// under way to finish; a new one is not started once the share itself has gone.
static void CheckLimits() {
  if (searching_until_told || Sdepth < 1) return;
  if (Sdepth == 1 && Tree[TrPnt[1]].score <= -9000) return;
  if (limits.nodes > 0 && NodeCnt >= limits.nodes) flag.timeout = 1;
  if (limit_ms < 0) return;
  int64_t used = NowMs() - move_start_ms;
  bool new_iteration = Sdepth != polled_depth;
  polled_depth = Sdepth;
  if (used >= limit_ms || (new_iteration && Sdepth > 1 && 3 * used >= limit_ms)) flag.timeout = 1;
}

void SetTimeControl() {
  ft = 0;
  et = 0;
  ElapsedTime(timing_restart);
}

void ElapsedTime(int16_t iop) {
  if (iop == timing_check) {
    PollWhileThinking();
    CheckLimits();
  }
  int64_t now_ms = NowMs();
  et = static_cast<int32_t>((now_ms - seconds_start_ms) / 1000);
  if (et < 0) et = 0;
  ETnodes += variant->poll_interval;
  if (et <= et0 && iop != timing_restart) return;
  if (et > ResponseTime + ExtraTime && Sdepth > 1 && !searching_until_told) flag.timeout = 1;
  et0 = et;
  if (iop == timing_restart) {
    time0 = static_cast<int32_t>(time(nullptr));
    seconds_start_ms = now_ms;
    et0 = 0;
  }
  cputimer = et * 100;
  evrate = et > 0 ? NodeCnt / et : 0;
  ETnodes = NodeCnt + variant->poll_interval;
}

int is_input() {
  PollWhileThinking();
  return stop_requested;
}

// Every search ends with a bestmove: the interface waits for one.
int SearchAbandoned() {
  return 0;
}

void NewClockGame() {
  clock_peak_ms = 0;
}
