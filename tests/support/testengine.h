// The engine's reports as unit tests receive them: every callback of engine.h is
// registered and recorded, the clock is one the test sets, and the command step
// the game loop runs is a list of actions.
#pragma once
#include <deque>
#include <functional>
#include <string>
#include <vector>

#include "engine.h"

namespace testfe {

// Reports received, in order, as "name" or "name(args)" after the callback.
extern std::vector<std::string> calls;
// Each Input call runs the next action; an empty script sets flag.quit.
extern std::deque<std::function<void()>> input;
// Texts given as messages or plain text, and words read_word hands out.
extern std::vector<std::string> messages;
extern std::deque<std::string> words;
// The clock the clock callback reads, in seconds; tests move it forward by hand.
extern long now;
// Seconds the clock moves on at each poll of the search (0: it stands still), so
// that a test can give a search a budget counted in polls.
extern long seconds_per_poll;
// What stop_asked answers: nonzero makes a line of input wait during the search.
extern int input_waiting;
// What abandoned answers: nonzero makes the search end without a move.
extern int abandoned;

// The command step for DriverLoop: runs the next action of `input`.
void Input();
// The reports registered by StartTestGame.
extern const EngineReports reports;

// Restore a clean front end: no calls, no script, clock at 1000.
void Reset();
// Count recorded calls whose text starts with `name`.
int Count(const std::string &name);

}  // namespace testfe

// Bring the engine to the start of a game for a test: the recording reports, the
// tables, a new game, the given program variant (terminal by default) with the
// look of its front end (or the one given) and a level that needs no menu.
struct ProgramVariant;
struct FrontEndLook;
void StartTestGame(const ProgramVariant *v = nullptr, const FrontEndLook *l = nullptr);
// The look of the front end whose engine settings are *v: the protocol program's
// for its table, the terminal's for any other.
const FrontEndLook *LookOf(const ProgramVariant *v);
