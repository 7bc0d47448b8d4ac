// The engine as a front end sees it: the operations a front end asks for, and the
// reports the engine gives back through the callbacks the front end registers.
// Each program's front end owns main and its command loop; the engine never
// calls a function of a front end by name, only the callbacks registered here, so
// the engine links without any front end and a tool or test registers only the
// reports it wants (an empty callback: not wanted).
#pragma once
#include <cstdint>

#include "searchlimits.h"
#include "types.h"

struct ProgramVariant;

// What a front end shows and draws, as opposed to what its engine computes
// (ProgramVariant): each front end defines its own table beside its engine
// settings and hands it to EngineStart. The engine and the records only pass these
// texts on, and ask the table whether the front end wants the call at all.
struct FrontEndLook {
  const char *name;                // program name, for messages
  const char *repetition_text;     // DRAW text for a drawn repetition
  const char *illegal_text;        // VerifyMove: only match leaves the king attacked
  const char *ambiguous_text;      // VerifyMove: two or more matches
  const char *castle_short[2];     // mvstr[1] castling words: king side, queen side
  const char *book_warning_form;   // printf form of a book warning as plain text (text),
                                   // or null: the warning is a message (message)
  int16_t prints_search_lines;     // move selection prints its Move#/Nodes= lines
  int16_t reports_saved_file;      // SaveGame names the file it has written
  void (*early_startup)();         // run first by start-up, before the options (or null)
};

// The front ends' tables, each defined in its own front end's folder.
extern const FrontEndLook TerminalLook, ProtocolLook, UciLook;
// The table of the program running (EngineStart sets it).
extern const FrontEndLook *look;

// The clock callback's modes: the search's periodic check of the time used (where
// a front end also looks for input that ends the search), or the end of a move's
// timing (after a move is played or read, and when a game starts).
constexpr int16_t timing_check = 0, timing_restart = 1;

// What the engine reports while it works. Every member may be left empty.
struct EngineReports {
  // The clock: the search calls it at each of its time checks (timing_check) and
  // whenever a move's timing starts again (timing_restart). A front end reads its
  // clock here, and polls its input: a command that must end the search sets
  // flag.timeout. Without it the search stops only at its depth.
  void (*clock)(int16_t iop);
  // A clock's time control has run out of moves: the next control starts.
  void (*time_control)();
  // A search for `side` starts, and the side to move it searches for.
  void (*search_started)(int16_t side);
  void (*side_to_move)();
  // An iteration starts (' '), or is searched again after failing low ('-') or
  // high ('+'); Sdepth is its depth.
  void (*depth)(char ch);
  // The root move at position pnt of the root list, from f to t, is being searched.
  void (*current_move)(int16_t pnt, int16_t f, int16_t t);
  // The thinking line: a root move has become best ('&' inside the window, '+'/'-'
  // the bound it broke), or an iteration has ended ('.'); line[1..] is its line.
  void (*thinking)(int16_t score, uint16_t *line, char ch);
  // A move has been played on the board for the computer (mvstr holds its text,
  // root its node and score, hint the expected reply, DRAW and GameEnded the end
  // of the game), or no move could be played (mvstr[0] empty).
  void (*move_played)();
  // After each iteration: nonzero ends the search (a line of input waiting, a
  // stop). Asked only by a program whose table says input ends a search.
  int (*stop_asked)();
  // After the search: nonzero when the front end's game has changed meanwhile and
  // it expects no move.
  int (*abandoned)();
  // The terminal's screen: clear it, ask for a level, redraw the board after the
  // move from f to t (redraw: all of it), a message on the message line.
  void (*clear_screen)();
  void (*select_level)();
  void (*display)(int16_t f, int16_t t, int16_t redraw, int16_t isspec);
  void (*message)(const char *text);
  // Plain text for the user: a prompt or report of the game-record module, or a
  // protocol line the engine produces (written exactly as given, no line end
  // added). And one blank-delimited word of at most size - 1 characters read into
  // buf; 0 when none could be read (end of input).
  void (*text)(const char *text);
  int (*read_word)(char *buf, int size);
};

// The callbacks registered now (EngineStart sets them; a test may change them).
extern EngineReports reports;

// Start-up: the program's settings and look, its reports, the move tables and a
// new game. Call once before anything else.
void EngineStart(const ProgramVariant *v, const FrontEndLook *l, const EngineReports &r);
// A new game from the initial position, with the program's settings.
void EngineNewGame();

// What a caller that sets up its own games (a tool, a test) chooses instead of a
// program's command line and commands: the computer's side, a fixed time a move on
// clocks that stand still, the deepest iteration and whether the book is asked.
struct GameSettings {
  int16_t computer = black;     // the colour the engine plays; the other's moves are read
  int32_t seconds_per_move = 5; // the budget of every move; no clock runs down
  int16_t max_depth = 0;        // the deepest iteration; 0: the program's own
  int16_t book = 1;             // 0: no book move, every move is searched
};
// Puts the settings in force for the position on the board, which starts afresh
// as far as the search goes: no search is continued, no time has been thought on
// the opponent's, no stop is pending.
void EngineUseSettings(const GameSettings &settings);

// What a search found. best and ponder are packed moves (0: none); their texts are
// in coordinates with the promotion letter. ponder is the expected reply, given
// only when it is legal after best.
struct SearchResult {
  uint16_t best = 0;
  uint16_t best_flags = 0; // the move's kind (capture, promotion piece, castling)
  uint16_t ponder = 0;
  int16_t score = 0;
  char best_text[8] = "";
  char ponder_text[8] = "";
};

// How SearchPosition treats the move it finds.
enum SearchPlay : int16_t {
  search_only = 0, // the position stays as it was; the move is only reported back
  search_play = 1, // the move is played and recorded as the computer's (move_played)
  search_ponder = 2 // thinking on the opponent's time: nothing is played, the depth kept
};
// Searches the position for `side` within the budget the time manager has been
// given (AimAtLimits for Limits, or a program's level) and returns its move.
SearchResult SearchPosition(int16_t side, SearchPlay play);
// Ends the search running now at its next check; it still returns its move.
void StopSearch();

// The search's time check and its reports from the root, kept out of line: they
// are called seldom, and inlined into the search's loop they cost it registers at
// every node.
[[gnu::noinline]] void ClockCheck();
[[gnu::noinline]] void ReportCurrentMove(int16_t pnt, int16_t f, int16_t t);
[[gnu::noinline]] void ReportThinking(int16_t score, uint16_t *line, char ch);

// The engine's and the game records' own plain text and messages; a report no
// front end wants is skipped.
inline void ReportText(const char *text) {
  if (reports.text) reports.text(text);
}
inline void ReportMessage(const char *text) {
  if (reports.message) reports.message(text);
}
