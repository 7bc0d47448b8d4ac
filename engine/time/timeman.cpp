// The time manager shared by every front end: the search's seconds, the budgets a
// clock gives a move, the extra time, the hard limit on it and the charging of the
// clocks. The front ends only read the time they trust, poll their input and show
// the clocks.
#include "timeman.h"

#include <algorithm>
#include <climits>
#include <ctime>

#include "board.h"
#include "engine.h"
#include "helpersearch.h"
#include "moves.h"
#include "search.h"
#include "variant.h"

TimeManagement TimeMan;

int64_t MonotonicMs() {
  timespec ts;
  clock_gettime(CLOCK_MONOTONIC, &ts);
  return static_cast<int64_t>(ts.tv_sec) * 1000 + ts.tv_nsec / 1000000;
}

int32_t WallSeconds() {
  return static_cast<int32_t>(time(nullptr));
}

// Between two whole seconds a poll only schedules the next one. The budget test
// compares whole seconds and never stops the first iteration.
bool PollSearchClock(int32_t now, int32_t seconds, int16_t iop) {
  et = seconds < 0 ? 0 : seconds;
  if (et <= et0 && iop != timing_restart) {
    ETnodes += variant->poll_interval;
    return false;
  }
  if (et > TimeMan.ResponseTime + TimeMan.ExtraTime && Sdepth > 1) flag.timeout = 1;
  et0 = et;
  if (iop == timing_restart) {
    time0 = now;
    et0 = 0;
  }
  // Before a clock has been started time0 is 0, and et counts from 1970: the
  // hundredths would not fit 32 bits.
  cputimer = static_cast<int32_t>(std::min<int64_t>(int64_t{et} * 100, INT32_MAX));
  evrate = et + ft > 0 ? NodeCnt / (et + ft) : 0;
  ETnodes = NodeCnt + variant->poll_interval;
  return true;
}

// Where the whole seconds count from on the monotonic clock, and the time0 of
// that moment: the wall clock's seconds count one as soon as the next second
// ticks, so a move begun just before a tick would stop after its first
// iteration. A time0 set elsewhere (a new game) counts on the wall clock.
int32_t MonotonicSeconds(int64_t now_ms, int32_t now) {
  if (time0 != TimeMan.seconds_start_time0) return now - time0;
  return static_cast<int32_t>((now_ms - TimeMan.seconds_start_ms) / 1000);
}

void MarkSecondsStart(int64_t now_ms, int32_t now) {
  time0 = now;
  TimeMan.seconds_start_ms = now_ms;
  TimeMan.seconds_start_time0 = now;
}

void RestartSecondsClock() {
  MarkSecondsStart(MonotonicMs(), WallSeconds());
  et = et0 = 0;
}

// In 64 bits: a loaded game may carry any clock and move count, and the lowest
// clock divided by -1 would trap; a count of -3 would divide by zero.
int32_t ShareOfClock(int32_t clock, int32_t moves, int32_t control_moves, int32_t operator_time) {
  int64_t m = moves, divisor = m + 3;
  int64_t r = clock / (divisor ? divisor : 1) - operator_time;
  return static_cast<int32_t>(r + m * r / (2 * static_cast<int64_t>(control_moves) + 1));
}

int32_t SuddenDeathShare(int32_t clock, int32_t operator_time) {
  return clock / 30 - operator_time;
}

int32_t MoveBudget(int16_t side, int16_t iop) {
  if (iop == select_ponder) return 99999; // pondering lasts until input arrives
  if (TCflag == 0) return Level;
  if (TimeControl.clock[side] <= 0 && variant->spent_clock_budget)
    return variant->spent_clock_budget(side);
  // A counter three past the control's end leaves no share of the clock.
  if (TimeControl.moves[side] == -3) return 0;
  return ShareOfClock(TimeControl.clock[side], TimeControl.moves[side], TCmoves, OperatorTime);
}

// White's clock is read whichever side is to move.
int32_t ProtocolBudget() {
  if (TCflag == 0) return Level;
  if (TCflag == 1)
    return ShareOfClock(TimeControl.clock[white], TimeControl.moves[white], TCmoves, OperatorTime);
  return SuddenDeathShare(TimeControl.clock[white], OperatorTime);
}

