// The protocol commands: one handler per command word.
#include <cstdio>
#include <cstring>

#include "board.h"
#include "book.h"
#include "eval.h"
#include "fen.h"
#include "engine.h"
#include "gamefile.h"
#include "moves.h"
#include "numbers.h"
#include "rules.h"
#include "search.h"
#include "searchthreads.h"
#include "sides.h"
#include "uxdsp.h"
#include "variant.h"

// Set by `ics` for the rest of one InputCommand call: `name` then also greets the
// opponent on the chess server.
static int16_t ics_flag;

void ClearIcs() {
  ics_flag = 0;
}

void ChangeAlphaWindow() {}
void ChangeBetaWindow() {}
void ChangeSearchDepth() {}
void ChangeHashDepth() {}
void SetContempt() {}
void ChangeXwindow() {}

int RefuseIllegalPosition() {
  if (!bad_position) return 0;
  puts("tellusererror Illegal position");
  return 1;
}

// The text after the command word and its blank, or "" when the line ends sooner.
static const char *Rest(const char *line, size_t wordlen) {
  return strlen(line) > wordlen ? line + wordlen + 1 : "";
}

// ping and setboard are what python-chess and cutechess-cli need to drive an
// engine at all; done=1 ends the interface's wait for features, so it comes last.
static void Protover() {
  puts("feature colors=1");
  printf("feature myname=\"Morvane %s by Tesmar/Ulbrin\"\n", VERSION);
  puts("feature time=1");
  puts("feature pause=0");
  puts("feature sigint=0");
  puts("feature sigterm=0");
  puts("feature analyze=1");
  puts("feature reuse=0");
  puts("feature name=1");
  puts("feature variants=\"normal,nocastle\"");
  puts("feature ics=1");
  puts("feature ping=1");
  puts("feature setboard=1");
  puts("feature smp=1");
  puts("feature done=1");
}

static void Name(const char *line) {
  char name[256];
  if (sscanf(line, "name %255s", name) != 1) return;
  printf("opponent's name is %s\n", name);
  if (ics_flag) printf("tellics say Morvane is playing %s\n", name);
}

// Answered in turn with every other line, so the interface knows that all it
// sent before has been dealt with (after the move, when it came while we thought).
static void Ping(const char *line) {
  char n[256];
  if (sscanf(line, "ping %255s", n) == 1) printf("pong %s\n", n);
}

static void Variant(const char *line) {
  char name[256];
  if (sscanf(line, "variant %255s", name) != 1) return;
  if (strcmp(name, "normal") != 0 && strcmp(name, "nocastle") != 0) puts("unknown variant");
}

// A search left over from thinking on the opponent's time belongs to the
// position after the expected reply, which is no longer on the board.
static void ForgetPonderSearch() {
  ForgetContinuedSearch();
}

// Analysis is force mode with a search of the position on the board running
// whenever no line waits (the command loop runs it); moves, take-backs and new
// positions are taken as in force mode, and the analysis goes on from them.
static void Analyze() {
  if (RefuseIllegalPosition()) return;
  ForgetPonderSearch();
  analyze_mode = 1;
  flag.force = 1;
  OpponentTakesSideToMove();
  AnalysisWanted();
}

// The moves read next are the side on move's, whatever search was left off:
// one stopped by this very command (a take-back while we think) left the roles
// as they were for our move.
static void Force() {
  flag.force = 1;
  OpponentTakesSideToMove();
}

static int Both() {
  if (RefuseIllegalPosition()) return 0;
  ToggleBothSides();
  SelectMove(opponent, select_play);
  return 1;
}

static void Remove() {
  if (GameCnt <= first_move + 1) return;
  Undo();
  Undo();
}

static void Load(void (*loader)()) {
  int16_t count = GameCnt;
  uint32_t key = hashkey;
  loader();
  // A loaded game's record starts at entry 1; a refused file changed nothing.
  if (GameCnt != count || hashkey != key) first_move = 0;
  ForgetPonderSearch();
  bad_position = !PositionUsable(board, color);
}

