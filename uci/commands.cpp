// The command loop: the interface's lines between searches, and the few that
// act while the engine thinks.
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "board.h"
#include "book.h"
#include "lines.h"
#include "moves.h"
#include "numbers.h"
#include "pieceletters.h"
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
  SendHeldRemarks();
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

// A listed root move in coordinates (e2e4, a7a8q); 0 for a word that is none.
int ListedMove(const char *word, uint16_t *mv, int16_t *piece) {
  size_t n = strlen(word);
  if (n != 4 && n != 5) return 0;
  if (word[0] < 'a' || word[0] > 'h' || word[1] < '1' || word[1] > '8' || word[2] < 'a' ||
      word[2] > 'h' || word[3] < '1' || word[3] > '8')
    return 0;
  *piece = n == 5 ? PieceOfLetter(word[4]) : 0;
  if (n == 5 && (*piece == no_piece || *piece == pawn || *piece == king)) return 0;
  *mv = PackMove(locn(word[1] - '1', word[0] - 'a'), locn(word[3] - '1', word[2] - 'a'));
  return 1;
}

const char *const kGoWords[] = {"infinite", "ponder",    "wtime", "btime", "winc",
                                "binc",     "movetime",  "nodes", "mate",  "movestogo",
                                "depth",    "searchmoves"};

bool GoWord(const char *word) {
  for (const char *w : kGoWords)
    if (!strcmp(word, w)) return true;
  return false;
}

// A count after its keyword (moves to go, depth, mate), held to 0 .. 10000.
int32_t Count(const char **s) {
  int64_t number = -1;
  Number(s, &number);
  return number < 0 ? 0 : number > 10000 ? 10000 : static_cast<int32_t>(number);
}

// The moves after searchmoves run up to the next keyword of go.
void ListMove(const char *word, GoLimits *go) {
  if (go->searchmoves >= ROOT_CHOICE_MAX) return;
  if (ListedMove(word, &go->moves[go->searchmoves], &go->pieces[go->searchmoves]))
    go->searchmoves++;
}

GoLimits ReadGo(const char *args) {
  GoLimits go{};
  char word[32];
  bool listing = false;
  for (const char *s = args; sscanf(s, "%31s", word) == 1;) {
    s = strstr(s, word) + strlen(word);
    if (listing && !GoWord(word)) {
      ListMove(word, &go);
      continue;
    }
    listing = false;
    if (!strcmp(word, "infinite"))
      go.infinite = 1;
    else if (!strcmp(word, "ponder"))
      go.ponder = 1;
    else if (!strcmp(word, "wtime"))
      Number(&s, &go.time[white]);
    else if (!strcmp(word, "btime"))
      Number(&s, &go.time[black]);
    else if (!strcmp(word, "winc"))
      Number(&s, &go.inc[white]);
    else if (!strcmp(word, "binc"))
      Number(&s, &go.inc[black]);
    else if (!strcmp(word, "movetime"))
      Number(&s, &go.movetime);
    else if (!strcmp(word, "nodes"))
      Number(&s, &go.nodes);
    else if (!strcmp(word, "movestogo"))
      go.movestogo = Count(&s);
    else if (!strcmp(word, "depth"))
      go.depth = Count(&s);
    else if (!strcmp(word, "mate"))
      go.mate = Count(&s);
    else if (!strcmp(word, "searchmoves"))
      listing = true;
  }
  return go;
}

// The engine plays the side on move of the position the interface set. Without
// one (the last position line was refused) there is nothing to search: the
// interface hears why, and gets no move.
int Go(const char *args) {
  if (const char *why = PositionRefused()) {
    char text[300];
    snprintf(text, sizeof text, "no position: %s", why);
    InfoString(text);
    puts("bestmove 0000");
    return 0;
  }
  BookForGo();
  GoLimits go = ReadGo(args);
  RestrictRootMoves(go.moves, go.pieces, go.searchmoves);
  // Analysis and pondering want the search's own view, and a book move may not
  // be among the moves the interface allows; the next position line brings the
  // book back for play (UCI_AnalyseMode keeps it off).
  if (go.infinite || go.ponder || go.searchmoves || options.analyse_mode) {
    Book = nullptr;
    ReconsiderBook();
  }
  EngineTakesSideToMove();
  flag.force = flag.mate = 0;
  flag.bothsides = 0;
  ForgetContinuedSearch();
  StartThinking(go);
  return 1;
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
    return Go(args);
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

// The search for the side on move: its move goes to the interface, and the
// position stays the one the interface set.
static void Think() {
  SearchResult found = SearchPosition(computer, search_only);
  ElapsedTime(timing_restart);
  BestMove(found);
  if (found.best) ReconsiderBook();
  player = opponent;
  fflush(stdout);
}

void CommandLoop() {
  for (;;) {
    flag.quit = 0;
    player = opponent;
    if (!ReadLine(line, sizeof line)) ExitChess();
    if (RunLine(line)) Think();
  }
}