// Once the clock has run out the formula's budget is below a second and the move
// would come from a one-ply search: the time the control gives one move on
// average, held between 3 and 10 seconds, buys a real think instead.
int32_t AverageMoveSeconds(int16_t) {
  int64_t share = TCmoves > 0 ? 60 * static_cast<int64_t>(TCminutes) / TCmoves : 0;
  return share < 3 ? 3 : share > 10 ? 10 : static_cast<int32_t>(share);
}

// A pondering search being continued has already spent `ft` of this move's time,
// unless its score has dropped and the move needs the full budget again.
void AimAt(int32_t budget) {
  if (Sdepth > 0 && root != nullptr && root->score > Zscore - zwndw)
    TimeMan.ResponseTime = budget - ft;
  else
    TimeMan.ResponseTime = budget < 1 ? 1 : budget;
  TimeMan.ExtraTime = 0;
}

// Fewer seconds than sixty are counted per minute of the control, a reserve for
// the interface's own overhead: 46 in the first forty moves, 56 afterwards.
int32_t ReservedSecondsPerMinute() {
  return GameCnt > 79 ? 56 : 46;
}

int32_t ClockSeconds(int64_t centiseconds) {
  return static_cast<int32_t>(centiseconds * ReservedSecondsPerMinute() / 6000);
}

// Counted from the game's move number, the move that completes the control
// included; sudden death is spread as if 30 moves were left.
int32_t ControlMovesToGo() {
  if (TCflag != 1 || TCmoves < 1) return 30;
  int32_t done = (GameCnt < 0 ? 0 : GameCnt / 2) % TCmoves;
  return TCmoves - done;
}

ControlTerms ControlInForce() {
  return {TCflag, TCmoves, TCminutes, Level, OperatorTime};
}

void SetControl(const ControlTerms &terms) {
  TCflag = terms.kind;
  TCmoves = terms.moves;
  TCminutes = terms.minutes;
  Level = terms.level;
  OperatorTime = terms.operator_time;
}

void SetControlClocks(const TimeControlState &clocks) {
  TimeControl = clocks;
}

// Under a fixed time per move (TCflag 0) the clocks do not run.
void StartControlClocks(int32_t moves, int32_t seconds, int32_t level) {
  for (int side = white; side <= black; side++) {
    TimeControl.moves[side] = static_cast<int16_t>(TCflag ? moves : 0);
    TimeControl.clock[side] = TCflag ? seconds : 0;
  }
  if (!TCflag) Level = level;
}

// Both clocks get the control's minutes in full; a fixed time a move is those
// minutes in seconds.
void StartUserControl() {
  StartControlClocks(TCmoves, 60 * TCminutes, 60 * TCminutes);
}

// Five moves more than the control on both counts: an interface that keeps
// reporting the clock with `time` restarts the control before it is completed
// here. The clocks count the reserved seconds per minute, of the control's
// minutes or of the clock the interface gave; a fixed time a move is TCminutes
// seconds.
void StartInterfaceControl(int32_t clock_cs) {
  int32_t clk = clock_cs >= 0 ? ClockSeconds(clock_cs) : TCminutes * ReservedSecondsPerMinute();
  StartControlClocks(TCmoves + 5, clk, TCminutes);
}

void StartGameBudget() {
  TimeMan.ResponseTime = ProtocolBudget();
}

// Recomputed at every ordering step, the budget follows the root score as the
// search finds it; White's clock is read whichever side is to move.
void ResetBudgetAtOrdering() {
  flag.timeout = 0;
  AimAt(ProtocolBudget());
}

// The worse the iteration looks against the running mean of the scores, the more
// time the move may take; a best move far ahead of its own last score needs less.
// Called once a root move, it stays out of line: inlined into the search's loop it
// costs the loop registers at every node.
[[gnu::noinline]] void ExtraTimeBeforeRootMove(int16_t best, int16_t alpha, int16_t previous) {
  int32_t &extra = TimeMan.ExtraTime;
  const int32_t budget = TimeMan.ResponseTime;
  int d = best - Zscore;
  if (best < alpha)
    extra = 10 * budget;
  else if (d > -zwndw && best - previous > 4 * zwndw)
    extra = -budget / 3;
  else if (d > -zwndw)
    extra = 0;
  else if (d > -3 * zwndw)
    extra = budget;
  else if (d > -9 * zwndw)
    extra = 3 * budget;
  else
    extra = 5 * budget;
}

