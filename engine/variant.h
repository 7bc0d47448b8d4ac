// The evaluation and search settings in which the programs differ. Each front end
// defines one ProgramVariant and hands it to EngineStart (engine.h); the engine reads it and
// never asks which program it is built into any other way. Each field says what
// differs, not which program. What a front end shows and draws is its own table
// (FrontEndLook, engine.h).
#pragma once
#include <cstdint>

// The seconds a side may think once its clock shows no time left.
using SpentClockFn = int32_t (*)(int16_t side);

struct ProgramVariant {
  const int16_t *PawnAdvance;       // [64] pawn advance table, White's view
  int16_t MaxSearchDepth;           // deepest iteration after a new game
  int16_t post;                     // flag.post after a new game
  int16_t easy_in_newgame;          // NewGame sets flag.easy = 1
  int32_t poll_interval;            // nodes between clock checks
  int16_t pick_resets_budget;       // each ordering step resets timeout/ExtraTime/ResponseTime
  const char *const *book_files;    // book file names tried in order, null-terminated
  int16_t book_variation_moves;     // size of the book reader's variation array
  int16_t game_end_moves;           // move selection ends the game at this GameCnt
  SpentClockFn spent_clock_budget;  // move budget once the side's clock has run out (or null)
  int16_t clock_set_by_user;        // a new game starts the screen's clocks or asks for a level
                                    // (else it budgets the first move from the interface's clock)
  int16_t input_ends_search;        // a line of input waiting ends the search after an iteration
  int16_t speed_test_counts_one_second; // a speed test under a second is timed as one (else rate 0)
  int16_t claims_repetition;        // a threefold repetition on the board is claimed, no move
};

// The programs' tables, each defined by its own front end.
extern const ProgramVariant TerminalVariant, ProtocolVariant, UciVariant;

extern const ProgramVariant *variant;
