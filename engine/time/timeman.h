// The time manager: how long the search has run, the budget a clock gives a move,
// the extra time the search's progress adds to it, the hard limit a move must
// never pass and the charging of the clocks after a move. Its own state is the
// one TimeManagement object; the control itself (TCflag, TimeControl, ...) is
// kept with the game (board.h), and only the time manager writes it: a front end
// reads its commands into ControlTerms and hands them over. A front end supplies
// the time, polls and shows it.
//
// A front end with a clock in milliseconds (left, increment, moves to go, or a
// fixed time per move) fills Limits and gets both numbers of a move from
// TimeFromLimits (ClockMoveTime or FixedMoveTime underneath), the same as
// morvane-proto derives from `level` and `time`. AimAtLevel sets TCflag = 0 and
// Level = budget before the search (move selection then aims at Level); the
// front end passes limit_ms to CheckMoveLimit at each poll of its own move.
#pragma once
#include <cstdint>

#include "searchlimits.h"
#include "types.h"
#include "variant.h"

// The terms of a time control as a front end reads them from its own commands:
// the command line, the terminal's level menu, morvane-proto's level, st, time and
// analyze, a saved game. The front end only reads them; the time manager alone
// puts them in force (SetControl), and the budget and the charging read them there.
struct ControlTerms {
  int16_t kind = 0;          // TCflag: 0 a fixed time a move, 1 moves in minutes, 2 sudden death
  int16_t moves = 0;         // TCmoves: the moves of one control
  int32_t minutes = 0;       // TCminutes: the control's minutes (a fixed time's own unit)
  int32_t level = 0;         // Level: the seconds of a fixed time a move
  int16_t operator_time = 0; // OperatorTime: seconds kept back from every move
};
// The terms in force; a command that changes some of them starts from these.
ControlTerms ControlInForce();
void SetControl(const ControlTerms &terms);
// Both sides' moves and seconds to the control as a saved or kept game had them.
void SetControlClocks(const TimeControlState &clocks);

// An interface's clock in milliseconds (morvane-proto's level and time), kept
// beside the control's whole seconds: the hard limit is counted on it.
struct InterfaceClock {
  int64_t ms = -1;          // our clock at the move's start; -1 while nothing has set it
  int64_t peak_ms = 0;      // the largest clock seen since the level
  int16_t told = 0;         // a `time` command came since our last move
  int64_t last_move_ms = 0; // how long the move that just ended took
  int32_t moves_to_go = 30; // our moves to the end of the control, at the move's start
};

// The time of a search under an interface's Limits (morvane-uci's go). The budget
// becomes Level seconds a move (AimAtLevel); the hard limit ends the search.
struct SearchTime {
  int32_t budget;   // whole seconds move selection aims at
  int64_t limit_ms; // the move is played before this much time has gone; -1: no limit
  int16_t fixed;    // a fixed time a move: the search runs up to the limit
};
// A search without end (analysis, pondering, depth or nodes alone) aims at this.
constexpr int32_t ENDLESS_SECONDS = 1000000;

// The time of the move under way. The budget is whole seconds on the wall clock's
// scale; the hard limit's timer and the seconds' start are monotonic milliseconds.
struct TimeManagement {
  int32_t ResponseTime = 0;         // the budget of the current move
  int32_t ExtraTime = 0;            // added to (negative: taken from) the budget while searching
  int64_t move_start_ms = 0;        // when the timing of the move began
  int16_t polled_depth = 0;         // the iteration of the last poll of the hard limit
  int64_t seconds_start_ms = 0;     // where the whole seconds count from on the monotonic clock,
  int32_t seconds_start_time0 = -1; // and the time0 of that moment
  InterfaceClock clock;             // morvane-proto's clock in milliseconds
  // morvane-uci's limits of the search under way, their budget and hard limit, the
  // time thought before the ponder hit on this move, and our largest clock of the
  // game, which sizes the reserve.
  Limits limits;
  SearchTime search{ENDLESS_SECONDS, -1, 0};
  int64_t pondered_ms = 0;
  int64_t peak_ms = 0;
};
extern TimeManagement TimeMan;

// Reading the time.
int64_t MonotonicMs(); // milliseconds on the monotonic clock, which never jumps
int32_t WallSeconds(); // the wall clock's whole seconds, time0's scale

// The search's whole seconds (et), counted from time0.
// One poll at wall time `now`, `seconds` gone since time0 as the front end counts them;
// timing_restart restarts the count (time0 = now). False when no new second has begun.
bool PollSearchClock(int32_t now, int32_t seconds, int16_t iop);
// Seconds since time0 on the monotonic clock while time0 is the count's own start, else the wall's.
int32_t MonotonicSeconds(int64_t now_ms, int32_t now);
void MarkSecondsStart(int64_t now_ms, int32_t now); // time0 = now, at now_ms on the monotonic clock
void RestartSecondsClock(); // the count starts afresh now (et = et0 = 0), as pondering does

// Budgets in whole seconds: what the search's iterations aim at (ResponseTime).
// A clock's share for a move: clock / (moves + 3) less the operator's time, more with more moves.
int32_t ShareOfClock(int32_t clock, int32_t moves, int32_t control_moves, int32_t operator_time);
int32_t SuddenDeathShare(int32_t clock, int32_t operator_time); // a thirtieth of the clock
int32_t MoveBudget(int16_t side, int16_t iop); // side's budget at move selection (99999 pondering)
int32_t ProtocolBudget(); // an interface's program: at every ordering step, White's clock
int32_t AverageMoveSeconds(int16_t side); // a spent clock's think: a move's share of the control
void AimAt(int32_t budget); // ResponseTime from a budget; a continued pondering search has used ft
int32_t ReservedSecondsPerMinute(); // seconds counted per minute of a clock: 46, or 56 from move 40
int32_t ClockSeconds(int64_t centiseconds); // an interface's clock as the budget counts it
int32_t ControlMovesToGo(); // our moves up to the end of the control (30 in sudden death)
// A control's start: moves and seconds on both clocks, or none and Level seconds a move.
void StartControlClocks(int32_t moves, int32_t seconds, int32_t level);
// The start of a control the user set (the terminal's level menu or command line),
// and of one an interface set (morvane-proto's level, st, time and analyze), which
// may have given its own clock in centiseconds (-1: none).
void StartUserControl();
void StartInterfaceControl(int32_t clock_cs);