// `sd N`: no iteration deeper than N plies, from 1 to the program's own limit,
// which a new game restores.
static void SearchDepthCommand(const char *line) {
  int depth;
  if (sscanf(line, "sd %d", &depth) < 1) return;
  if (depth < 1) depth = 1;
  if (depth > variant->MaxSearchDepth) depth = variant->MaxSearchDepth;
  MaxSearchDepth = static_cast<int16_t>(depth);
}

// The interface's count of processor cores the engine may use, one search thread
// each (sent before every game once smp=1 is announced). A count beyond the range
// is brought into it; a word that is no number is refused.
static void Cores(const char *line) {
  int32_t n;
  if (!ParseNumber(Rest(line, strlen("cores")), MIN_SEARCH_THREADS, MAX_SEARCH_THREADS, &n)) {
    printf("Error (bad argument): %.*s\n", static_cast<int>(strcspn(line, "\r\n")), line);
    return;
  }
  SetSearchThreads(n);
}

static void Test() {
  puts("Testing MoveList Speed");
  TestSpeed(MoveList);
  puts("Testing CaptureList Speed");
  TestSpeed(CaptureList);
}

static void Exit() {
  if (!analyze_mode) ExitChess();
  analyze_mode = 0;
  RestoreTimeControl();
}

// The FEN's half-move count (its fifth field) carries on into the game: the
// fifty moves count from the last capture or pawn move before the position.
static void SetFiftyCount(const char *fen) {
  char field[6][96];
  int n = sscanf(fen, "%95s %95s %95s %95s %95s", field[0], field[1], field[2], field[3], field[4]);
  int halfmoves = 0;
  if (n == 5 && sscanf(field[4], "%d", &halfmoves) != 1) halfmoves = 0;
  if (halfmoves < 0) halfmoves = 0;
  if (halfmoves > 150) halfmoves = 150;
  CarryFiftyCount(static_cast<int16_t>(halfmoves));
}

// `setboard FEN`: a new game from the position, which the FEN reader checks
// whole; a refused one leaves the game as it was.
static void SetBoard(const char *line) {
  const char *fen = Rest(line, 8), *why;
  char text[INPUT_LINE_MAX + 1];
  snprintf(text, sizeof text, "%s", fen);
  text[strcspn(text, "\r\n")] = '\0';
  if (!SetFenPosition(text, &why)) {
    // PyChess stops an analysis with the empty board, which is no position
    // anyone plays; a message would pop up in its window each time.
    if (strncmp(text, "8/8/8/8/8/8/8/8 ", 16) != 0) puts("tellusererror Illegal position");
    return;
  }
  first_move = 0;
  bad_position = 0;
  hint = 0;
  flag.mate = 0;
  ForgetPonderSearch();
  SetFiftyCount(text);
  // The book follows games from the initial position only (PyChess sends that
  // one by setboard too).
  static const char initial[] = "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - ";
  Book = strncmp(text, initial, sizeof initial - 1) == 0 ? BKBook : nullptr;
  if (flag.force)
    OpponentTakesSideToMove();
  else
    opponent = otherside[computer];
}

// A new game keeps the interface's choice of thinking lines: it says post or
// nopost once, whatever games follow.
static void New() {
  int16_t post = flag.post;
  NewGame();
  flag.post = post;
  first_move = 0;
  bad_position = 0;
  ForgetPonderSearch();
  // An analysis goes on from the new game, which stays in force mode.
  if (analyze_mode) Force();
}

static void Told(const char *line) {
  printf("tellics kibitz %s\n", Rest(line, 4));
  puts("tellics draw");
}

struct Command {
  const char *word;
  void (*run)(const char *line);
};

