// The points where the programs differ. Each front end defines one ProgramVariant
// and points `variant` at it; the engine reads it and never asks which program it
// is built into any other way. Each field says what differs, not which program.
#pragma once
#include <cstdint>

// The seconds a side may think once its clock shows no time left.
using SpentClockFn = int32_t (*)(int16_t side);

struct ProgramVariant {
  const char *name;                 // program name, for messages
  const int16_t *PawnAdvance;       // [64] pawn advance table, White's view
  int16_t MaxSearchDepth;           // deepest iteration after a new game
  int16_t post;                     // flag.post after a new game
  int16_t easy_in_newgame;          // NewGame sets flag.easy = 1
  int32_t poll_interval;            // nodes between clock checks
  const char *repetition_text;      // DRAW text for a drawn repetition
  int16_t pick_resets_budget;       // each ordering step resets timeout/ExtraTime/ResponseTime
  const char *illegal_text;         // VerifyMove: only match leaves the king attacked
  const char *ambiguous_text;       // VerifyMove: two or more matches
  const char *castle_short[2];      // mvstr[1] castling words: king side, queen side
  const char *const *book_files;    // book file names tried in order, null-terminated
  int16_t book_variation_moves;     // size of the book reader's variation array
  int16_t prints_search_lines;      // move selection prints its Move#/Nodes= lines
  int16_t game_end_moves;           // move selection ends the game at this GameCnt
  void (*early_startup)();          // run first by main, before the options (or null)
  SpentClockFn spent_clock_budget;  // move budget once the side's clock has run out (or null)
  int16_t clock_set_by_user;        // a new game starts the screen's clocks or asks for a level
                                    // (else it budgets the first move from the interface's clock)
  int16_t draws_board;              // the board is redrawn after a new game, a load, a move entered
  int16_t input_ends_search;        // a line of input waiting ends the search after an iteration
  int16_t shows_each_iteration;     // move selection reports every iteration (ShowResults, '.')
  const char *book_warning_form;    // printf form of a book warning as plain text (ShowText),
                                    // or null: the warning is a message (ShowMessage)
  int16_t reports_saved_file;       // SaveGame names the file it has written
  int16_t speed_test_counts_one_second; // a speed test under a second is timed as one (else rate 0)
  int16_t claims_repetition;        // a threefold repetition on the board is claimed, no move
};

// The programs' tables, each defined by its own front end.
extern const ProgramVariant TerminalVariant, ProtocolVariant, UciVariant;

extern const ProgramVariant *variant;
