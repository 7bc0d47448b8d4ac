// The interface's lines: one buffered reader over standard input, which a front
// end's command loop, its prompts and the search's poll share.
//
// The search polls the reader while it thinks, so a line sent meanwhile is read
// then and can be looked at (WaitingLine) before it is consumed; the front end
// decides what such a line does to the search. Every line is kept to
// a bound of characters when it arrives; what lies beyond them up to the line
// end is dropped, so the rest of an over-long line is never read as a command.
#include "lines.h"

#include <cstring>
#include <sys/types.h>

#include "platform/stdin_poll.h"

namespace {

int line_max = INPUT_LINE_MAX;      // characters kept of a line
char buf[2 * INPUT_LINE_LIMIT + 4]; // received, not yet consumed; every line at most line_max + 1
int len;                            // bytes in buf
int line_len;                       // characters of the last, unfinished line stored so far
bool dropping;                      // the unfinished line is over-long: drop up to its end
bool at_eof;                        // the interface has closed our input

// Stores what was read, cutting every line at line_max characters.
void Store(const char *data, ssize_t n) {
  for (ssize_t i = 0; i < n; i++) {
    char c = data[i];
    if (c == '\n') {
      dropping = false;
      line_len = 0;
    } else if (dropping || line_len >= line_max) {
      dropping = true;
      continue;
    } else {
      line_len++;
    }
    buf[len++] = c;
  }
}

// One read of what standard input holds; blocks only when told to wait.
void Fill(bool wait) {
  if (at_eof) return;
  // Stored lines are at most line_max + 1 bytes long, so a full buffer always
  // holds a whole line to read first: the rest waits in the pipe meanwhile.
  int room = static_cast<int>(sizeof buf) - len;
  if (room == 0) return;
  char data[sizeof buf];
  int n = ReadStandardInput(data, room, wait);
  if (n < 0) return; // nothing there yet
  if (n == 0) {
    at_eof = true;
    return;
  }
  Store(data, n);
}

// The end of the first stored line from `from` on (the index of its line end), or -1.
int LineEnd(int from) {
  const void *nl = memchr(buf + from, '\n', static_cast<size_t>(len - from));
  return nl ? static_cast<int>(static_cast<const char *>(nl) - buf) : -1;
}

// An interface on another system may end its lines with CR LF: the CR is no part
// of the last word.
void DropCarriageReturn(char *line, int n) {
  bool ended = n > 0 && line[n - 1] == '\n';
  int last = ended ? n - 2 : n - 1;
  if (last < 0 || line[last] != '\r') return;
  if (ended) line[last] = '\n';
  line[ended ? last + 1 : last] = '\0';
}

void Consume(int n) {
  memmove(buf, buf + n, static_cast<size_t>(len - n));
  len -= n;
}

} // namespace

void SetInputLineMax(int chars) {
  line_max = chars < 1 ? 1 : chars > INPUT_LINE_LIMIT ? INPUT_LINE_LIMIT : chars;
}

int ReadLine(char *line, int size) {
  if (size < 1) return 0;
  for (;;) {
    int end = LineEnd(0);
    if (end < 0 && at_eof && len > 0) end = len; // a last line without its line end
    if (end >= 0) {
      int whole = end < len ? end + 1 : end; // with its line end, as received
      int n = whole < size - 1 ? whole : size - 1;
      memcpy(line, buf, static_cast<size_t>(n));
      line[n] = '\0';
      Consume(whole);
      DropCarriageReturn(line, n);
      return 1;
    }
    if (at_eof) return 0;
    Fill(true);
  }
}

int ReadInputWord(char *word, int size) {
  if (size < 1) return 0;
  int n = 0, i = 0;
  for (;;) {
    if (i == len) {
      Consume(i);
      i = 0;
      if (at_eof) break;
      Fill(true);
      continue;
    }
    char c = buf[i];
    bool blank = c == ' ' || c == '\t' || c == '\n' || c == '\r';
    i++;
    if (blank && n > 0) break;
    if (!blank && n < size - 1) word[n++] = c;
  }
  Consume(i);
  word[n] = '\0';
  return n > 0;
}

void PollInput() {
  Fill(false);
}

int WaitForLine() {
  for (;;) {
    if (LineEnd(0) >= 0) return 1;
    if (at_eof) return 0;
    Fill(true);
  }
}

int WaitingLine(int index, char *line, int size) {
  if (size < 1) return 0;
  int from = 0, end;
  for (; (end = LineEnd(from)) >= 0; from = end + 1) {
    if (index-- > 0) continue;
    int n = end - from < size - 1 ? end - from : size - 1;
    memcpy(line, buf + from, static_cast<size_t>(n));
    line[n] = '\0';
    return 1;
  }
  return 0;
}

int InputEnded() {
  return at_eof;
}

void ForgetInput() {
  len = line_len = 0;
  dropping = at_eof = false;
}
