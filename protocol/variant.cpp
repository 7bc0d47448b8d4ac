// Where the protocol program differs from the terminal program.
#include "eval.h"
#include "engine.h"
#include "installed.h"
#include "startup.h"
#include "variant.h"

// The installed book comes last, so that one in the engine's folder still wins.
static const char *const protocol_book_files[] = {"morvane.book", InstalledBookFile, nullptr};

const ProgramVariant ProtocolVariant = {
    .PawnAdvance = PawnAdvanceProtocol,
    .MaxSearchDepth = 96,
    .post = 0, // thinking lines only for an interface that asks for them (post)
    .easy_in_newgame = 0,
    .poll_interval = 500,
    .pick_resets_budget = 1,
    .book_files = protocol_book_files,
    .book_variation_moves = 99,
    .game_end_moves = MAXGAMEMOVES,
    .spent_clock_budget = nullptr,
    .clock_set_by_user = 0,
    .input_ends_search = 1,
    .speed_test_counts_one_second = 1,
    .claims_repetition = 1,
};

// What the protocol program shows: plain lines on standard output, no board.
const FrontEndLook ProtocolLook = {
    .name = "morvane-proto",
    .repetition_text = "Repetition",
    .illegal_text = "Illegal move",
    .ambiguous_text = "Ambiguous move",
    .castle_short = {"O-O", "O-O-O"},
    .book_warning_form = "\n%s\n",
    .prints_search_lines = 1,
    .reports_saved_file = 0,
    .early_startup = ProtocolStartUp,
};