// A new game under an interface's clock: the first move's budget, from its clocks.
void StartGameBudget();

// Where move ordering picks a node's next move (the root sort, the book's choice
// and every node of the search below the root): a program whose interface gives
// its clock recomputes its budget there from the clocks, and clears the stop flag.
void ResetBudgetAtOrdering();
inline void BudgetAtOrdering() {
  if (variant->pick_resets_budget) ResetBudgetAtOrdering();
}

// The extra-time rules: how the search's progress stretches or shortens the budget.
// Before a later root move: best so far against alpha and the running mean of the
// iteration scores, previous the move's own score of the last iteration.
void ExtraTimeBeforeRootMove(int16_t best, int16_t alpha, int16_t previous);
void ExtraTimeAfterFailLow();  // the re-search under a lowered window may take ten budgets
void ExtraTimeAfterFailHigh(); // a rising score needs no more time
// After an iteration scoring `score`, second the next best root move's score.
void ExtraTimeAfterIteration(int16_t score, int16_t second);
bool IterationBudgetSpent(); // the next iteration would not finish within the budget

// Charging the clocks (seconds, TCflag set). The computer's move costs et and the
// operator's time and may complete the control; the opponent's costs et; a move
// taken back gives its count back; an increment comes back after our move.
void ChargeComputerMove(int16_t side);
void ChargeOpponentMove(int16_t side);
void GiveBackMove(int16_t side);
void AddIncrement(int16_t side, int32_t seconds);

// The hard limit in milliseconds, checked at every poll of a search for our own move.
int64_t ReserveMs(int64_t peak_ms); // never spent: a twentieth of the largest clock, 0.1 s to 3 s
// A share of left_ms past the reserve over the moves to go, plus 3/4 of the increment, at most all.
int64_t ClockLimitMs(int64_t left_ms, int64_t inc_ms, int32_t moves_to_go, int64_t reserve_ms);
int64_t FixedLimitMs(int64_t move_ms, int64_t left_ms); // fixed time, within left_ms (-1: unknown)
int64_t StartMoveTimer(int64_t now_ms); // timing a move begins; returns how long the last one took
void CheckMoveLimit(int64_t limit_ms, int64_t now_ms); // sets flag.timeout once the move must end
// CheckMoveLimit for a search that thought spent_ms before the move timer started (a ponder
// search that became ours): that time counts towards the move's share, not the hard limit.
void CheckMoveLimitAfter(int64_t limit_ms, int64_t spent_ms, int64_t now_ms);
// A fixed time a move: the search runs up to limit_ms, keeping no share back.
void CheckFixedMoveLimit(int64_t limit_ms, int64_t now_ms);
// The UCI clocks' reserves: a fixed time's (2 percent, 5 ms at most), and a running clock's,
// which is ReserveMs but at most an eighth of what is left.
int64_t FixedMoveReserveMs(int64_t move_ms);
int64_t ShrinkingReserveMs(int64_t left_ms, int64_t peak_ms);

// Both numbers of one move, for a front end that is given its clock in milliseconds.
struct MoveTime {
  int32_t budget;   // whole seconds for ResponseTime (before the floor of one)
  int64_t limit_ms; // the move is played before this much time has gone
};
// left_ms on our clock, inc_ms back after the move, moves_to_go to the control (0: sudden death),
// peak_ms the largest clock seen in the game (it sizes the reserve).
MoveTime ClockMoveTime(int64_t left_ms, int64_t inc_ms, int32_t moves_to_go, int64_t peak_ms);
MoveTime FixedMoveTime(int64_t move_ms, int64_t left_ms); // fixed time a move (left -1: unknown)

// For `side` to move; *peak_ms, the largest clock of ours seen in the game, grows
// with this one.
SearchTime TimeFromLimits(const Limits &l, int16_t side, int64_t *peak_ms);
// Move selection aims at `seconds` a move (at least one); the engine's own clocks
// stand still, as the interface sends them afresh with every search.
void AimAtLevel(int32_t seconds);

// morvane-proto's clock in milliseconds. A level starts it at its base (-1: a
// fixed time a move, no clock); `time` tells what is left now; each move's timing
// starts it afresh. The hard limit of a move: move_ms is the fixed time a move
// (TCflag 0), inc_ms what our clock gains after the move, `side` ours.
void StartInterfaceClock(int64_t base_ms);
void TellInterfaceClock(int64_t left_ms);
void StartInterfaceMove(int64_t now_ms);
int64_t InterfaceLimitMs(int64_t move_ms, int64_t inc_ms, int16_t side);
// After our move: the clock loses what it took and gains inc_ms, and base_ms more
// when it completed a moves-in-minutes control.
void ChargeInterfaceClock(int64_t inc_ms, int64_t base_ms);

// morvane-uci's search under TimeMan.limits, for `side` to move: the budget and
// hard limit they give (AimAtLimits), or none until the interface says stop;
// at every poll, the hard limit and the node count (a limit of no time at all);
// after every iteration, whether the mate asked for has been found.
void AimAtLimits(int16_t side);
void AimAtNoLimit();
void CheckLimitsAt(int64_t now_ms);
bool MateLimitReached();
