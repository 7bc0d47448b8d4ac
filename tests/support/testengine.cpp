/*
 * Receives the engine's reports through a table of callbacks, which write most of them as text
 * into `calls` and answer the engine's questions from variables the test sets. StartTestGame
 * registers the table, clears that state and starts a new game; after that a test queues actions
 * and words, moves the clock and reads back what was recorded. The state is global to the process,
 * so it carries over from one test to the next until Reset.
 */
#include "testengine.h"

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "board.h"
#include "timeman.h"
#include "search.h"
#include "tables.h"
#include "variant.h"

namespace testfe {
std::vector<std::string> calls;
std::deque<std::function<void()>> input;
std::vector<std::string> messages;
std::deque<std::string> words;
long now = 1000;
long seconds_per_poll = 0;
int input_waiting = 0;
int abandoned = 0;

// The values repeat the initialisers above, so a test that starts no game begins from the same
// state.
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

// Matches by prefix, so arguments can narrow the count: "display(12,28" leaves out displays of
// other moves.
int Count(const std::string &name) {
  int n = 0;
  for (auto &c : calls) n += c.rfind(name, 0) == 0;
  return n;
}
}  // namespace testfe

using testfe::calls;

// -99999 stands for an absent argument: Fmt("current_move", 12, 28) gives "current_move(12,28)".
static std::string Fmt(const char *name, long a, long b = -99999, long c = -99999) {
  std::string s = std::string(name) + "(" + std::to_string(a);
  if (b != -99999) s += "," + std::to_string(b);
  if (c != -99999) s += "," + std::to_string(c);
  return s + ")";
}

// Compares addresses, not contents: a copy of ProtocolVariant gets the terminal's look.
const FrontEndLook *LookOf(const ProgramVariant *v) {
  return v == &ProtocolVariant ? &ProtocolLook : &TerminalLook;
}

void StartTestGame(const ProgramVariant *v, const FrontEndLook *l) {
  const ProgramVariant *program = v ? v : &TerminalVariant;
  EngineStart(program, l ? l : LookOf(program), testfe::reports);
  testfe::Reset();
  // The tables are built once per process, however many games the tests start.
  static bool tables_built = false;
  if (!tables_built) {
    InitializeDistances();
    Initialize_moves();
    tables_built = true;
  }
  // A fixed time per move, so a new game asks for no level.
  EngineUseSettings(GameSettings{});
  NewGame();
  // Drops what the new game itself reported, so that a test finds only the calls it causes.
  calls.clear();
}

namespace {

// The time manager that ships, on a clock the test moves by hand.
void Clock(int16_t iop) {
  // Only a poll of the search moves the clock: with seconds_per_poll at 2, five polls take it from
  // 1000 to 1010. Other requests read the time as it stands.
  if (iop == timing_check) testfe::now += testfe::seconds_per_poll;
  int32_t now = static_cast<int32_t>(testfe::now);
  PollSearchClock(now, now - time0, iop);
}

void NextControl() {
  calls.push_back("time_control");
  StartUserControl(); // as the terminal program
  et = 0;
  Clock(timing_restart);
}

void SearchStarted(int16_t side) { calls.push_back(Fmt("search_started", side)); }
void OnMove() { calls.push_back("side_to_move"); }
void Depth(char ch) { calls.push_back(std::string("depth(") + ch + ")"); }
void CurrentMove(int16_t, int16_t f, int16_t t) { calls.push_back(Fmt("current_move", f, t)); }

// Playing the protocol program, the test reports are what that program's are: no
// end-of-iteration report, no board.
bool PlaysProtocol() {
  return look == &ProtocolLook;
}

// The kind of report follows the bracket: a score of 35 with '.' is recorded as "thinking(35).".
void Thinking(int16_t score, uint16_t *, char ch) {
  if (ch == '.' && PlaysProtocol()) return;
  calls.push_back(Fmt("thinking", score) + ch);
}
void MovePlayed() { calls.push_back("move_played"); }
int StopAsked() {
  calls.push_back("stop_asked");
  return testfe::input_waiting;
}
// Leaves no entry in `calls`, unlike stop_asked.
int Abandoned() {
  return testfe::abandoned;
}
void ClearScreen() { calls.push_back("clear_screen"); }
void SelectLevel() {
  calls.push_back("select_level");
  Level = 5;
}
// Fmt takes three numbers at most, so `isspec` lands after the bracket: "display(12,28,0),1".
void Display(int16_t f, int16_t t, int16_t redraw, int16_t isspec) {
  if (PlaysProtocol()) return;
  calls.push_back(Fmt("display", f, t, redraw) + "," + std::to_string(isspec));
}
void Message(const char *text) {
  calls.push_back(std::string("message:") + text);
  testfe::messages.push_back(text);
}
void Text(const char *text) { testfe::messages.push_back(text); }
// With no words left it returns 0 and does not touch `buf`. A word longer than size - 1 characters
// is cut to fit, and the rest of it is lost.
int ReadWord(char *buf, int size) {
  if (testfe::words.empty()) return 0;
  std::string w = testfe::words.front();
  testfe::words.pop_front();
  snprintf(buf, static_cast<size_t>(size), "%s", w.c_str());
  return 1;
}

} // namespace

namespace testfe {

void Input() {
  calls.push_back("input");
  if (input.empty()) {
    flag.quit = 1;
    return;
  }
  // The action is copied and taken off the list before it runs, so it may itself add to `input` or
  // clear it.
  auto action = input.front();
  input.pop_front();
  action();
}

const EngineReports reports = {
    .clock = Clock,
    .time_control = NextControl,
    .search_started = SearchStarted,
    .side_to_move = OnMove,
    .depth = Depth,
    .current_move = CurrentMove,
    .thinking = Thinking,
    .move_played = MovePlayed,
    .stop_asked = StopAsked,
    .abandoned = Abandoned,
    .clear_screen = ClearScreen,
    .select_level = SelectLevel,
    .display = Display,
    .message = Message,
    .text = Text,
    .read_word = ReadWord,
};

} // namespace testfe

// A test that starts no game still finds the terminal program's tables and the
// recording reports in place, as the engine's programs register theirs first.
static const bool registered_at_start = [] {
  // Objects of one file are initialised in order of definition, so the lists and `reports` above
  // are ready when this runs. The constant exists only to have the call made before main.
  EngineStart(&TerminalVariant, &TerminalLook, testfe::reports);
  return true;
}();
