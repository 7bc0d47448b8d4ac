// The command interpreter: one turn of the user, with thinking on the user's
// time first, then words read at the prompt until a move or a command hands the
// turn back to the driver loop.
#include <curses.h>

#include <cstdio>
#include <cstring>
#include <ctime>
#include <regex>

#include "board.h"
#include "book.h"
#include "eval.h"
#include "engine.h"
#include "gamefile.h"
#include "hash.h"
#include "moves.h"
#include "notation.h"
#include "nuxdsp.h"
#include "ponder.h"
#include "search.h"
#include "sides.h"

static int16_t Toggle(int16_t v) {
  return v ? 0 : 1;
}

static void Redraw() {
  UpdateDisplay(0, 0, 1, 0);
}
static void ClearAndRedraw() {
  ClrScreen();
  Redraw();
}

// Commands that give the move to the computer first make sure it can search.
static int Refused() {
  if (PositionUsable(board, color)) return 0;
  ShowMessage(IllegalPosition);
  return 1;
}

// In force mode the user enters the moves of both sides, each when it is on move.
static void TypistTakesSideToMove() {
  if (flag.force) OpponentTakesSideToMove();
}

// Each command returns 1 when it ends the user's turn.
static int CmdBd() {
  ClearAndRedraw();
  return 0;
}
static int CmdQuit() {
  flag.quit = 1;
  return 1;
}
static int CmdPost() {
  flag.post = Toggle(flag.post);
  return 0;
}
static int CmdEdit() {
  EditBoard();
  return 0;
}
// The computer moves for the side on move; a search left from thinking on the
// user's time was for another position.
static int CmdGo() {
  if (Refused()) return 0;
  EngineTakesSideToMove();
  ForgetContinuedSearch();
  return 1;
}
static int CmdHelp() {
  help();
  return 0;
}
static int CmdForce() {
  flag.force = Toggle(flag.force);
  TypistTakesSideToMove();
  return 0;
}
static int CmdBook() {
  Book = nullptr;
  return 0;
}
static int CmdUndo() {
  if (GameCnt > 0) Undo();
  return 0;
}
static int CmdNew() {
  NewGame();
  return 0;
}
static int CmdList() {
  ListGame();
  return 0;
}
static int CmdLevel() {
  SelectLevel();
  return 0;
}
static int CmdHash() {
  flag.hash = Toggle(flag.hash);
  return 0;
}
static int CmdBeep() {
  flag.beep = Toggle(flag.beep);
  return 0;
}
static int CmdAwindow() {
  ChangeAlphaWindow();
  return 0;
}
static int CmdBwindow() {
  ChangeBetaWindow();
  return 0;
}
static int CmdHint() {
  GiveHint();
  return 0;
}
static int CmdBoth() {
  if (Refused()) return 0;
  ToggleBothSides();
  ShowPlayers();
  SelectMove(opponent, select_play);
  return 1;
}
static int CmdReverse() {
  flag.reverse = Toggle(flag.reverse);
  ClearAndRedraw();
  return 0;
}
static int CmdShade() {
  shade = Toggle(shade);
  ClearAndRedraw();
  return 0;
}
static int CmdSwitch() {
  if (Refused()) return 0;
  // The computer takes over the side on move (the user's until now).
  EnginePlays(SideToMove);
  return 1;
}
static int CmdWhite() {
  EnginePlays(white);
  return 0;
}
static int CmdBlack() {
  EnginePlays(black);
  return 0;
}
static int CmdRemove() {
  if (GameCnt > 1) {
    Undo();
    Undo();
  }
  return 0;
}
static int CmdGet() {
  GetGame();
  return 0;
}
static int CmdXget() {
  GetXGame();
  return 0;
}
static int CmdSave() {
  SaveGame();
  return 0;
}
// A search of no ply plays no move at all (the other side would move twice):
// the shallowest search is one ply.
static int CmdDepth() {
  ChangeSearchDepth();
  if (MaxSearchDepth < 1) MaxSearchDepth = 1;
  return 0;
}
static int CmdHashdepth() {
  ChangeHashDepth();
  return 0;
}
static int CmdRandom() {
  dither = 6;
  return 0;
}
static int CmdEasy() {
  flag.easy = Toggle(flag.easy);
  return 0;
}
static int CmdContempt() {
  SetContempt();
  return 0;
}
static int CmdAnalysis() {
  SetAnalysis();
  return 0;
}
static int CmdXwndw() {
  ChangeXwindow();
  return 0;
}
static int CmdCoords() {
  coords = Toggle(coords);
  Redraw();
  return 0;
}
static int CmdStars() {
  stars = Toggle(stars);
  Redraw();
  return 0;
}
// Both figures stay on the screen, each on a row of its own.
static int CmdTest() {
  ShowMessage("Testing MoveList Speed");
  TestSpeed(MoveList, 20);
  ShowMessage("Testing CaptureList Speed");
  TestSpeed(CaptureList, 21);
  ShowMessage("MoveList row 20, CaptureList row 21");
  return 0;
}
static int CmdP() {
  ShowPostnValues();
  return 0;
}
static int CmdDebug() {
  DoDebug();
  return 0;
}
static int CmdRv() {
  rv = Toggle(rv);
  shade = stars = Toggle(rv);
  Redraw();
  return 0;
}

