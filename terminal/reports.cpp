// The engine's reports as this program answers them, registered by main.
#include "nuxdsp.h"

// Everything the terminal shows of the engine's work; the search's input poll is
// the interrupt key (TerminateSearch), so the search asks nothing after an
// iteration and is never abandoned.
const EngineReports TerminalReports = {
    .clock = ElapsedTime,
    .time_control = SetTimeControl,
    .search_started = SearchStartStuff,
    .side_to_move = ShowSidetoMove,
    .depth = ShowDepth,
    .current_move = ShowCurrentMove,
    .thinking = ShowResults,
    .move_played = OutputMove,
    .stop_asked = nullptr,
    .abandoned = nullptr,
    .clear_screen = ClrScreen,
    .select_level = SelectLevel,
    .display = UpdateDisplay,
    .message = ShowMessage,
    .text = ShowText,
    .read_word = ReadWord,
};