// The commands after which the next line is read. Words that hand the move to the
// engine are handled in RunCommand.
static const Command commands[] = {
    {"quit", [](const char *) { ExitChess(); }},
    {"exit", [](const char *) { Exit(); }},
    {"a2a3", [](const char *) { analyze_black = 1; }},
    {"analyze", [](const char *) { Analyze(); }},
    {"post", [](const char *) { flag.post = 1; }},
    {"nopost", [](const char *) { flag.post = 0; }},
    {"edit", [](const char *) { EditBoard(); }},
    {"help", [](const char *) {}},
    {"force", [](const char *) { Force(); }},
    {"protover", [](const char *) { Protover(); }},
    {"told", Told},
    {"whispered", [](const char *) {}},
    {"heardkibitz", [](const char *) {}},
    {"heardshout", [](const char *) {}},
    {"heardsshout", [](const char *) {}},
    {"ics", [](const char *line) { ics_flag = Rest(line, 3)[0] != '-'; }},
    {"name", Name},
    {"variant", Variant},
    {"ping", Ping},
    {"time", TimeCommand},
    {"level", LevelCommand},
    {"st", StCommand},
    {"sd", SearchDepthCommand},
    {"cores", Cores},
    {"result", [](const char *) { flag.force = 1; }},
    {"book", [](const char *) { Book = nullptr; }},
    {"undo",
     [](const char *) {
       if (GameCnt > first_move) Undo();
     }},
    {"new", [](const char *) { New(); }},
    {"setboard", SetBoard},
    {"list", [](const char *) { ListGame(); }},
    {"hash", [](const char *) { flag.hash = !flag.hash; }},
    {"Awindow", [](const char *) { ChangeAlphaWindow(); }},
    {"Bwindow", [](const char *) { ChangeBetaWindow(); }},
    {"hint", [](const char *) { GiveHint(); }},
    {"white", [](const char *) { EnginePlays(white); }},
    {"black", [](const char *) { EnginePlays(black); }},
    {"remove", [](const char *) { Remove(); }},
    {"get", [](const char *) { Load(GetGame); }},
    {"xget", [](const char *) { Load(GetXGame); }},
    {"save", [](const char *) { SaveGame(); }},
    {"depth", [](const char *) { ChangeSearchDepth(); }},
    {"hashdepth", [](const char *) { ChangeHashDepth(); }},
    {"contempt", [](const char *) { SetContempt(); }},
    {"xwndw", [](const char *) { ChangeXwindow(); }},
    {"random", [](const char *) { dither = 6; }},
    {"easy", [](const char *) { flag.easy = 1; }},
    // The interface sends `hard` when its user switches pondering on.
    {"hard", [](const char *) { flag.easy = 0; }},
    {"xboard", [](const char *) { puts("feature done=0"); }},
    {"test", [](const char *) { Test(); }},
    {"p", [](const char *) { ShowPostnValues(); }},
    {"debug", [](const char *) { DoDebug(); }},
    // Lines of the protocol that need no answer: the interface's replies to our
    // features, its view of the clocks and the opponent, a draw offer (declined by
    // saying nothing), and the analysis status request and move-now outside their
    // moments.
    {"accepted", [](const char *) {}},
    {"rejected", [](const char *) {}},
    {"otim", [](const char *) {}},
    {"computer", [](const char *) {}},
    {"rating", [](const char *) {}},
    {"draw", [](const char *) {}},
    {".", [](const char *) {}},
    {"?", [](const char *) {}},
};

int RunCommand(const char *w, const char *line, int *known) {
  *known = 1;
  // Leave force mode and play the side on move: interfaces that never say which
  // colour the engine plays (GNOME Chess, cutechess-cli, python-chess) rely on it.
  // `switch`: the engine takes the other side than it had; it moves now, so that
  // is the side on move.
  if (!strcmp(w, "go") || !strcmp(w, "switch")) {
    EnginePlays(SideToMove);
    return 1;
  }
  if (!strcmp(w, "both")) return Both();
  for (const Command &c : commands)
    if (!strcmp(w, c.word)) {
      c.run(line);
      return 0;
    }
  *known = 0;
  return 0;
}