void ExtraTimeAfterFailLow() {
  TimeMan.ExtraTime = 10 * TimeMan.ResponseTime;
}

void ExtraTimeAfterFailHigh() {
  TimeMan.ExtraTime = 0;
}

// A score that holds the mean and stands far above the second move needs no more
// time; a falling one gets one or three budgets more.
void ExtraTimeAfterIteration(int16_t score, int16_t second) {
  if (score > Zscore - zwndw && score > second + 250)
    TimeMan.ExtraTime = 0;
  else if (score > Zscore - 3 * zwndw)
    TimeMan.ExtraTime = TimeMan.ResponseTime;
  else
    TimeMan.ExtraTime = 3 * TimeMan.ResponseTime;
}

// Each iteration takes about twice the one before: once half the budget and its
// extra time have gone, the next would not finish in time.
bool IterationBudgetSpent() {
  return 4 * et > 2 * TimeMan.ResponseTime + TimeMan.ExtraTime;
}

// A completed control (the count reaching 0) starts the next one on both clocks.
void ChargeComputerMove(int16_t side) {
  if (!TCflag) return;
  TimeControl.clock[side] -= OperatorTime + et;
  if (--TimeControl.moves[side] == 0 && reports.time_control) reports.time_control();
}

void ChargeOpponentMove(int16_t side) {
  TimeControl.moves[side]--;
  TimeControl.clock[side] -= et;
}

void GiveBackMove(int16_t side) {
  if (TCflag && side != neutral) TimeControl.moves[side]++;
}

void AddIncrement(int16_t side, int32_t seconds) {
  TimeControl.clock[side] += seconds;
}

// The budget is whole seconds with a floor of one, may grow tenfold after a
// fail-low and never stops the first iteration: near the end of a sudden-death
// clock that loses games on time. The hard limit is counted in milliseconds on
// the monotonic clock. Its reserve is never spent: every move still costs the
// pipe, the interface and a few hundred nodes, so in sudden death it must last
// for all the moves that remain once the clock is down to it: on a busy machine
// the interface's own accounting adds tens of milliseconds to every move, and a
// game against a program that plays on to mate lasts a hundred moves and more.
// A twentieth of the largest clock of the control, from a tenth of a second to
// three seconds.
constexpr int64_t kReserveMs = 100, kMaxReserveMs = 3000;

int64_t ReserveMs(int64_t peak_ms) {
  int64_t r = peak_ms / 20;
  return r < kReserveMs ? kReserveMs : r > kMaxReserveMs ? kMaxReserveMs : r;
}

// At most half of what is usable for the last moves before a control.
int64_t ClockLimitMs(int64_t left_ms, int64_t inc_ms, int32_t moves_to_go, int64_t reserve_ms) {
  if (inc_ms < 0) inc_ms = 0;
  int64_t usable = left_ms > reserve_ms ? left_ms - reserve_ms : 0;
  int64_t limit = 3 * usable / (moves_to_go > 6 ? moves_to_go : 6) + inc_ms * 3 / 4;
  return limit < usable ? limit : usable;
}

int64_t FixedLimitMs(int64_t move_ms, int64_t left_ms) {
  int64_t n = left_ms >= 0 && left_ms < move_ms ? left_ms : move_ms;
  return n > kReserveMs ? n - kReserveMs : 0;
}

int64_t StartMoveTimer(int64_t now_ms) {
  int64_t took = now_ms - TimeMan.move_start_ms;
  TimeMan.move_start_ms = now_ms;
  TimeMan.polled_depth = 0;
  return took;
}

// The first iteration may be stopped too, once a legal root move has a searched
// score (an unsearched one still carries its ordering score, below -9000). The
// limit of a running clock is three times the move's share of it, room for an
// iteration that is under way to finish; a new one is not started once the share
// itself has gone (a third of the limit), so that the moves spend about their
// share on average and the clock lasts to the end of a long game. Pondering and
// analysis are not limited: the caller asks only for a search of our own move.
void CheckMoveLimit(int64_t limit_ms, int64_t now_ms) {
  CheckMoveLimitAfter(limit_ms, 0, now_ms);
}

// Before a legal root move has a searched score, no move could be played.
static bool NothingToPlayYet() {
  return Sdepth < 1 || (Sdepth == 1 && Tree[TrPnt[1]].score <= -9000);
}

