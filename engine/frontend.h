// The contract between the engine and a front end. Each program links exactly one
// front end, which defines every operation below (those its program never needs as
// empty bodies). The engine calls nothing else of a front end.
#pragma once
#include <cstdint>

// Start-up and shutdown.
void Initialize();           // install Die for interrupt and quit (terminal: start curses)
[[noreturn]] void ExitChess();  // end the process

// Input: one step of reading and carrying out commands (see the driver loop).
void InputCommand();

// Clocks and time control.
// ElapsedTime's modes: the search's periodic check of the time used, or the end
// of a move's timing (after a move is played or read, and when a game starts).
constexpr int16_t timing_check = 0, timing_restart = 1;
void ElapsedTime(int16_t iop);
void SetTimeControl();

// Search reports and signals.
void SearchStartStuff(int16_t side);
void TerminateSearch(int sig);
void ShowSidetoMove();
void ShowDepth(char ch);
void ShowCurrentMove(int16_t pnt, int16_t f, int16_t t);
void ShowResults(int16_t score, uint16_t *bestline, char ch);
void OutputMove();
int is_input();  // protocol program: a line of input waiting ends the search
// Protocol program: a command that changes the game (force, new, undo, ...) arrived
// during the search, which then plays no move. The terminal program returns 0.
int SearchAbandoned();

// Display (terminal program).
void ClrScreen();
void SelectLevel();
void UpdateDisplay(int16_t f, int16_t t, int16_t redraw, int16_t isspec);
void ShowMessage(const char *text);

// Plain text for the user: a prompt or report of the game-record module, or a
// protocol line the engine produces (the protocol front end writes it to standard
// output exactly as given, no line end added; the terminal shows it on its message
// line). And one blank-delimited word of at most size - 1 characters read into
// buf; ReadWord returns 0 when no word could be read (end of input).
void ShowText(const char *text);
int ReadWord(char *buf, int size);

// What a front end shows and draws, as opposed to what its engine computes
// (ProgramVariant): each front end defines its own table beside its engine
// settings and points `look` at it. The engine and the records only pass these
// texts on, and ask the table whether the front end wants the call at all.
struct FrontEndLook {
  const char *name;                // program name, for messages
  const char *repetition_text;     // DRAW text for a drawn repetition
  const char *illegal_text;        // VerifyMove: only match leaves the king attacked
  const char *ambiguous_text;      // VerifyMove: two or more matches
  const char *castle_short[2];     // mvstr[1] castling words: king side, queen side
  const char *book_warning_form;   // printf form of a book warning as plain text (ShowText),
                                   // or null: the warning is a message (ShowMessage)
  int16_t prints_search_lines;     // move selection prints its Move#/Nodes= lines
  int16_t reports_saved_file;      // SaveGame names the file it has written
  void (*early_startup)();         // run first by main, before the options (or null)
};

// The front ends' tables, each defined in its own front end's folder.
extern const FrontEndLook TerminalLook, ProtocolLook, UciLook;

extern const FrontEndLook *look;
