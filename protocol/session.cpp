// Start-up, signals and the plain text channel of the protocol program.
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "board.h"
#include "platform/interrupt.h"
#include "uxdsp.h"
#include "variant.h"

void Die(int) {}

void Initialize() {
  CatchInterrupts(Die);
}

void ExitChess() {
  exit(0);
}


// The move checker's refusal of a move into check is answered by the command
// loop, with the move, in the form the interfaces read ("Illegal move: e2e4").
void ShowMessage(const char *text) {
  if (text != look->illegal_text) printf("%s\n", text);
}

// Every message is a line of its own, so that the next answer (a pong) is not
// glued to it.
void ShowText(const char *text) {
  fputs(text, stdout);
  size_t n = strlen(text);
  if (n == 0 || text[n - 1] != '\n') putchar('\n');
}
