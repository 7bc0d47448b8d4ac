// Thinking on the opponent's time, the step both programs take before they read
// the opponent's move.
#pragma once
#include <cstdint>

// 1 while the engine thinks on the opponent's time, with the reply it expects
// tried on the board; each front end's clock poll then also watches its input.
extern int16_t pondering;

// Tries the expected reply `hint` on the board and searches the engine's answer
// to it until the search ends (the front end's poll stops it when input comes),
// then takes the reply back and restores the en passant square. `started` (or
// null) runs once the reply is on the board, before the search. Sdepth then tells
// the next move selection how deep the continued search already is.
void PonderExpectedReply(void (*started)());
