// The information column right of the board: depth, score, the move being
// searched, the principal variation, messages, the prompt and the computer's move.
#include <curses.h>

#include <cstdio>

#include "board.h"
#include "figures.h"
#include "engine.h"
#include "moves.h"
#include "notation.h"
#include "nuxdsp.h"
#include "search.h"
#include "variant.h"

static const char *SideName(int16_t side) {
  return side == black ? ColorStr[1] : ColorStr[0];
}

// The side on move in the game, also while the computer thinks for it or on the
// user's time (then with the expected reply tried on the board, not counted).
void ShowSidetoMove() {
  int n = GameCnt - pondering;
  mvwprintw(stdscr, 13, INFO_COL, "%2d:   %s", n / 2 + 1, SideName(SideToMove));
  ClrEoln();
}

void ShowRoles() {
  ShowPlayers();
  ShowClocks();
  ShowSidetoMove();
}

void ShowPrompt() {
  mvwprintw(stdscr, PROMPT_ROW, INFO_COL, "%s", "Your move is? ");
  ClrEoln();
}

// The message line ends one column before the screen's edge: a longer text (a
// long path under HOME) is cut rather than run on over the board below. Line
// ends would break the layout as well and are left out.
static void MessageLine(const char *text) {
  wmove(stdscr, MESSAGE_ROW, INFO_COL);
  int room = COLS - INFO_COL - 1;
  for (const char *p = text; p && *p && room > 0; p++)
    if (*p != '\n' && *p != '\r') {
      waddch(stdscr, static_cast<unsigned char>(*p));
      room--;
    }
  ClrEoln();
}

void ShowMessage(const char *text) {
  MessageLine(text);
}

// Texts of the game-record module: prompts and reports on the message line.
void ShowText(const char *text) {
  MessageLine(text);
}

void ClearMessage() {
  wmove(stdscr, MESSAGE_ROW, INFO_COL);
  ClrEoln();
}

void ShowScore(int16_t score) {
  mvwprintw(stdscr, 4, INFO_COL, "Score= %d", score);
  ClrEoln();
}

void ShowDepth(char ch) {
  mvwprintw(stdscr, 3, INFO_COL, "Depth= %d%c ", Sdepth, ch);
  ClrEoln();
}

void ShowCurrentMove(int16_t pnt, int16_t f, int16_t t) {
  mvwprintw(stdscr, 6, INFO_COL, "(%2d) %4s", pnt, algbr(f, t, 0).coordinates());
}

void ShowResults(int16_t score, uint16_t *bestline, char ch) {
  if (!flag.post) return;
  ShowDepth(ch);
  ShowScore(score);
  int y = 6;
  // A long variation runs on below row 12; it stops at the last screen row.
  for (int i = 1; i < MAXPLY && bestline[i] != 0; i++) {
    if (i % 4 == 1) {
      if (++y >= LINES) break;
      wmove(stdscr, y, INFO_COL);
      ClrEoln();
    }
    printw("%5s ", algbr(MoveFrom(bestline[i]), MoveTo(bestline[i]), 0).coordinates());
  }
  ClrEoln();
  for (int r = y + 1; r <= 12; r++) {
    wmove(stdscr, r, INFO_COL);
    ClrEoln();
  }
}

static const char *EndOfGame(const TreeNode *node) {
  if (node->flags & drawn) return nullptr;
  if (node->score == -9999) return "Opponent mates!";
  if (node->score == 9998) return "Computer mates!";
  if (node->score < -9000) return "Opponent will soon mate!";
  if (node->score > 9000) return "Computer will soon mate!";
  return "";
}

// The rules' reason for a draw the move selection has confirmed (the fifty moves
// among them), or the search's own.
static const char *DrawReason() {
  return DRAW ? DRAW : "";
}

void OutputMove() {
  UpdateDisplay(root->from, root->to, 0, static_cast<int16_t>(root->flags));
  mvwprintw(stdscr, 16, INFO_COL, "My move is: %s", PlayedMoveText.coordinates());
  if (flag.beep) {
    putchar(7);
    fflush(stdout);
  }
  ClrEoln();
  wmove(stdscr, 23, INFO_COL);
  const char *end = EndOfGame(root);
  // The computer stops playing once the record is this long; without a word
  // the user would be left waiting for a reply that never comes.
  if (end && end[0] == '\0' && GameCnt >= variant->game_end_moves)
    end = "Game over! Move limit reached";
  if (end)
    printw("%s", end);
  else
    printw("Drawn game! %s", DrawReason());
  ClrEoln();
  if (flag.post) {
    ShowNodeCnt(NodeCnt, evrate);
    mvwprintw(stdscr, 21, INFO_COL, "Max Tree= %5d", MaxTree());
    ClrEoln();
  }
}

void SearchStartStuff(int16_t) {
  InstallTerminateSearch();
  StartSearchClock();
  for (int r = 3; r <= 12; r++) {
    wmove(stdscr, r, INFO_COL);
    ClrEoln();
  }
}
