// Writing the game out: the save file, which GetGame reads back and both programs
// share, and the move list for people to read.
#include "gamefile.h"

#include <cstdio>
#include <cstdlib>

#include "board.h"
#include "engine.h"
#include "gamepath.h"
#include "notation.h"
#include "pieceletters.h"
#include "platform/home.h"

void ReadFileName(char *word, const char *fallback) {
  ReportText("File name: ");
  if (!reports.read_word || !reports.read_word(word, PATH_SIZE + 1) || word[0] == '\0')
    snprintf(word, PATH_SIZE + 1, "%s", fallback);
}

int HomePath(const char *name, char *path) {
  const char *home = HomeFolder();
  int n = snprintf(path, PATH_SIZE, "%s/%s", home ? home : "", name);
  return n >= 0 && n < PATH_SIZE;
}

void ShowJoined(const char *prefix, const char *text) {
  char msg[PATH_SIZE + 32];
  snprintf(msg, sizeof msg, "%s%s", prefix, text);
  ReportText(msg);
}

// A full disk shows only when the buffered lines are flushed, so the outcome of a
// write is known after closing.
static bool CloseWritten(FILE *fd) {
  bool ok = !ferror(fd);
  return fclose(fd) == 0 && ok;
}

static const char *Player(int16_t side) {
  return side == computer ? "computer" : "Human";
}

static const char *ColourName(int16_t c) {
  return c == white ? "White" : c == black ? "Black" : "     ";
}

static char PieceLetter(int16_t k) {
  return k >= pawn && k <= king ? UpperPieceLetters[k] : ' ';
}

// The save file shows White's pieces in lower case and Black's in upper case.
static char SquareLetter(int sq) {
  char up = PieceLetter(board[sq]);
  if (up == ' ') return '.';
  return color[sq] == white ? LowerPieceLetters[board[sq]] : up;
}

static void WriteState(FILE *fd) {
  fprintf(fd, "Black %s White %s %d\n", Player(black), Player(white), Game50);
  fprintf(fd, "Castled White %s Black %s\n", castld[white] ? "true" : "false",
          castld[black] ? "true" : "false");
  fprintf(fd, "TimeControl %d Operator Time %d\n", TCflag, OperatorTime);
  fprintf(fd, "White Clock %ld Moves %ld\nBlack Clock %d Moves %d\n",
          static_cast<long>(TimeControl.clock[white]), static_cast<long>(TimeControl.moves[white]),
          static_cast<int>(TimeControl.clock[black]), TimeControl.moves[black]);
  fprintf(fd, "\n");
}

static void WriteBoard(FILE *fd) {
  for (int r = 7; r >= 0; r--) {
    fprintf(fd, "%1d ", r + 1);
    for (int f = 0; f < 8; f++) fputc(SquareLetter(locn(r, f)), fd);
    for (int f = 0; f < 8; f++) fprintf(fd, " %d", Mvboard[locn(r, f)]);
    fprintf(fd, "\n");
  }
  fprintf(fd, "  %s\n", "abcdefgh");
  fprintf(fd, "\n");
}

// Each move with its promotion letter, so that loading gives back the flags the
// take-back needs.
static void WriteMoves(FILE *fd) {
  fprintf(fd, "move  score depth  nodes  time flags capture color\n");
  for (int i = 1; i <= GameCnt; i++) {
    const GameRecord &g = GameList[i];
    fprintf(fd, "%s %5d %5d %7ld %5d %5d   %c   %s\n",
            algbr(MoveFrom(g.move), MoveTo(g.move), static_cast<int16_t>(g.flags)).coordinates(),
            g.score, g.depth, static_cast<long>(g.nodes), g.time, g.flags, PieceLetter(g.capture),
            ColourName(g.color));
  }
}

void SaveGame() {
  char word[PATH_SIZE + 1], path[PATH_SIZE];
  ReadFileName(word, "chess.000");
  if (!HomePath(word, path)) {
    ReportText("Not saved");
    return;
  }
  ShowJoined("Saving ", path);
  FILE *fd = fopen(path, "w");
  if (!fd) {
    ReportText("Not saved");
    return;
  }
  WriteState(fd);
  WriteBoard(fd);
  WriteMoves(fd);
  if (!CloseWritten(fd)) {
    ReportText("Not saved");
    return;
  }
  if (look->reports_saved_file) ShowJoined("Game saved on file: ", path);
}

// Two moves to a line under a two-block header; an odd index starts a new line.
static void WriteList(FILE *fd) {
  fprintf(fd, "morvane\n");
  fprintf(fd, "       score  depth   nodes  time         ");
  fprintf(fd, "       score  depth   nodes  time\n");
  for (int i = 1; i <= GameCnt; i++) {
    const GameRecord &g = GameList[i];
    fprintf(fd, "%s%5s  %5d     %2d %7ld %5d", i % 2 ? "\n" : "         ",
            algbr(MoveFrom(g.move), MoveTo(g.move), 0).coordinates(), g.score, g.depth,
            static_cast<long>(g.nodes), g.time);
  }
  fprintf(fd, "\n\n");
}

void ListGame() {
  char path[PATH_SIZE];
  FILE *fd = HomePath("chess.lst", path) ? fopen(path, "w") : nullptr;
  if (!fd) {
    ReportText("Cannot write ~/chess.lst");
    return;
  }
  ReportText("Writing ~/chess.lst");
  WriteList(fd);
  ReportText(CloseWritten(fd) ? "~/chess.lst written" : "Cannot write ~/chess.lst");
}
