// The board: squares of five columns by three rows in the left forty columns.
#include <curses.h>

#include "board.h"
#include "eval.h"
#include "engine.h"
#include "nuxdsp.h"
#include "pieceletters.h"

int16_t rv = 1, coords = 1, shade = 0, stars = 0;
const char *const ColorStr[2] = {"White", "Black"};

// Where a square stands on the screen: seen from White unless reversed.
static int DispRow(int sq) {
  return flag.reverse ? row(sq) : 7 - row(sq);
}
static int DispCol(int sq) {
  return flag.reverse ? 7 - column(sq) : column(sq);
}
// a1 is dark, and a square keeps its colour in both orientations.
static bool Dark(int sq) {
  return (row(sq) + column(sq)) % 2 == 0;
}

static char Letter(int16_t piece) {
  return piece >= no_piece && piece <= king ? UpperPieceLetters[piece] : '?';
}

void gotoXY(int16_t x, int16_t y) {
  wmove(stdscr, y - 1, x - 1);
}
void ClrScreen() {
  wclear(stdscr);
  wrefresh(stdscr);
}
void ClrEoln() {
  wclrtoeol(stdscr);
  wrefresh(stdscr);
}
void OReverse() {
  wstandout(stdscr);
}
void ONormal() {
  wstandend(stdscr);
}

// Background of an empty cell: '/' fill with shade on, else blanks that are in
// standout on dark squares.
static void Background(int sq, const char *blank, const char *fill) {
  bool dark = Dark(sq);
  if (shade) {
    printw("%s", dark ? fill : blank);
    return;
  }
  if (dark) OReverse();
  printw("%s", blank);
  ONormal();
}

void DrawSquare(int16_t sq) {
  for (int i = 0; i < 3; i++) {
    wmove(stdscr, 3 * DispRow(sq) + i, 5 * DispCol(sq));
    Background(sq, "     ", "/////");
  }
}

void DrawPiece(int16_t sq) {
  int16_t c = color[sq];
  if (c != white && c != black && c != neutral) {
    ShowMessage("DrawPiece:  color[sq] err");
    return;
  }
  wmove(stdscr, 3 * DispRow(sq) + 1, 5 * DispCol(sq) + 1);
  if (c == white) {
    printw(" %c ", Letter(board[sq]));
  } else if (c == black) {
    if (rv) OReverse();
    if (stars)
      printw("*%c*", Letter(board[sq]));
    else
      printw(" %c ", Letter(board[sq]));
    ONormal();
  } else {
    Background(sq, "   ", "///");
  }
}

// A rank digit or file letter, in standout where rv asks for it.
static void Coord(int sq, int y, int x, char ch) {
  wmove(stdscr, y, x);
  if (rv && (Dark(sq) || shade)) OReverse();
  printw("%c", ch);
  ONormal();
}

void DrawCoords() {
  for (int i = 0; i < 8; i++) {
    int sq = 8 * i;
    if (flag.reverse)
      Coord(sq, 3 * DispRow(sq) + 2, 39, static_cast<char>('1' + i));
    else
      Coord(sq, 3 * DispRow(sq), 0, static_cast<char>('1' + i));
  }
  for (int i = 0; i < 8; i++) {
    if (flag.reverse)
      Coord(i, 0, 5 * (7 - i), "abcdefgh"[i]);
    else
      Coord(i, 23, 5 * i + 4, "abcdefgh"[i]);
  }
  for (int y = 0; y < 24; y++) mvwprintw(stdscr, y, 40, "|");
}

void ShowHeader() {
  mvwprintw(stdscr, 9, INFO_COL, "%s", "Morvane display (Nov 89)");
}

// Who plays each colour now: the computer plays both in a both-sides game and
// neither in force mode, where the user enters every move.
static const char *PlayerName(int16_t side) {
  bool machine = flag.bothsides || (!flag.force && computer == side);
  // Same width, so that one name overwrites the other completely.
  return machine ? "Computer" : "Human   ";
}

void ShowPlayers() {
  const char *name[2] = {PlayerName(white), PlayerName(black)};
  mvwprintw(stdscr, flag.reverse ? 22 : 1, INFO_COL, "%s", name[black]);
  mvwprintw(stdscr, flag.reverse ? 1 : 22, INFO_COL, "%s", name[white]);
}

void UpdateDisplay(int16_t f, int16_t t, int16_t redraw, int16_t isspec) {
  if (redraw) {
    ShowHeader();
    for (int16_t sq = 0; sq < 64; sq++) {
      DrawSquare(sq);
      DrawPiece(sq);
    }
    if (coords) DrawCoords();
    ShowRoles();
  } else {
    DrawPiece(f);
    DrawPiece(t);
    if (isspec & castling) {
      if (t > f) {
        DrawPiece(f + 3);
        DrawPiece(t - 1);
      } else {
        DrawPiece(f - 4);
        DrawPiece(t + 1);
      }
    } else if (isspec & enpassant) {
      // One of the two is the square of the pawn taken en passant.
      if (t >= 8) DrawPiece(t - 8);
      if (t + 8 < 64) DrawPiece(t + 8);
    }
  }
  wrefresh(stdscr);
}

void ShowPostnValue(int16_t sq) {
  bool dark = Dark(sq);
  wmove(stdscr, 3 * DispRow(sq) + (flag.reverse ? 2 : 0), 5 * DispCol(sq) + 1);
  if (color[sq] == white || color[sq] == black) {
    int16_t score;
    ScorePosition(color[sq], &score);
    if (dark && !shade) OReverse();
    printw("%3d", svalue[sq]);
    ONormal();
  } else {
    Background(sq, "   ", "///");
  }
}

void ShowPostnValues() {
  ExaminePosition();
  for (int16_t sq = 0; sq < 64; sq++) ShowPostnValue(sq);
  int16_t score;
  ScorePosition(opponent, &score);
  ShowScore(score);
}
