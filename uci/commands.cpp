// The command loop: the interface's lines between searches, and the few that
// act while the engine thinks.
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "board.h"
#include "frontend.h"
#include "lines.h"
#include "numbers.h"
#include "search.h"
#include "sides.h"
#include "uci.h"
#include "version.h"

namespace {

enum Command {
  NONE,
  UCI,
  ISREADY,
  UCINEWGAME,
  POSITION,
  GO,
  STOP,
  PONDERHIT,
  SETOPTION,
  DEBUG,
  QUIT,
  REGISTER
};

const struct {
  const char *word;
  Command command;
} kCommands[] = {
    {"uci", UCI},     {"isready", ISREADY}, {"ucinewgame", UCINEWGAME}, {"position", POSITION},
    {"go", GO},       {"stop", STOP},       {"ponderhit", PONDERHIT},   {"setoption", SETOPTION},
    {"debug", DEBUG}, {"quit", QUIT},       {"register", REGISTER}};

// The command of a line and its arguments. Words before the first known command
// are skipped, as the protocol asks ("joho debug on" switches debug on).
Command Parse(const char *line, const char **args) {
  const char *s = line;
  for (;;) {
    while (*s == ' ' || *s == '\t') s++;
    size_t n = strcspn(s, " \t\r\n");
    if (n == 0) return NONE;
    for (const auto &c : kCommands)
      if (strlen(c.word) == n && !strncmp(s, c.word, n)) {
        *args = s + n;
        return c.command;
      }
    s += n;
  }
}

void Identify() {
  printf("id name Morvane %s\n", MorvaneVersion);
  puts("id author Tesmar/Ulbrin");
  PrintOptions();
  puts("uciok");
}

void Debug(const char *args) {
  char word[8] = "";
  if (sscanf(args, "%7s", word) == 1) options.debug = !strcmp(word, "on");
}

// The largest time or count taken from go: a year in milliseconds, so that the
// clock arithmetic on it cannot overflow whatever the interface writes.
constexpr int64_t GO_NUMBER_MAX = static_cast<int64_t>(MAX_CLOCK_SECONDS) * 1000;

// A number after its keyword, brought into 0 .. GO_NUMBER_MAX; the value is left
// alone when none can be read.
void Number(const char **s, int64_t *out) {
  char *end;
  long long v = strtoll(*s, &end, 10);
  if (end == *s) return;
  *out = v < 0 ? 0 : v > GO_NUMBER_MAX ? GO_NUMBER_MAX : v;
  *s = end;
}

GoLimits ReadGo(const char *args) {
  GoLimits go = {-1, -1, -1, -1, 0, -1, 0, 0, 0, 0};
  char word[32];
  int64_t number;
  for (const char *s = args; sscanf(s, "%31s", word) == 1;) {
    s = strstr(s, word) + strlen(word);
    number = -1;
    if (!strcmp(word, "infinite"))
      go.infinite = 1;
    else if (!strcmp(word, "ponder"))
      go.ponder = 1;
    else if (!strcmp(word, "wtime"))
      Number(&s, &go.wtime);
    else if (!strcmp(word, "btime"))
      Number(&s, &go.btime);
    else if (!strcmp(word, "winc"))
      Number(&s, &go.winc);
    else if (!strcmp(word, "binc"))
      Number(&s, &go.binc);
    else if (!strcmp(word, "movetime"))
      Number(&s, &go.movetime);
    else if (!strcmp(word, "nodes"))
      Number(&s, &go.nodes);
    else if (!strcmp(word, "movestogo") || !strcmp(word, "depth")) {
      Number(&s, &number);
      int32_t n = number < 0 ? 0 : number > 10000 ? 10000 : static_cast<int32_t>(number);
      (word[0] == 'd' ? go.depth : go.movestogo) = n;
    }
  }
  return go;
}

// The engine plays the side on move of the position the interface set.
void Go(const char *args) {
  if (position_changed) RestorePosition();
  GoLimits go = ReadGo(args);
  EngineTakesSideToMove();
  flag.force = flag.mate = 0;
  flag.bothsides = 0;
  Sdepth = 0;
  StartThinking(go);
}

// Carries out one line between searches; 1 when it starts a search.
int RunLine(const char *line) {
  const char *args = "";
  switch (Parse(line, &args)) {
  case UCI:
    Identify();
    break;
  case ISREADY:
    puts("readyok");
    break;
  case UCINEWGAME:
    NewUciGame();
    break;
  case POSITION:
    PositionCommand(args);
    break;
  case GO:
    Go(args);
    return 1;
  case SETOPTION:
    SetOption(args);
    break;
  case DEBUG:
    Debug(args);
    break;
  case QUIT:
    ExitChess();
  default:
    break; // stop and ponderhit with no search, register, unknown lines
  }
  return 0;
}

// Stops the search: the interface waits for the move, or has moved on.
void StopNow() {
  stop_requested = 1;
  searching_until_told = 0;
  flag.timeout = 1;
}

// A line that arrived while the engine thinks and is carried out at once; 0 for a
// line that waits until the search is over (the interface should have sent stop
// first, and gets the move of this search before its line is read).
int RunWhileThinking(const char *line) {
  const char *args = "";
  switch (Parse(line, &args)) {
  case ISREADY:
    puts("readyok");
    return 1;
  case STOP:
    StopNow();
    return 1;
  case PONDERHIT:
    PonderHit();
    return 1;
  case QUIT:
    ExitChess();
  case DEBUG:
    Debug(args);
    return 1;
  case NONE:
  case REGISTER:
    return 1;
  default:
    return 0;
  }
}

char line[INPUT_LINE_LIMIT + 2];

} // namespace

void PollWhileThinking() {
  PollInput();
  // Lines are carried out in order: one that must wait (a new position, go) keeps
  // the lines behind it waiting too, until this search has given its move. A
  // search without end would never give it: the interface has moved on without
  // a stop, and the waiting line stands for one.
  while (WaitingLine(0, line, sizeof line)) {
    if (!RunWhileThinking(line)) {
      if (searching_until_told) StopNow();
      break;
    }
    ReadLine(line, sizeof line);
  }
  // The interface has gone: the search ends, and the end of input then ends us.
  if (InputEnded() && !WaitingLine(0, line, sizeof line)) StopNow();
  if (stop_requested) flag.timeout = 1;
}

void WaitUntilTold() {
  while (searching_until_told) {
    if (!WaitForLine()) break;
    PollWhileThinking();
  }
  searching_until_told = 0;
}

void InputCommand() {
  flag.quit = 0;
  player = opponent;
  for (;;) {
    if (!ReadLine(line, sizeof line)) ExitChess();
    if (RunLine(line)) return;
  }
}