void CheckMoveLimitAfter(int64_t limit_ms, int64_t spent_ms, int64_t now_ms) {
  if (NothingToPlayYet()) return;
  int64_t used = now_ms - TimeMan.move_start_ms;
  bool new_iteration = Sdepth != TimeMan.polled_depth;
  TimeMan.polled_depth = Sdepth;
  bool share_gone = new_iteration && Sdepth > 1 && 3 * (used + spent_ms) >= limit_ms;
  if (used >= limit_ms || share_gone) flag.timeout = 1;
}

// A fixed time a move is the interface's to spend: no share is kept back, the
// search simply runs until the limit.
void CheckFixedMoveLimit(int64_t limit_ms, int64_t now_ms) {
  if (NothingToPlayYet()) return;
  TimeMan.polled_depth = Sdepth;
  if (now_ms - TimeMan.move_start_ms >= limit_ms) flag.timeout = 1;
}

// The pipe, the interface and the last poll cost a few milliseconds; a fixed time
// a move keeps back 2 percent of itself for them, 5 ms at most.
constexpr int64_t kFixedReserveMs = 5;

int64_t FixedMoveReserveMs(int64_t move_ms) {
  int64_t r = move_ms / 50;
  return r > kFixedReserveMs ? kFixedReserveMs : r < 0 ? 0 : r;
}

// The reserve of ReserveMs, but never more than an eighth of what is left: the
// last tenth of a second still pays for a few plies.
int64_t ShrinkingReserveMs(int64_t left_ms, int64_t peak_ms) {
  int64_t r = ReserveMs(peak_ms > left_ms ? peak_ms : left_ms);
  int64_t eighth = left_ms > 0 ? left_ms / 8 : 0;
  return r < eighth ? r : eighth;
}

// As morvane-proto counts a clock its `time` command reports: the budget on the
// reserved seconds per minute, moves to go taken as the control's length (as at
// its start, where the interface's clock is reset), the limit on the milliseconds.
MoveTime ClockMoveTime(int64_t left_ms, int64_t inc_ms, int32_t moves_to_go, int64_t peak_ms) {
  if (left_ms < 0) left_ms = 0;
  int32_t clock = ClockSeconds(left_ms / 10 < INT32_MAX ? left_ms / 10 : INT32_MAX);
  int64_t reserve = ReserveMs(peak_ms > left_ms ? peak_ms : left_ms);
  if (moves_to_go < 1)
    return {SuddenDeathShare(clock, 0), ClockLimitMs(left_ms, inc_ms, 30, reserve)};
  return {ShareOfClock(clock, moves_to_go + 5, moves_to_go, 0),
          ClockLimitMs(left_ms, inc_ms, moves_to_go, reserve)};
}

// Whole seconds for the budget, at least one; the limit on the milliseconds.
MoveTime FixedMoveTime(int64_t move_ms, int64_t left_ms) {
  int64_t seconds = move_ms / 1000;
  if (seconds < 1) seconds = 1;
  if (seconds > INT32_MAX) seconds = INT32_MAX;
  return {static_cast<int32_t>(seconds), FixedLimitMs(move_ms, left_ms)};
}

// A fixed time a move is the interface's to spend: the hard limit alone ends the
// search, a few milliseconds before the time is up. A clock of ours shorter than
// the time keeps its own reserve, as the game may go on after this move.
static SearchTime FixedSearchTime(int64_t move_ms, int64_t left_ms) {
  int64_t limit = left_ms >= 0 && left_ms < move_ms ? left_ms - ShrinkingReserveMs(left_ms, left_ms)
                                                    : move_ms - FixedMoveReserveMs(move_ms);
  return {ENDLESS_SECONDS, limit, 1};
}

// A running clock: the budget and the limit of a clock in milliseconds, with a
// reserve that shrinks as the clock runs down.
static SearchTime ClockSearchTime(int64_t left_ms, int64_t inc_ms, int32_t movestogo,
                                  int64_t *peak_ms) {
  if (left_ms > *peak_ms) *peak_ms = left_ms;
  MoveTime t = ClockMoveTime(left_ms, inc_ms, movestogo, *peak_ms);
  int64_t reserve = ShrinkingReserveMs(left_ms, *peak_ms);
  int32_t moves = movestogo < 1 ? 30 : movestogo;
  return {t.budget, ClockLimitMs(left_ms, inc_ms, moves, reserve), 0};
}

