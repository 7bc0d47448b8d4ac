// The time of one search under the go command's numbers, and the clock the search
// polls. The budget and the hard limit come from the time manager, as morvane-proto
// gets them for its level and time commands.
#include <cstdint>
#include <cstdio>

#include "board.h"
#include "timeman.h"
#include "numbers.h"
#include "search.h"
#include "uci.h"
#include "variant.h"

int16_t searching_until_told, stop_requested;

// The numbers of the last go, the budget and the hard limit are the time manager's.
static int16_t pondering_now; // go ponder, no ponderhit yet
static int64_t go_ms;         // when the go command came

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
  const int64_t limit_ms = TimeMan.search.limit_ms;
  char text[96];
  if (TimeMan.search.fixed)
    snprintf(text, sizeof text, "a fixed time, played within %lld ms",
             static_cast<long long>(limit_ms));
  else
    snprintf(text, sizeof text, "aiming at %d s, played within %lld ms", static_cast<int>(Level),
             static_cast<long long>(limit_ms));
  InfoString(limit_ms < 0 ? "searching until told or until its depth or nodes" : text);
}

// Sets the budget and the hard limit from the go command's numbers.
static void ApplyLimits() {
  AimAtLimits(computer);
  Explain();
}

void StartThinking(const GoLimits &go) {
  TimeMan.limits = go;
  stop_requested = 0;
  MaxSearchDepth = go.depth > 0 ? static_cast<int16_t>(Clamp(go.depth, 1, variant->MaxSearchDepth))
                                : variant->MaxSearchDepth;
  bool timed = go.movetime >= 0 || go.time[white] >= 0 || go.time[black] >= 0;
  bool bounded = timed || go.depth > 0 || go.nodes > 0 || go.mate > 0;
  pondering_now = go.ponder;
  TimeMan.pondered_ms = 0;
  searching_until_told = go.ponder || go.infinite || !bounded;
  RestartClock();
  go_ms = MonotonicMs();
  if (searching_until_told) {
    AimAtNoLimit();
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
  searching_until_told = TimeMan.limits.infinite;
  int64_t now = MonotonicMs();
  TimeMan.pondered_ms = now - go_ms;
  StartMoveTimer(now);
  if (!searching_until_told) ApplyLimits();
}

// At every poll of a search with limits: the hard limit and the node count.
static void CheckLimits(int64_t now_ms) {
  if (!searching_until_told) CheckLimitsAt(now_ms);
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
  return stop_requested || (!searching_until_told && MateLimitReached());
}

void NewClockGame() {
  TimeMan.peak_ms = 0;
}
