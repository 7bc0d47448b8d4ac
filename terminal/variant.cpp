// Where the terminal program differs from the protocol program.
#include "board.h"
#include "timeman.h"
#include "eval.h"
#include "engine.h"
#include "installed.h"
#include "variant.h"

// The installed book comes last, so that one in the stated places still wins.
static const char *const terminal_book_files[] = {"/usr/games/lib/morvane.book", "morvane.book",
                                                  InstalledBookFile, nullptr};

const ProgramVariant TerminalVariant = {
    .PawnAdvance = PawnAdvanceTerminal,
    .MaxSearchDepth = 29,
    .post = 0,
    .easy_in_newgame = 1,
    .poll_interval = 50,
    .pick_resets_budget = 0,
    .book_files = terminal_book_files,
    .book_variation_moves = 109,
    .game_end_moves = 191,
    .spent_clock_budget = AverageMoveSeconds, // never forfeits on time
    .clock_set_by_user = 1,
    .input_ends_search = 0,
    .speed_test_counts_one_second = 0,
    .claims_repetition = 1,
};

// What the terminal program shows and draws.
const FrontEndLook TerminalLook = {
    .name = "morvane",
    .repetition_text = "Repitition",
    .illegal_text = "Illegal Move!!",
    .ambiguous_text = "Ambiguous Move!",
    .castle_short = {"o-o", "o-o-o"},
    .book_warning_form = nullptr,
    .prints_search_lines = 0,
    .reports_saved_file = 1,
    .early_startup = nullptr,
};
