// Start and end of curses mode and the two handlers of the interrupt and quit
// signals.
#include <curses.h>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "board.h"
#include "gamefile.h"
#include "nuxdsp.h"
#include "variant.h"


static volatile sig_atomic_t abort_requested = 0;

// Without SA_RESTART a read waiting for a key returns at once, so that the
// interrupt is answered while the user is being asked for a word.
static void SetHandler(void (*handler)(int)) {
  struct sigaction sa;
  memset(&sa, 0, sizeof sa);
  sa.sa_handler = handler;
  sigemptyset(&sa.sa_mask);
  sigaction(SIGINT, &sa, nullptr);
  sigaction(SIGQUIT, &sa, nullptr);
}

// The handler may interrupt a curses call, so it only records the key; the
// question is asked by AskAbort at the next prompt.
void Die(int) {
  abort_requested = 1;
}

void TerminateSearch(int) {
  SetHandler(SIG_IGN);
  flag.timeout = 1;
  flag.bothsides = 0;
  SetHandler(Die);
}

void InstallDie() {
  SetHandler(Die);
}
void InstallTerminateSearch() {
  SetHandler(TerminateSearch);
}
int AbortPending() {
  return abort_requested != 0;
}

// The question borrows the message line; what it covered (a message, or a line
// of the level menu) is put back when the answer is not "yes".
void AskAbort() {
  SetHandler(SIG_IGN);
  abort_requested = 0;
  chtype covered[256];
  int n = COLS - INFO_COL < 255 ? COLS - INFO_COL : 255;
  mvwinchnstr(stdscr, MESSAGE_ROW, INFO_COL, covered, n);
  char answer[80];
  PromptWord(MESSAGE_ROW, INFO_COL, "Abort? ", answer, sizeof answer);
  if (strcmp(answer, "yes") == 0) ExitChess();
  mvwaddchnstr(stdscr, MESSAGE_ROW, INFO_COL, covered, n);
  wrefresh(stdscr);
  SetHandler(Die);
}

void Initialize() {
  SetHandler(Die);
  initscr();
  cbreak();
  // Words are echoed by the reader itself, which keeps them within their buffer.
  noecho();
  keypad(stdscr, TRUE);
  if (LINES < 24 || COLS < 80) {
    int lines = LINES, cols = COLS;
    endwin();
    fprintf(stderr, "%s needs a screen of at least 24 rows and 80 columns;\n", look->name);
    fprintf(stderr, "this one has %d rows and %d columns.\n", lines, cols);
    exit(1);
  }
}

void ExitChess() {
  ListGame();
  wmove(stdscr, 23, 0);
  wrefresh(stdscr);
  nocbreak();
  endwin();
  exit(0);
}
