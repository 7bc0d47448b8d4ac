// Where the terminal program differs from the protocol program.
#include "board.h"
#include "eval.h"
#include "installed.h"
#include "variant.h"

// The installed book comes last, so that one in the stated places still wins.
static const char *const terminal_book_files[] = {"/usr/games/lib/morvane.book", "morvane.book",
                                                  InstalledBookFile, nullptr};

// The terminal program never forfeits on time. Once the computer's clock has run
// out, the formula's budget is below a second and the move would come from a
// one-ply search; the computer thinks instead for the time the control gives
// one move on average, held between 3 and 10 seconds.
static int32_t SpentClockBudget(int16_t) {
  int64_t share = TCmoves > 0 ? 60 * static_cast<int64_t>(TCminutes) / TCmoves : 0;
  return share < 3 ? 3 : share > 10 ? 10 : static_cast<int32_t>(share);
}

const ProgramVariant TerminalVariant = {
    .name = "morvane",
    .PawnAdvance = PawnAdvanceTerminal,
    .MaxSearchDepth = 29,
    .post = 0,
    .easy_in_newgame = 1,
    .poll_interval = 50,
    .repetition_text = "Repitition",
    .pick_resets_budget = 0,
    .illegal_text = "Illegal Move!!",
    .ambiguous_text = "Ambiguous Move!",
    .castle_short = {"o-o", "o-o-o"},
    .book_files = terminal_book_files,
    .book_variation_moves = 109,
    .prints_search_lines = 0,
    .game_end_moves = 191,
    .early_startup = nullptr,
    .spent_clock_budget = SpentClockBudget,
    .clock_set_by_user = 1,
    .draws_board = 1,
    .input_ends_search = 0,
    .shows_each_iteration = 1,
    .book_warning_form = nullptr,
    .reports_saved_file = 1,
    .speed_test_counts_one_second = 0,
};
