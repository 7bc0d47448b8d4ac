// The engine's reports as this program answers them, registered by main.
#include "uxdsp.h"

// The interface sees thinking lines and moves; there is no screen to draw.
const EngineReports ProtocolReports = {
    .clock = ElapsedTime,
    .time_control = SetTimeControl,
    .search_started = SearchStartStuff,
    .side_to_move = ShowSidetoMove,
    .depth = ShowDepth,
    .current_move = ShowCurrentMove,
    .thinking = ShowResults,
    .move_played = OutputMove,
    .stop_asked = is_input,
    .abandoned = SearchAbandoned,
    .clear_screen = nullptr,
    .select_level = nullptr,
    .display = nullptr,
    .message = ShowMessage,
    .text = ShowText,
    .read_word = ReadWord,
};
