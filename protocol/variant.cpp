// Where the protocol program differs from the terminal program.
#include "eval.h"
#include "installed.h"
#include "startup.h"
#include "variant.h"

// The installed book comes last, so that one in the engine's folder still wins.
static const char *const protocol_book_files[] = {"morvane.book", InstalledBookFile, nullptr};

const ProgramVariant ProtocolVariant = {
    .name = "morvane-proto",
    .PawnAdvance = PawnAdvanceProtocol,
    .MaxSearchDepth = 96,
    .post = 0, // thinking lines only for an interface that asks for them (post)
    .easy_in_newgame = 0,
    .poll_interval = 500,
    .repetition_text = "Repetition",
    .pick_resets_budget = 1,
    .illegal_text = "Illegal move",
    .ambiguous_text = "Ambiguous move",
    .castle_short = {"O-O", "O-O-O"},
    .book_files = protocol_book_files,
    .book_variation_moves = 99,
    .prints_search_lines = 1,
    .game_end_moves = MAXGAMEMOVES,
    .early_startup = ProtocolStartUp,
    .spent_clock_budget = nullptr,
    .clock_set_by_user = 0,
    .draws_board = 0,
    .input_ends_search = 1,
    .shows_each_iteration = 0,
    .book_warning_form = "\n%s\n",
    .reports_saved_file = 0,
    .speed_test_counts_one_second = 1,
    .claims_repetition = 1,
};
