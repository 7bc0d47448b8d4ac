// The protocol commands: one handler per command word.
#include <cstdio>
#include <cstring>

#include "board.h"
#include "book.h"
#include "eval.h"
#include "frontend.h"
#include "gamefile.h"
#include "moves.h"
#include "search.h"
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

static void Protover() {
  puts("feature colors=1");
  printf("feature myname=\"Morvane %s by Tesmar/Ulbrin\"\n", VERSION);
  puts("feature time=1");
  puts("feature pause=0");
  puts("feature sigint=0");
  puts("feature sigterm=0");
  puts("feature analyze=0");
  puts("feature reuse=0");
  puts("feature name=1");
  puts("feature variants=\"normal,nocastle\"");
  puts("feature ics=1");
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
  Sdepth = 0;
}

static void Analyze() {
  if (RefuseIllegalPosition()) return;
  ForgetPonderSearch();
  AnalyzeTimeControl();
  analyze_mode = 1;
  flag.force = 1;
  if (analyze_black) player = black;
  computer = player;
  // Both roles belong to one colour each: left on the same colour, the next move
  // typed or played would be that colour's twice in a row.
  opponent = otherside[computer];
  SelectMove(computer, select_play);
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

static void Test() {
  fputs("Testing MoveList Speed", stdout);
  TestSpeed(MoveList);
  fputs("Testing CaptureList Speed", stdout);
  TestSpeed(CaptureList);
}

static void Exit() {
  if (!analyze_mode) ExitChess();
  analyze_mode = 0;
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
    {"force", [](const char *) { flag.force = 1; }},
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
    {"result", [](const char *) { flag.force = 1; }},
    {"book", [](const char *) { Book = nullptr; }},
    {"undo",
     [](const char *) {
       if (GameCnt > first_move) Undo();
     }},
    {"new",
     [](const char *) {
       NewGame();
       first_move = 0;
       bad_position = 0;
       ForgetPonderSearch();
     }},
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
};

int RunCommand(const char *w, const char *line) {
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
      break;
    }
  return 0;
}
