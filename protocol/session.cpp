// Start-up, signals and the plain text channel of the protocol program.
#include <csignal>
#include <cstdio>
#include <cstdlib>

#include "board.h"
#include "frontend.h"
#include "uxdsp.h"
#include "variant.h"

const ProgramVariant *variant = &ProtocolVariant;

// The interface reads our lines as they come, so output holds nothing back in a
// buffer. Input is read by our own line reader (lines.cpp) and never through the
// stream, which stays unbuffered so that nothing could collect in it unseen.
void ProtocolStartUp() {
  setvbuf(stdout, nullptr, _IONBF, 0);
  setvbuf(stdin, nullptr, _IONBF, 0);
  flag.easy = 1;
  signal(SIGINT, catch_sigint);
  printf("\nMorvane %s by Tesmar/Ulbrin\n", VERSION);
  fputs("Protocol support by Tesmar/Ulbrin, 18-07-11\n\n", stdout);
  fputs("This version only works via a winboard\n", stdout);
  fputs("protocol compatible chess interface.\n", stdout);
  fputs("type 'exit' or 'quit' to terminate.\n\n> ", stdout);
}

void catch_sigint(int sig) {
  signal(sig, catch_sigint);
}

void Die(int) {}

void Initialize() {
  signal(SIGINT, Die);
  signal(SIGQUIT, Die);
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
