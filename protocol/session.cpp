// Start-up, signals and the plain text channel of the protocol program.
#include <csignal>
#include <cstdio>
#include <cstdlib>

#include "board.h"
#include "frontend.h"
#include "platform/interrupt.h"
#include "uxdsp.h"
#include "variant.h"

const ProgramVariant *variant = &ProtocolVariant;

void Die(int) {}

void Initialize() {
  CatchInterrupts(Die);
}

void ExitChess() {
  exit(0);
}

// The terminal program's screen operations have nothing to do here.
void ClrScreen() {}
void SelectLevel() {}
void UpdateDisplay(int16_t, int16_t, int16_t, int16_t) {}

int32_t messages_shown;

void ShowMessage(const char *text) {
  messages_shown++;
  printf("%s\n", text);
}

void ShowText(const char *text) {
  fputs(text, stdout);
}
