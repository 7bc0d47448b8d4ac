// The UCI program's start-up, which its table of differences names: it is built
// with the table, so that whatever links the table links the real start-up.
#include <csignal>
#include <cstdio>

#include "board.h"
#include "lines.h"
#include "platform/linebuffer.h"
#include "startup.h"

// The interface interrupts nothing: it sends stop. A stray interrupt (a terminal's
// Ctrl-C while a user tries the program by hand) is ignored, as the protocol
// program does.
static void Ignore(int) {}

// Every line reaches the interface as soon as it is complete. A position line
// carries the whole game, so lines may be as long as the longest game the record
// holds.
void UciStartUp() {
  LineBufferedOutput();
  setvbuf(stdin, nullptr, _IONBF, 0);
  SetInputLineMax(INPUT_LINE_LIMIT);
  flag.easy = 1; // the interface decides when we think on its time (go ponder)
  signal(SIGINT, Ignore);
}