// An interface that gives only the other side's clock means it for both: a search
// without any limit would never end.
SearchTime TimeFromLimits(const Limits &l, int16_t side, int64_t *peak_ms) {
  const int16_t other = otherside[side];
  int64_t ms = l.time[side] >= 0 ? l.time[side] : l.time[other];
  int64_t inc = l.inc[side] >= 0 ? l.inc[side] : l.inc[other];
  if (l.movetime >= 0) return FixedSearchTime(l.movetime, ms);
  if (ms >= 0) return ClockSearchTime(ms, inc, l.movestogo, peak_ms);
  return {ENDLESS_SECONDS, -1, 0}; // depth, nodes or mate alone: the search ends by itself
}

void AimAtLevel(int32_t seconds) {
  TCflag = 0;
  OperatorTime = 0;
  StartControlClocks(0, 0, seconds < 1 ? 1 : seconds);
}

void StartInterfaceClock(int64_t base_ms) {
  InterfaceClock &c = TimeMan.clock;
  c.ms = base_ms;
  c.peak_ms = base_ms > 0 ? base_ms : 0;
  c.told = 0;
}

// A clock past zero has nothing left.
void TellInterfaceClock(int64_t left_ms) {
  InterfaceClock &c = TimeMan.clock;
  c.ms = left_ms > 0 ? left_ms : 0;
  if (c.ms > c.peak_ms) c.peak_ms = c.ms;
  c.told = 1;
}

// The search plays its trial moves on the game record: the moves to go count from here.
void StartInterfaceMove(int64_t now_ms) {
  TimeMan.clock.last_move_ms = StartMoveTimer(now_ms);
  TimeMan.clock.moves_to_go = ControlMovesToGo();
}

// Whatever the budget says, a move is played before it uses more than a share of
// what is left on our clock (and of the increment that comes back), or more than
// the fixed time a move. Without a clock in milliseconds the control's seconds count.
int64_t InterfaceLimitMs(int64_t move_ms, int64_t inc_ms, int16_t side) {
  const InterfaceClock &c = TimeMan.clock;
  if (TCflag == 0) return FixedLimitMs(move_ms, c.told ? c.ms : -1);
  int64_t left = c.ms >= 0 ? c.ms : static_cast<int64_t>(TimeControl.clock[side]) * 1000;
  return ClockLimitMs(left, inc_ms, c.moves_to_go, ReserveMs(c.peak_ms));
}

void ChargeInterfaceClock(int64_t inc_ms, int64_t base_ms) {
  InterfaceClock &c = TimeMan.clock;
  if (c.ms < 0) return;
  c.ms -= c.last_move_ms;
  if (c.ms < 0) c.ms = 0;
  if (inc_ms > 0) c.ms += inc_ms;
  if (TCflag == 1 && c.moves_to_go == 1) c.ms += base_ms;
  c.told = 0;
}

void AimAtLimits(int16_t side) {
  TimeMan.search = TimeFromLimits(TimeMan.limits, side, &TimeMan.peak_ms);
  AimAtLevel(TimeMan.search.budget);
}

void AimAtNoLimit() {
  TimeMan.search.limit_ms = -1;
  AimAtLevel(ENDLESS_SECONDS);
}

// The move is played as soon as one may be once the nodes are spent: those of
// every search thread, as the interface counts them in the reports.
void CheckLimitsAt(int64_t now_ms) {
  const SearchTime &t = TimeMan.search;
  if (TimeMan.limits.nodes > 0 && SearchedNodes() >= TimeMan.limits.nodes) CheckMoveLimit(0, now_ms);
  if (t.limit_ms < 0) return;
  if (t.fixed)
    CheckFixedMoveLimit(t.limit_ms, now_ms);
  else
    CheckMoveLimitAfter(t.limit_ms, TimeMan.pondered_ms, now_ms);
}

// A mate in the moves the limit allows, found for the side on move.
bool MateLimitReached() {
  if (TimeMan.limits.mate <= 0 || root == nullptr || root->score <= 9000) return false;
  int plies = 9999 - root->score;
  return (plies + 1) / 2 <= TimeMan.limits.mate;
}
