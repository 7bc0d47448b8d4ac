// Commands of the interpreter that need a screen: help, the hint, the setting
// prompts, the piece-value display and the move generator speed test.
#include <curses.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>

#include "board.h"
#include "eval.h"
#include "figures.h"
#include "engine.h"
#include "hash.h"
#include "moves.h"
#include "notation.h"
#include "numbers.h"
#include "nuxdsp.h"
#include "pieceletters.h"
#include "search.h"

char Analysis[128];

static const char *const HelpLines[] = {
    "CHESS command summary",
    "g1f3     move from g1 to f3      quit      Exit Chess",
    "Nf3      move knight to f3       beep      on/off",
    "o-o      castle king side        easy      on/off",
    "o-o-o    castle queen side       hash      on/off",
    "bd       redraw board            reverse   board display",
    "list     game to chess.lst       book      on/off",
    "undo     undo last ply           remove    take back a move",
    "edit     edit board              force     enter game moves",
    "switch   sides with computer     both      computer match",
    "white    computer plays white    black     computer plays black",
    "depth    set search depth        level     select level",
    "post     principle variation     hint      suggest a move",
    "save     game to file            get/xget  game from file",
    "random   randomize play          new       start new game",
    "rv       toggle reverse video    coords    toggle coords",
    "shade    toggle shade black      stars     toggle stars",
    "p        show coordinate values",
};

static const char *OnOff(int v) {
  return v ? "ON" : "OFF";
}
static const char *Side(int16_t c) {
  return ColorStr[c == black ? 1 : 0];
}

void help() {
  ClrScreen();
  wmove(stdscr, 0, 0);
  for (const char *line : HelpLines) printw("%s\n", line);
  mvwprintw(stdscr, 20, 9, "Computer: %s", Side(computer));
  mvwprintw(stdscr, 20, 39, "Depth: %d", MaxSearchDepth);
  mvwprintw(stdscr, 21, 9, "Opponent: %s", Side(opponent));
  mvwprintw(stdscr, 21, 39, "Random: %s", OnOff(dither));
  mvwprintw(stdscr, 22, 9, "Level: %ld", static_cast<long>(Level));
  mvwprintw(stdscr, 22, 39, "Transposition table: %s", OnOff(flag.hash));
  mvwprintw(stdscr, 23, 9, "Easy mode: %s", OnOff(flag.easy));
  mvwprintw(stdscr, 23, 39, "%s", "Hit <RET> to return: ");
  wrefresh(stdscr);
  flushinp();
  // Any key returns; so does the interrupt key, whose question the next
  // prompt asks.
  wgetch(stdscr);
  ClrScreen();
  UpdateDisplay(0, 0, 1, 0);
}

void GiveHint() {
  char text[16] = "try ";
  if (hint != 0) {
    snprintf(text, sizeof text, "try %s", algbr(MoveFrom(hint), MoveTo(hint), 0).coordinates());
  }
  ShowMessage(text);
}

// One number on the message line, kept within [lo, hi]; a line that does not
// begin with a number leaves the setting as it was.
static void AskNumber(const char *prompt, int16_t *setting, int32_t lo, int32_t hi) {
  char word[80];
  PromptWord(MESSAGE_ROW, INFO_COL, prompt, word, sizeof word);
  int32_t v;
  if (ParseNumber(word, lo, hi, &v)) *setting = static_cast<int16_t>(v);
}

// Windows and contempt are added to scores, which stay within the mate scores.
void ChangeAlphaWindow() {
  AskNumber("Awindow= ", &Awindow, 0, 9999);
}
void ChangeBetaWindow() {
  AskNumber("Bwindow= ", &Bwindow, 0, 9999);
}
void ChangeSearchDepth() {
  AskNumber("depth= ", &MaxSearchDepth, 1, DEEPEST_ITERATION);
}
void SetContempt() {
  AskNumber("contempt= ", &contempt, -9999, 9999);
}
void ChangeXwindow() {
  AskNumber("xwndw= ", &xwndw, 0, 9999);
}
void ChangeHashDepth() {
  AskNumber("hashdepth= ", &HashDepth, 0, MAXPLY);
  AskNumber("MoveLimit= ", &HashMoveLimit, 0, MAXGAMEMOVES);
}

void SetAnalysis() {
  char word[sizeof Analysis];
  if (PromptWord(MESSAGE_ROW, INFO_COL, "game file= ", word, sizeof word) > 0)
    memcpy(Analysis, word, sizeof Analysis);
}

void DoDebug() {
  char word[80];
  PromptWord(MESSAGE_ROW, INFO_COL, "Enter piece: ", word, sizeof word);
  int16_t c;
  if (word[0] == 'w' || word[0] == 'W') {
    c = white;
  } else if (word[0] == 'b' || word[0] == 'B') {
    c = black;
  } else {
    // The piece lists have no row for a colour that is neither side.
    ShowMessage("Enter w or b, then a piece letter");
    return;
  }
  ExaminePosition();
  int16_t kind = PieceOfLetter(word[1]);
  int16_t saved = PieceList[c][1];
  for (int16_t sq = 0; sq < 64; sq++) {
    int16_t b = board[sq], cl = color[sq];
    board[sq] = kind;
    color[sq] = c;
    PieceList[c][1] = sq;
    ShowPostnValue(sq);
    board[sq] = b;
    color[sq] = cl;
  }
  PieceList[c][1] = saved;
  int16_t score;
  ScorePosition(opponent, &score);
  ShowScore(score);
}

void TestSpeed(void (*generator)(int16_t side, int16_t ply), int row) {
  MeasureGeneratorSpeed(generator);
  mvwprintw(stdscr, row, INFO_COL, "Nodes= %8ld, Nodes/Sec= %5ld", static_cast<long>(NodeCnt),
            static_cast<long>(evrate));
  ClrEoln();
}
