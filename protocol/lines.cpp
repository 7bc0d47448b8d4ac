// What the interface's lines do to a search of the protocol program. The lines
// themselves come through the shared reader (lines.h).
//
// The search polls the reader while it thinks, so a line sent meanwhile is read
// then and looked at: some end the search (Effect below), the rest stay in the
// buffer and are carried out in order once the move is out.
#include <cstdio>
#include <cstring>

#include "board.h"
#include "lines.h"
#include "search.h"
#include "uxdsp.h"

namespace {

// What a waiting line does to a search for our own move. The commands that change
// the game or leave it stop the search, and no move is played: the interface no
// longer expects one. `?` asks for the move now. Everything else (clocks, names,
// ping, moves sent out of turn) waits until the move is out.
enum LineEffect { WAITS, ABANDONS, MOVES_NOW };

LineEffect Effect(const char *word) {
  static const char *const abandoning[] = {"force", "new",    "result", "quit", "edit",
                                           "undo",  "remove", "white",  "black"};
  if (!strcmp(word, "?")) return MOVES_NOW;
  for (const char *w : abandoning)
    if (!strcmp(word, w)) return ABANDONS;
  return WAITS;
}

// The effect of the first waiting line that has one.
LineEffect WaitingEffect() {
  PollInput();
  char line[INPUT_LINE_MAX + 1], word[16];
  for (int i = 0; WaitingLine(i, line, sizeof line); i++) {
    if (sscanf(line, "%15s", word) != 1) continue;
    LineEffect e = Effect(word);
    if (e != WAITS) return e;
  }
  return WAITS;
}

} // namespace

int ReadWord(char *word, int size) {
  return ReadInputWord(word, size);
}

int is_input() {
  // Thinking on the opponent's time or analysing, any line ends the search: it is
  // read, and the thinking starts again from what it says.
  if (pondering || analyze_mode) {
    char line[2];
    PollInput();
    // The analysis status request is answered without stopping the search.
    if (analyze_mode) AnswerStatusRequests();
    return InputEnded() || WaitingLine(0, line, sizeof line);
  }
  switch (WaitingEffect()) {
  case ABANDONS:
    return 1;
  case MOVES_NOW:
    // The first iteration is the one that gives every root move a real score.
    return Sdepth > 1;
  default:
    // The interface is gone: play what we have, then read the end of input.
    return InputEnded() && Sdepth > 1;
  }
}

int SearchAbandoned() {
  return !pondering && !analyze_mode && WaitingEffect() == ABANDONS;
}
