// The protocol front end's own state and routines, shared by its source files.
// The engine reaches the front end only through the reports it registers.
#pragma once
#include <cstdint>

#include "engine.h"

// Start-up and the end of the program.
void Initialize(); // install Die for the interrupt
[[noreturn]] void ExitChess();
// One step of the command loop: reads and carries out commands until the engine
// is to move.
void InputCommand();
void TerminateSearch(int sig); // the interrupt during a search

// The engine's reports as this program answers them (EngineReports says when
// each is called).
void ElapsedTime(int16_t iop);
void SetTimeControl();
void SearchStartStuff(int16_t side);
void ShowSidetoMove();
void ShowDepth(char ch);
void ShowCurrentMove(int16_t pnt, int16_t f, int16_t t);
void ShowResults(int16_t score, uint16_t *bestline, char ch);
void OutputMove();
int is_input();  // a line of input waiting ends the search
// A command that changes the game (force, new, undo, ...) arrived during the
// search, which then plays no move.
int SearchAbandoned();
void ShowMessage(const char *text);
void ShowText(const char *text);
int ReadWord(char *buf, int size);
// All of them, as EngineStart takes them (reports.cpp).
extern const EngineReports ProtocolReports;

#include "timeman.h" // RestartSecondsClock, which pondering starts from
#include "lines.h" // the interface's lines come through the shared reader
// While the engine thinks on the opponent's time (`pondering`), the clock's poll
// also looks for a line from the interface.
#include "ponder.h"
#include "version.h"

constexpr const char *VERSION = MorvaneVersion;

// Session state kept for the life of the process.
extern int16_t analyze_mode;  // an analysis is running: no move line, `exit` leaves it
extern int16_t analyze_black; // analyse for Black (set by the word a2a3)
extern int32_t resign_count;  // computer moves so far that scored -1500 or worse
extern int32_t start;         // set once the first thinking line has been printed

// Time control as the interface last set it.
extern int32_t maxmoves, maxtime, inctime; // the numbers of the last level (maxtime also time)
extern int32_t increment;                  // seconds added to the computer's clock per move
extern int32_t secs;                       // base time of the last level, in seconds
void LevelCommand(const char *line);
void TimeCommand(const char *line);
void StCommand(const char *line);
void AnalyzeTimeControl();
// The hard limit on the move being searched, in milliseconds of a monotonic clock
// from the move's start, and the charge of our own clock after a move.
int64_t MoveLimitMs();
void ChargeMoveClock();

// The interface's time control, kept aside while an analysis runs under its own.
void KeepTimeControl();
void RestoreTimeControl();

// Analysis (analysis.cpp): the search of the position on the board while no
// line waits, its best move so far, and the status request answered meanwhile.
void AnalysePosition();
void AnalysisWanted();
void AnswerStatusRequests();
extern uint16_t analysis_best;

// Thinking lines: the time since the search started, in centiseconds, and a score
// as the interfaces read it (mates as 100000 + moves). The root move being
// searched (its Tree index, -1 before the first).
extern int64_t search_start_ms;
extern int16_t current_root_move;
long SearchCentiseconds();
int32_t InterfaceScore(int16_t score);

// Edit mode and take-back.
void EditBoard();
void Undo();
// GameCnt of the game's starting position, where take-backs stop: 0 in a new or
// loaded game, -1 after an edit (its first move is entry 0 of GameList).
extern int16_t first_move;
// Set by an edit that left a side without exactly one king or with more than
// sixteen pieces; the engine refuses to move from such a position.
extern int16_t bad_position;

// Signal handlers: Die ignores the signal while input is read.
void Die(int sig);

// The command interpreter's table (commands.cpp). RunCommand returns 1 when the
// command hands the move to the engine (the tail of InputCommand follows).
void ClearIcs();
// *known is 0 when the word is no command.
int RunCommand(const char *word, const char *line, int *known);
// Refuses a move request from an unusable position; returns 1 if it did.
int RefuseIllegalPosition();

// Output and debugging helpers.
void GiveHint();
void ShowPostnValues();
void DoDebug();
void TestSpeed(void (*f)(int16_t side, int16_t ply));

// Settings the terminal program prompts for; inert here.
void ChangeAlphaWindow();
void ChangeBetaWindow();
void ChangeSearchDepth();
void ChangeHashDepth();
void SetContempt();
void ChangeXwindow();
