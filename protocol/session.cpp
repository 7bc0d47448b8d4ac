// Start-up, signals and the plain text channel of the protocol program.
#include <csignal>
#include <cstdio>
#include <cstdlib>

#include "board.h"
#include "frontend.h"
#include "uxdsp.h"
#include "variant.h"

const ProgramVariant *variant = &ProtocolVariant;

// The interface reads our lines as they come and may send a line while we think,
// so neither stream may hold anything back in a buffer.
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

void ShowMessage(const char *text) {
  printf("%s\n", text);
}

void ShowText(const char *text) {
  fputs(text, stdout);
}

// Reads one blank-delimited word, consuming the blank that ends it; a longer word
// is cut at size - 1 characters and its rest is skipped.
int ReadWord(char *buf, int size) {
  if (size < 1) return 0;
  int c = getc(stdin);
  while (c == ' ' || c == '\t' || c == '\n' || c == '\r') c = getc(stdin);
  if (c == EOF) return 0;
  int n = 0;
  while (c != EOF && c != ' ' && c != '\t' && c != '\n' && c != '\r') {
    if (n < size - 1) buf[n++] = static_cast<char>(c);
    c = getc(stdin);
  }
  buf[n] = '\0';
  return 1;
}
