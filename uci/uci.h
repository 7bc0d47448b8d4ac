// The Universal Chess Interface front end's own state and routines, shared by its
// source files. The engine reaches the front end only through the reports
// main.cpp registers.
#pragma once
#include <cstdint>

#include "engine.h"

#include "searchlimits.h"
#include "search.h"

// The settings an interface can change with setoption (options.cpp).
struct UciOptions {
  int16_t ponder;   // the interface may send go ponder (it decides; kept for it)
  int16_t own_book; // play book moves while the game follows the book
  int16_t random;   // a little noise in the evaluation (the `random` dither)
  int16_t contempt; // what a draw is worth to the engine, in hundredths of a pawn
  int16_t debug;    // debug on: the engine explains itself in info strings
  int16_t analyse_mode; // UCI_AnalyseMode: every go searches, none answers from the book
};
extern UciOptions options;
void PrintOptions();
void SetOption(const char *line);
// Puts the options into the engine's state again after a new game reset it.
void ApplyOptions();

// The position the interface set last (position.cpp). PositionCommand checks the
// line whole before it takes it; a refused line leaves no position, and
// PositionRefused then gives the reason (null while there is a position).
// The search plays no move, so the position stays the interface's from one go to
// the next; only the book is looked at again when the go that follows searched
// without it or a new book was read (BookForGo).
void PositionCommand(const char *line);
const char *PositionRefused();
void NewUciGame();
void ReconsiderBook(); // the next go takes the book afresh for its position
void BookForGo();

// The go command: the limits of the coming search (uci/clock.cpp), and the root
// moves it may choose from.
struct GoLimits : Limits {
  int16_t searchmoves = 0; // moves listed after searchmoves (the root list holds only those)
  uint16_t moves[ROOT_CHOICE_MAX];  // each packed
  int16_t pieces[ROOT_CHOICE_MAX];  // with its promotion piece, or 0
};
void StartThinking(const GoLimits &go);
// The interface says the expected move was played: the clock starts now.
void PonderHit();
// A new game: the reserve is sized afresh from its clocks.
void NewClockGame();
// Milliseconds since go: the search's time as the interface counts it in reports.
int64_t SearchMs();
// Set by go infinite and go ponder: the search gives no move until stop or
// ponderhit, even when it has ended by itself.
extern int16_t searching_until_told;
extern int16_t stop_requested; // stop (or a line that needs the search over) arrived

// Lines that arrive while the engine thinks (commands.cpp): isready is answered at
// once, stop and ponderhit act at once, quit ends the program; any other command
// (a new position, go) waits until the search has given its move.
void PollWhileThinking();
// After the search: waits for stop or ponderhit when the interface asked for a
// search without end.
void WaitUntilTold();

// The command loop and start-up (commands.cpp, session.cpp).
void CommandLoop();
void Initialize();
[[noreturn]] void ExitChess();

// The engine's reports as this program answers them (clock.cpp, output.cpp,
// session.cpp).
void ElapsedTime(int16_t iop);
void SetTimeControl();
int is_input();
void ShowDepth(char ch);
void ShowResults(int16_t score, uint16_t *bestline, char ch);
void ShowText(const char *text);
int ReadWord(char *word, int size);
// The search's move for the interface: bestmove, with the expected reply to
// ponder on when there is one.
void BestMove(const SearchResult &found);
// All of them, as EngineStart takes them (reports.cpp).
extern const EngineReports UciReports;

// Writes a line to the interface (session.cpp).
void Send(const char *line);
void InfoString(const char *text);
// The engine's remarks before uci (a missing book) wait until the interface has
// asked who we are: a UCI engine says nothing unasked. Sends those held (at uci).
void SendHeldRemarks();
