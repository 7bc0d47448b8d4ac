// A scripted front end for unit tests: it records the engine's calls and feeds
// InputCommand from a list of actions, with a clock the test can set.
#pragma once
#include <deque>
#include <functional>
#include <string>
#include <vector>

#include "frontend.h"

namespace testfe {

// Calls made by the engine, in order, as "Name" or "Name(args)".
extern std::vector<std::string> calls;
// Each InputCommand call runs the next action; an empty script sets flag.quit.
extern std::deque<std::function<void()>> input;
// Texts shown through ShowMessage or ShowText, and words ReadWord hands out.
extern std::vector<std::string> messages;
extern std::deque<std::string> words;
// The clock ElapsedTime reads, in seconds; tests move it forward by hand.
extern long now;
// Seconds the clock moves on at each poll of the search (0: it stands still), so
// that a test can give a search a budget counted in polls.
extern long seconds_per_poll;
// What is_input answers: nonzero makes a line of input wait during the search.
extern int input_waiting;
// What SearchAbandoned answers: nonzero makes the search end without a move.
extern int abandoned;

// Restore a clean front end: no calls, no script, clock at 1000.
void Reset();
// Count recorded calls whose text starts with `name`.
int Count(const std::string &name);

}  // namespace testfe

// Bring the engine to the start of a game for a test: tables, new game, the
// given program variant (terminal by default) with the look of its front end (or
// the one given) and a level that needs no menu.
struct ProgramVariant;
struct FrontEndLook;
void StartTestGame(const ProgramVariant *v = nullptr, const FrontEndLook *l = nullptr);
// The look of the front end whose engine settings are *v: the protocol program's
// for its table, the terminal's for any other.
const FrontEndLook *LookOf(const ProgramVariant *v);
