// Start-up, signals and the plain text channel of the UCI program.
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "board.h"
#include "lines.h"
#include "platform/interrupt.h"
#include "uci.h"
#include "variant.h"

// The interface interrupts nothing: it sends stop (start-up ignores the interrupt
// too).
static void Ignore(int) {}

void Initialize() {
  CatchInterrupts(Ignore);
}

void ExitChess() {
  fflush(stdout);
  exit(0);
}

void Send(const char *line) {
  fputs(line, stdout);
  putchar('\n');
}

void InfoString(const char *text) {
  printf("info string %s\n", text);
}

// The engine's own remarks (a missing book, a refused move) become info strings,
// which interfaces show or log; any other line would be a protocol error.
static void SendRemarks(const char *text) {
  char piece[256];
  while (*text) {
    size_t n = strcspn(text, "\n");
    if (n > 0) {
      snprintf(piece, sizeof piece, "%.*s", static_cast<int>(n), text);
      InfoString(piece);
    }
    text += n;
    if (*text == '\n') text++;
  }
}

// Remarks made before the interface sent uci, kept for after its uciok (what
// does not fit is dropped).
static char held[512];
static bool asked;

void SendHeldRemarks() {
  asked = true;
  SendRemarks(held);
  held[0] = '\0';
}

void ShowText(const char *text) {
  if (asked) {
    SendRemarks(text);
    return;
  }
  size_t used = strlen(held);
  snprintf(held + used, sizeof held - used, "%s\n", text);
}

int ReadWord(char *word, int size) {
  return ReadInputWord(word, size);
}
