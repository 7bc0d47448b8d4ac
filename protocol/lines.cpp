// The interface's lines: one buffered reader over standard input, which the
// command interpreter, edit mode, the file prompts and the search's poll share.
//
// The search polls the reader while it thinks, so a line sent meanwhile is read
// then and looked at: some end the search (Effect below), the rest stay in the
// buffer and are carried out in order once the move is out. Every line is kept
// to LINE_MAX characters when it arrives; what lies beyond them up to the line
// end is dropped, so the rest of an over-long line is never read as a command.
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <sys/select.h>
#include <unistd.h>

#include "board.h"
#include "search.h"
#include "uxdsp.h"

namespace {

constexpr int LINE_MAX = 254; // characters before the line end, as a 256-byte buffer holds

char buf[4096];   // received, not yet consumed; every stored line at most LINE_MAX + 1
int len;          // bytes in buf
int line_len;     // characters of the last, unfinished line stored so far
bool dropping;    // the unfinished line is over-long: drop up to its end
bool at_eof;      // the interface has closed our input

// Stores what was read, cutting every line at LINE_MAX characters.
void Store(const char *data, ssize_t n) {
  for (ssize_t i = 0; i < n; i++) {
    char c = data[i];
    if (c == '\n') {
      dropping = false;
      line_len = 0;
    } else if (dropping || line_len >= LINE_MAX) {
      dropping = true;
      continue;
    } else {
      line_len++;
    }
    buf[len++] = c;
  }
}

// Whether the descriptor has something to read (end of input included); a poll,
// or with `wait` a wait for it.
bool Readable(bool wait) {
  fd_set readfds;
  FD_ZERO(&readfds);
  FD_SET(STDIN_FILENO, &readfds);
  timeval tv = {0, 0};
  return select(STDIN_FILENO + 1, &readfds, nullptr, nullptr, wait ? nullptr : &tv) > 0;
}

// One read of what the descriptor holds; blocks only when told to wait.
void Fill(bool wait) {
  if (at_eof) return;
  // Stored lines are at most LINE_MAX + 1 bytes long, so a full buffer always
  // holds a whole line to read first: the rest waits in the pipe meanwhile.
  int room = static_cast<int>(sizeof buf) - len;
  if (room == 0 || (!wait && !Readable(false))) return;
  char data[sizeof buf];
  ssize_t n;
  for (;;) {
    n = read(STDIN_FILENO, data, static_cast<size_t>(room));
    if (n >= 0) break;
    if (errno == EINTR) continue;
    // An interface may have made the pipe non-blocking: nothing there yet.
    if (errno != EAGAIN && errno != EWOULDBLOCK) break;
    if (!wait) return;
    Readable(true);
  }
  if (n <= 0) {
    at_eof = true;
    return;
  }
  Store(data, n);
}

// The end of the first stored line (the index of its line end), or -1.
int FirstLineEnd(int from) {
  const void *nl = memchr(buf + from, '\n', static_cast<size_t>(len - from));
  return nl ? static_cast<int>(static_cast<const char *>(nl) - buf) : -1;
}

void Consume(int n) {
  memmove(buf, buf + n, static_cast<size_t>(len - n));
  len -= n;
}

// The first word of the line at buf[from .. end).
void FirstWord(int from, int end, char *word, size_t size) {
  while (from < end && (buf[from] == ' ' || buf[from] == '\t' || buf[from] == '\r')) from++;
  size_t n = 0;
  while (from < end && buf[from] != ' ' && buf[from] != '\t' && buf[from] != '\r' && n + 1 < size)
    word[n++] = buf[from++];
  word[n] = '\0';
}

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
  Fill(false);
  for (int from = 0, end; (end = FirstLineEnd(from)) >= 0; from = end + 1) {
    char word[16];
    FirstWord(from, end, word, sizeof word);
    LineEffect e = Effect(word);
    if (e != WAITS) return e;
  }
  return WAITS;
}

} // namespace

int ReadLine(char *line, int size) {
  for (;;) {
    int end = FirstLineEnd(0);
    if (end < 0 && at_eof && len > 0) end = len; // a last line without its line end
    if (end >= 0) {
      int whole = end < len ? end + 1 : end; // with its line end, as received
      int n = whole < size - 1 ? whole : size - 1;
      memcpy(line, buf, static_cast<size_t>(n));
      line[n] = '\0';
      Consume(whole);
      return 1;
    }
    if (at_eof) return 0;
    Fill(true);
  }
}

int ReadWord(char *word, int size) {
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

int is_input() {
  // Thinking on the opponent's time or analysing, any line ends the search: it is
  // read, and the thinking starts again from what it says.
  if (pondering || analyze_mode) {
    Fill(false);
    return at_eof || FirstLineEnd(0) >= 0;
  }
  switch (WaitingEffect()) {
  case ABANDONS:
    return 1;
  case MOVES_NOW:
    // The first iteration is the one that gives every root move a real score.
    return Sdepth > 1;
  default:
    // The interface is gone: play what we have, then read the end of input.
    return at_eof && Sdepth > 1;
  }
}

int SearchAbandoned() {
  return !pondering && !analyze_mode && WaitingEffect() == ABANDONS;
}

void ForgetInput() {
  len = line_len = 0;
  dropping = at_eof = false;
}
