// Where the UCI program differs: the protocol program's engine (its pawn-advance
// table, depth limit, polling and budget), its own book places and messages.
#include "driver.h"
#include "eval.h"
#include "engine.h"
#include "installed.h"
#include "startup.h"
#include "variant.h"

// The installed book first, as the BookFile option says; the current folder when
// the program runs where it was built.
static const char *const uci_book_files[] = {InstalledBookFile, "morvane.book", nullptr};

// No draw is claimed by the engine: the interface judges the game, and a move is
// always given in a position that has one.
const ProgramVariant UciVariant = {
    .PawnAdvance = PawnAdvanceProtocol,
    .MaxSearchDepth = 96,
    .post = 1,
    .easy_in_newgame = 0,
    .poll_interval = 500,
    .pick_resets_budget = 1,
    .book_files = uci_book_files,
    .book_variation_moves = 99,
    .game_end_moves = MAXGAMEMOVES,
    .spent_clock_budget = nullptr,
    .clock_set_by_user = 0,
    .input_ends_search = 1,
    .speed_test_counts_one_second = 1,
    .claims_repetition = 0,
};

// What the UCI program shows: nothing but its protocol, no board.
const FrontEndLook UciLook = {
    .name = "morvane-uci",
    .repetition_text = "Repetition",
    .illegal_text = "Illegal move",
    .ambiguous_text = "Ambiguous move",
    .castle_short = {"O-O", "O-O-O"},
    .book_warning_form = "%s",
    .prints_search_lines = 0,
    .reports_saved_file = 0,
    .early_startup = UciStartUp,
};

// The interface sets the game, the clocks and the book (go, setoption): of the
// command line only the table and evaluation switches mean something here. The
// usage is named before main runs, as the command line is read before anything
// of the program starts.
static const char kUciUsage[] =
    "  -h             do not use the transposition table\n"
    "  +h             use the transposition table (the default)\n"
    "  -xN            window of the lazy evaluation, N hundredths of a pawn (default 90)\n"
    "  --help         show this help and exit\n"
    "  --version      show the version and exit\n"
    "Everything else is set by the chess interface over UCI (its setoption and go).\n";
[[maybe_unused]] static const bool uci_usage_set = (SetProgramUsage(kUciUsage), true);
