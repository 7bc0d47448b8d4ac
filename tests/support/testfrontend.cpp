/*
 * Defines the front-end functions under the names the engine calls, so linking this file puts a
 * recorder in place of a real front end. Most of them append a line to `calls`; those that must
 * answer do so from variables and lists the test fills. StartTestGame picks the variant and look,
 * clears the recorded state and starts a new game. The testfe names and StartTestGame are also
 * defined in testengine.cpp, so one program can link only one of the two.
 */
#include "testfrontend.h"

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "board.h"
#include "timeman.h"
#include "search.h"
#include "tables.h"
#include "variant.h"

// Both begin as the terminal program's, so a test that never calls StartTestGame still finds valid
// tables.
const ProgramVariant *variant = &TerminalVariant;
const FrontEndLook *look = &TerminalLook;

namespace testfe {
std::vector<std::string> calls;
std::deque<std::function<void()>> input;
std::vector<std::string> messages;
std::deque<std::string> words;
long now = 1000;
long seconds_per_poll = 0;
int input_waiting = 0;
int abandoned = 0;

void Reset() {
  calls.clear();
  input.clear();
  messages.clear();
  words.clear();
  now = 1000;
  seconds_per_poll = 0;
  input_waiting = 0;
  abandoned = 0;
}

// Matches the start of the entry, so "ShowMessage" counts messages of whatever text and
// "ShowMessage:Hello" only those that begin so.
int Count(const std::string &name) {
  int n = 0;
  for (auto &c : calls) n += c.rfind(name, 0) == 0;
  return n;
}
}  // namespace testfe

using testfe::calls;

// An argument left at -99999 is omitted, so that value itself cannot be recorded as a second or
// third number.
static std::string Fmt(const char *name, long a, long b = -99999, long c = -99999) {
  std::string s = std::string(name) + "(" + std::to_string(a);
  if (b != -99999) s += "," + std::to_string(b);
  if (c != -99999) s += "," + std::to_string(c);
  return s + ")";
}

const FrontEndLook *LookOf(const ProgramVariant *v) {
  return v == &ProtocolVariant ? &ProtocolLook : &TerminalLook;
}

void StartTestGame(const ProgramVariant *v, const FrontEndLook *l) {
  variant = v ? v : &TerminalVariant;
  // Has to follow the choice of variant: with both arguments null, the look is derived from the
  // terminal default just stored.
  look = l ? l : LookOf(variant);
  testfe::Reset();
  static bool tables_built = false;
  if (!tables_built) {
    InitializeDistances();
    Initialize_moves();
    tables_built = true;
  }
  Level = 5;  // a fixed time per move, so a new game asks for no level
  TCflag = 0;
  NewGame();
  // NewGame may report through the functions below; clearing again leaves the test an empty
  // record.
  calls.clear();
}

void Initialize() { calls.push_back("Initialize"); }
// Really ends the process, with status 0, so nothing after the call runs.
void ExitChess() {
  calls.push_back("ExitChess");
  exit(0);
}

void InputCommand() {
  calls.push_back("InputCommand");
  if (testfe::input.empty()) {
    flag.quit = 1;
    return;
  }
  // Taken off the list before it runs, so that an action may queue further ones or empty the
  // script.
  auto action = testfe::input.front();
  testfe::input.pop_front();
  action();
}

// The time manager that ships, on a clock the test moves by hand.
void ElapsedTime(int16_t iop) {
  // Time passes only on timing_check: at 3 seconds per poll, the fourth poll reads 1012 on a clock
  // that began at 1000.
  if (iop == timing_check) testfe::now += testfe::seconds_per_poll;
  int32_t now = static_cast<int32_t>(testfe::now);
  PollSearchClock(now, now - time0, iop);
}

void SetTimeControl() {
  calls.push_back("SetTimeControl");
  // Minutes become seconds here: TCminutes of 5 gives 300 for both amounts.
  StartControlClocks(TCmoves, 60 * TCminutes, 60 * TCminutes); // as the terminal program
  et = 0;
  ElapsedTime(timing_restart);
}

void SearchStartStuff(int16_t side) { calls.push_back(Fmt("SearchStartStuff", side)); }
// Only sets flags and leaves no entry in `calls`; the search stops once it looks at the timeout.
void TerminateSearch(int) {
  flag.timeout = 1;
  flag.bothsides = 0;
}
void ShowSidetoMove() { calls.push_back("ShowSidetoMove"); }
void ShowDepth(char ch) { calls.push_back(std::string("ShowDepth(") + ch + ")"); }
void ShowCurrentMove(int16_t, int16_t f, int16_t t) { calls.push_back(Fmt("ShowCurrentMove", f, t)); }
// Playing the protocol program, the test front end shows and draws what that
// program's does: no end-of-iteration report, no board.
static bool PlaysProtocol() {
  return look == &ProtocolLook;
}

// For the protocol program a '.' report is dropped before it is recorded, so a test must not count
// on finding it.
void ShowResults(int16_t score, uint16_t *, char ch) {
  if (ch == '.' && PlaysProtocol()) return;
  calls.push_back(Fmt("ShowResults", score) + ch);
}
void OutputMove() { calls.push_back("OutputMove"); }
int is_input() {
  calls.push_back("is_input");
  return testfe::input_waiting;
}
int SearchAbandoned() {
  return testfe::abandoned;
}
void ClrScreen() { calls.push_back("ClrScreen"); }
// Answers at once with the level StartTestGame uses, so no menu waits for input.
void SelectLevel() {
  calls.push_back("SelectLevel");
  Level = 5;
}
void UpdateDisplay(int16_t f, int16_t t, int16_t redraw, int16_t isspec) {
  if (PlaysProtocol()) return;
  calls.push_back(Fmt("UpdateDisplay", f, t, redraw) + "," + std::to_string(isspec));
}
// A message goes into both lists, while ShowText below adds to `messages` alone: its texts cannot
// be found with Count.
void ShowMessage(const char *text) {
  calls.push_back(std::string("ShowMessage:") + text);
  testfe::messages.push_back(text);
}
void ShowText(const char *text) { testfe::messages.push_back(text); }
// Hands out one word per call and returns 0 once none is left, with `buf` unchanged. snprintf cuts
// a long word to the buffer and ends it with a null.
int ReadWord(char *buf, int size) {
  if (testfe::words.empty()) return 0;
  std::string w = testfe::words.front();
  testfe::words.pop_front();
  snprintf(buf, static_cast<size_t>(size), "%s", w.c_str());
  return 1;
}
