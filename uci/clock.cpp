// The time of one search under the go command's numbers, and the clock the search
// polls. The budget and the hard limit come from the time manager, as morvane-proto
// gets them for its level and time commands.
#include <cstdint>
#include <cstdio>

#include "board.h"
#include "timeman.h"
#include "frontend.h"
#include "numbers.h"
#include "search.h"
#include "uci.h"
#include "variant.h"

int16_t searching_until_told, stop_requested;

static GoLimits limits;       // the numbers of the last go
static int16_t pondering_now; // go ponder, no ponderhit yet
static int64_t go_ms;         // when the go command came
static int64_t limit_ms = -1; // the hard limit on the search, -1 for none
static int16_t fixed_time;    // the limit is a fixed time a move (movetime)
static int64_t pondered_ms;   // thought before ponderhit on this move
static int64_t clock_peak_ms; // the largest clock of ours seen in this game

int64_t SearchMs() {
  return MonotonicMs() - go_ms;
}

// The search's time starts now: its whole seconds and the hard limit's timer.
static void RestartClock() {
  StartMoveTimer(MonotonicMs());
  RestartSecondsClock();
}

// With debug on, the interface's log shows what the search was given.
static void Explain() {
  if (!options.debug) return;
  char text[96];
  if (fixed_time)
    snprintf(text, sizeof text, "a fixed time, played within %lld ms",
             static_cast<long long>(limit_ms));
  else
    snprintf(text, sizeof text, "aiming at %d s, played within %lld ms", static_cast<int>(Level),
             static_cast<long long>(limit_ms));
  InfoString(limit_ms < 0 ? "searching until told or until its depth or nodes" : text);
}

// Sets the budget and the hard limit from the go command's numbers.
static void ApplyLimits() {
  SearchTime t = TimeFromLimits(limits, computer, &clock_peak_ms);
  limit_ms = t.limit_ms;
  fixed_time = t.fixed;
  AimAtLevel(t.budget);
  Explain();
}

void StartThinking(const GoLimits &go) {
  limits = go;
  stop_requested = 0;
  MaxSearchDepth = go.depth > 0 ? static_cast<int16_t>(Clamp(go.depth, 1, variant->MaxSearchDepth))
                                : variant->MaxSearchDepth;
  bool timed = go.movetime >= 0 || go.time[white] >= 0 || go.time[black] >= 0;
  bool bounded = timed || go.depth > 0 || go.nodes > 0 || go.mate > 0;
  pondering_now = go.ponder;
  pondered_ms = 0;
  searching_until_told = go.ponder || go.infinite || !bounded;
  RestartClock();
  go_ms = MonotonicMs();
  if (searching_until_told) {
    limit_ms = -1;
    AimAtLevel(ENDLESS_SECONDS);
    Explain();
  } else {
    ApplyLimits();
  }
}

// The search goes on where pondering has brought it. Our clock runs from now, so
// the hard limit counts from here; the time already thought counts towards the
// move's share, and a long ponder may leave nothing more to think.
void PonderHit() {
  if (!pondering_now) return;
  pondering_now = 0;
  searching_until_told = limits.infinite;
  int64_t now = MonotonicMs();
  pondered_ms = now - go_ms;
  StartMoveTimer(now);
  if (!searching_until_told) ApplyLimits();
}

// A mate in the moves go mate allows, found for the side on move, ends the search.
static bool MateFound() {
  if (limits.mate <= 0 || root == nullptr || root->score <= 9000) return false;
  int plies = 9999 - root->score;
  return (plies + 1) / 2 <= limits.mate;
}

// At every poll of a search with limits: the hard limit, and the node count as a
// limit of no time at all (the move is played as soon as one may be).
static void CheckLimits(int64_t now_ms) {
  if (searching_until_told) return;
  if (limits.nodes > 0 && NodeCnt >= limits.nodes) CheckMoveLimit(0, now_ms);
  if (limit_ms < 0) return;
  if (fixed_time)
    CheckFixedMoveLimit(limit_ms, now_ms);
  else
    CheckMoveLimitAfter(limit_ms, pondered_ms, now_ms);
}

void SetTimeControl() {
  ft = 0;
  et = 0;
  ElapsedTime(timing_restart);
}

void ElapsedTime(int16_t iop) {
  int64_t now_ms = MonotonicMs();
  if (iop == timing_check) {
    PollWhileThinking();
    CheckLimits(now_ms);
  }
  int32_t now = WallSeconds();
  if (PollSearchClock(now, MonotonicSeconds(now_ms, now), iop) && iop == timing_restart)
    MarkSecondsStart(now_ms, now);
}

// After every iteration: a stop, or the mate go mate asked for.
int is_input() {
  PollWhileThinking();
  return stop_requested || (!searching_until_told && MateFound());
}

// Every search ends with a bestmove: the interface waits for one.
int SearchAbandoned() {
  return 0;
}

void NewClockGame() {
  clock_peak_ms = 0;
}