struct Command {
  const char *word;
  int (*run)();
};

// Tried in this order, by exact case-sensitive comparison.
static const Command Commands[] = {
    {"bd", CmdBd},
    {"quit", CmdQuit},
    {"exit", CmdQuit},
    {"post", CmdPost},
    {"edit", CmdEdit},
    {"go", CmdGo},
    {"help", CmdHelp},
    {"force", CmdForce},
    {"book", CmdBook},
    {"undo", CmdUndo},
    {"new", CmdNew},
    {"list", CmdList},
    {"level", CmdLevel},
    {"hash", CmdHash},
    {"beep", CmdBeep},
    {"Awindow", CmdAwindow},
    {"Bwindow", CmdBwindow},
    {"hint", CmdHint},
    {"both", CmdBoth},
    {"reverse", CmdReverse},
    {"shade", CmdShade},
    {"switch", CmdSwitch},
    {"white", CmdWhite},
    {"black", CmdBlack},
    {"remove", CmdRemove},
    {"get", CmdGet},
    {"xget", CmdXget},
    {"save", CmdSave},
    {"depth", CmdDepth},
    {"hashdepth", CmdHashdepth},
    {"random", CmdRandom},
    {"easy", CmdEasy},
    {"contempt", CmdContempt},
    {"analysis", CmdAnalysis},
    {"xwndw", CmdXwndw},
    {"coords", CmdCoords},
    {"stars", CmdStars},
    {"test", CmdTest},
    {"p", CmdP},
    {"debug", CmdDebug},
    {"rv", CmdRv},
};

// -1 when the word names no command, else what the command returned.
static int RunCommand(const char *word) {
  for (const Command &c : Commands)
    if (strcmp(word, c.word) == 0) return c.run();
  return -1;
}

// Thinks on the user's time about the reply the computer expects, until the
// search ends, the user types or the interrupt key stops it. What was typed is
// then read at the prompt: the expected reply continues this search. Only when
// the user is on move: after "white" or "black" the computer may be.
static void Ponder() {
  if (hint == 0 || flag.easy || Book != nullptr || !PositionUsable(board, color) ||
      AbortPending() || SideToMove != opponent)
    return;
  fflush(stdout);
  time0 = static_cast<int32_t>(time(nullptr));
  PonderExpectedReply(ShowPrompt);
  ft = static_cast<int32_t>(time(nullptr)) - time0;
}

// Who plays which side and whose move it is, as the screen shows them.
static int Roles() {
  return computer | opponent << 2 | SideToMove << 4 | flag.force << 6 | flag.bothsides << 7;
}

// Reads words until one is a move or a command ends the turn. Returns 0 when
// the terminal has gone.
static int ReadTurn() {
  // s: the word typed at the move prompt, a move or a command; 79 characters at most.
  char s[80];
  for (;;) {
    if (PromptWord(PROMPT_ROW, INFO_COL, "Your move is? ", s, sizeof s) < 0) return 0;
    TypistTakesSideToMove();
    player = opponent;
    int usable = PositionUsable(board, color);
    // The user moves for the user's side only; the computer's is played by "go".
    int yours = SideToMove == opponent;
    uint16_t mv = 0;
    // Without one king a side, a move cannot be checked for legality.
    MoveVerdict verdict{verdict_no_move};
    if (usable && yours) verdict = VerifyMove(s, verify_play, &mv);
    int moved = verdict;
    if (moved && mv != hint) {
      ForgetContinuedSearch();
      ft = 0;
    }
    int ends = 0;
    if (s[0] == '\0') {
      Redraw();
    } else {
      int before = Roles();
      int r = RunCommand(s);
      ends = r > 0;
      if (Roles() != before) ShowRoles();
      // A word that is neither a move nor a command gets a word of its own
      // when the move entry has not already said why it was refused; a typo
      // of a move must not look like a move the program ignores.
      if (r < 0 && !moved && !verdict.refused()) {
        if (!usable)
          ShowMessage(IllegalPosition);
        else if (MoveShaped(s, moves_typed))
          ShowMessage(yours ? look->illegal_text : "Not your move!");
      }
    }
    if (moved || ends || flag.quit) return 1;
  }
}

void InputCommand() {
  flag.quit = 0;
  TypistTakesSideToMove();
  player = opponent;
  ShowRoles();
  ft = 0;
  Ponder();
  InstallDie();
  if (!ReadTurn()) flag.quit = 1;
  ClearMessage();
  ElapsedTime(timing_restart);
  PassTurnInForceMode();
  InstallTerminateSearch();
}
