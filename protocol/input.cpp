// The command interpreter: thinking on the opponent's time, reading the
// interface's lines, and handing the move to the engine.
#include <csignal>
#include <cstdio>
#include <cstring>
#include <ctime>

#include "board.h"
#include "book.h"
#include "frontend.h"
#include "notation.h"
#include "platform/interrupt.h"
#include "ponder.h"
#include "search.h"
#include "sides.h"
#include "uxdsp.h"

// Think about our reply to the expected move while the opponent thinks. The
// search ends as soon as the interface sends a line (the clock's poll sees it);
// Sdepth then tells the next move selection how deep the continued search
// already is.
static void Ponder() {
  fflush(stdout);
  // The pondering search's clock starts now: left at the seconds of our last move,
  // it would end the pondering after its first iteration.
  RestartSecondsClock();
  PonderExpectedReply(nullptr);
  ft = static_cast<int32_t>(time(nullptr)) - time0;
}

// A word written as a move in the forms interfaces send: coordinates, with a
// promotion letter or not (in either case, with - or x between the squares),
// or a castling word.
static int MoveShaped(const char *w) {
  static const char *const castlings[] = {"O-O", "O-O-O", "o-o", "o-o-o", "0-0", "0-0-0"};
  for (const char *c : castlings)
    if (!strcmp(w, c)) return 1;
  auto square = [](const char *s) {
    return s[0] && strchr("abcdefghABCDEFGH", s[0]) && s[1] >= '1' && s[1] <= '8';
  };
  if (!square(w)) return 0;
  w += 2;
  if (*w == '-' || *w == 'x') w++;
  if (!square(w)) return 0;
  w += 2;
  if (*w == '=') w++;
  if (*w && strchr("nbrqkNBRQK", *w)) w++;
  return *w == '\0';
}

// A move the interface sent that we cannot play gets an answer; otherwise the
// interface waits for ever with its board ahead of ours. The move checker has
// answered ambiguous words and moves into check itself. The word a2a3 is also a
// command (analyse for Black) when it is no move.
static void RefuseMove(const char *word, int32_t shown) {
  if (messages_shown != shown || !MoveShaped(word) || !strcmp(word, "a2a3")) return;
  printf("Illegal move: %s\n", word);
}

// Reads lines until a move has been played or a command hands the move to the
// engine. The interface closing our input ends the program.
static void ReadUntilMove() {
  char line[256], word[256];
  while (!flag.quit) {
    if (!ReadLine(line, sizeof line)) ExitChess();
    if (line[0] == '\n') continue;
    if (sscanf(line, "%255s", word) != 1) continue;
    player = opponent;
    uint16_t mv;
    int handover;
    int32_t shown = messages_shown;
    if (VerifyMove(word, verify_play, &mv)) {
      // Only the expected reply keeps what was found while pondering.
      if (mv != hint) Sdepth = 0, ft = 0;
      handover = 1;
    } else {
      RefuseMove(word, shown);
      handover = RunCommand(word, line);
    }
    if (!handover) continue;
    if (!flag.force && !flag.mate && RefuseIllegalPosition()) continue;
    return;
  }
}

void InputCommand() {
  flag.quit = 0;
  ft = 0;
  player = opponent;
  if (hint != 0 && !flag.easy && Book == nullptr && !bad_position) Ponder();
  CatchInterrupts(Die);
  ClearIcs();
  ReadUntilMove();
  ElapsedTime(timing_restart);
  PassTurnInForceMode();
  CatchInterrupts(TerminateSearch);
}
