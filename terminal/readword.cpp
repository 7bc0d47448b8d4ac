// Reading words at a prompt. Every line is read into a bounded buffer and
// echoed by hand, so that nothing typed can pass its buffer or the screen edge.
#include <curses.h>
#include <poll.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>

#include "engine.h"
#include "nuxdsp.h"

enum { LINE_READ = 1, LINE_INTERRUPTED = 0, LINE_GONE = -1 };

static bool IsErase(int ch) {
  return ch == KEY_BACKSPACE || ch == 127 || ch == 8 || ch == erasechar();
}

// Reads one line at the cursor into line (at most size - 1 characters kept).
static int ReadLine(char *line, int size) {
  int y, x;
  getyx(stdscr, y, x);
  int n = 0, shown = 0, errors = 0;
  line[0] = '\0';
  for (;;) {
    if (AbortPending()) return LINE_INTERRUPTED;
    int ch = wgetch(stdscr);
    if (ch == ERR) {
      if (AbortPending()) return LINE_INTERRUPTED;
      // A read cut short by a signal can leave one failed read behind; a
      // terminal that has gone fails every time.
      if (++errors > 50) return LINE_GONE;
      continue;
    }
    errors = 0;
    if (ch == '\n' || ch == '\r' || ch == KEY_ENTER) return LINE_READ;
    if (IsErase(ch) || ch == killchar()) {
      n = IsErase(ch) && n > 0 ? n - 1 : 0;
      line[n] = '\0';
      while (shown > n) mvwaddch(stdscr, y, x + --shown, ' ');
      wmove(stdscr, y, x + shown);
    } else if (ch >= ' ' && ch < 127 && n < size - 1) {
      line[n++] = static_cast<char>(ch);
      line[n] = '\0';
      // Past the right edge the text is kept but no longer echoed.
      if (shown == n - 1 && x + shown < COLS - 1) {
        waddch(stdscr, static_cast<chtype>(ch));
        shown++;
      }
    }
    wrefresh(stdscr);
  }
}

int KeyWaiting() {
  struct pollfd p = {STDIN_FILENO, POLLIN, 0};
  return poll(&p, 1, 0) > 0 && (p.revents & POLLIN);
}

// The first run of non-blank characters of line, cut to size - 1 characters.
static void FirstWord(const char *line, char *buf, int size) {
  while (*line == ' ' || *line == '\t') line++;
  int n = 0;
  while (line[n] && line[n] != ' ' && line[n] != '\t' && n < size - 1) {
    buf[n] = line[n];
    n++;
  }
  buf[n] = '\0';
}

int PromptWord(int row, int col, const char *prompt, char *buf, int size) {
  buf[0] = '\0';
  for (;;) {
    if (AbortPending()) AskAbort();
    mvwprintw(stdscr, row, col, "%s", prompt);
    ClrEoln();
    fflush(stdout);
    char line[256];
    int r = ReadLine(line, sizeof line);
    if (r == LINE_GONE) return -1;
    if (r == LINE_READ) {
      FirstWord(line, buf, size);
      // An answered question leaves the message line free for what follows.
      if (row == MESSAGE_ROW && col == INFO_COL) ClearMessage();
      return buf[0] != '\0';
    }
  }
}

// The game-record module has shown its prompt on the message line with ShowText;
// the word is read right after it.
static char last_text[128];

int ReadWord(char *buf, int size) {
  if (size <= 0) return 0;
  int y, x;
  getyx(stdscr, y, x);
  // Keep what the message line shows, so the prompt can be put back after an
  // interrupt has been answered.
  int n = x - INFO_COL;
  if (n > static_cast<int>(sizeof last_text) - 1) n = sizeof last_text - 1;
  last_text[0] = '\0';
  if (n > 0) mvwinnstr(stdscr, y, INFO_COL, last_text, n);
  return PromptWord(y, INFO_COL, last_text, buf, size) > 0;
}
