// The engine's reports as this program answers them, registered by main.
#include "uci.h"

// Depth and thinking lines become info lines; the clock's poll reads the lines
// that act during a search (stop, ponderhit, isready). The move the search finds
// comes back to the command loop, which writes bestmove itself.
const EngineReports UciReports = {
    .clock = ElapsedTime,
    .time_control = SetTimeControl,
    .search_started = nullptr,
    .side_to_move = nullptr,
    .depth = ShowDepth,
    .current_move = nullptr,
    .thinking = ShowResults,
    .move_played = nullptr,
    .stop_asked = is_input,
    .abandoned = nullptr,
    .clear_screen = nullptr,
    .select_level = nullptr,
    .display = nullptr,
    .message = nullptr,
    .text = ShowText,
    .read_word = ReadWord,
};
