// Reading games in: the save file that SaveGame writes and the position file that a
// chess interface writes. A file is read into a scratch game and installed only
// when the engine can hold what it describes, so that a damaged or hostile file
// leaves the game in memory exactly as it was. Within a line the reading stays as
// lenient as ever: numbers are what atoi makes of them, and a character that names
// no piece leaves its square alone.
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "board.h"
#include "engine.h"
#include "gamefile.h"
#include "gamepath.h"
#include "hash.h"
#include "notation.h"
#include "numbers.h"
#include "pieceletters.h"
#include "readfile.h"
#include "search.h"
#include "takeback.h"
#include "timeman.h"

namespace {

constexpr int LINE_SIZE = 256;

struct ScratchGame {
  int16_t board[64], color[64], Mvboard[64];
  int16_t computer, opponent, castld[2], Game50, TCflag, OperatorTime, GameCnt;
  TimeControlState TimeControl;
  GameRecord GameList[MAXGAMEMOVES + 1];
};

ScratchGame sg;

// One line without its line end (a DOS line end included) in a zero-filled buffer,
// so that a look at a fixed position past the end of a short line finds a zero.
// What does not fit is dropped: the next read starts on the next line, and the
// lines keep their places in the file's table. Returns 0 at the end of the file.
int ReadLine(FILE *fd, char *line) {
  memset(line, 0, LINE_SIZE);
  int c, n = 0;
  while ((c = getc(fd)) != EOF && c != '\n')
    if (n < LINE_SIZE - 1) line[n++] = static_cast<char>(c);
  if (n > 0 && line[n - 1] == '\r') line[--n] = '\0';
  return c != EOF || n > 0;
}

// InPtr at position `pos` of the line, or at its end when the line is shorter.
void PointAt(char *line, size_t pos) {
  size_t n = strlen(line);
  InPtr = line + (pos < n ? pos : n);
}

int16_t ReadShort() {
  return static_cast<int16_t>(atoi(InPtr));
}

// A number the clock arithmetic works with, kept within what the clocks count.
int32_t ReadClockNumber(int32_t limit) {
  int32_t v = 0;
  ParseNumber(InPtr, -limit, limit, &v);
  return v;
}

// '.' empties a square and a letter of either table puts that piece of that colour
// there; anything else leaves the square as it was. The tables are indexed by kind.
void SetSquare(int sq, char ch, const char *white_letters, const char *black_letters) {
  if (ch == '.') {
    sg.board[sq] = no_piece;
    sg.color[sq] = neutral;
    return;
  }
  for (int16_t k = pawn; k <= king; k++) {
    if (ch != white_letters[k] && ch != black_letters[k]) continue;
    sg.board[sq] = k;
    sg.color[sq] = ch == white_letters[k] ? white : black;
    return;
  }
}

// "Black <player> White <player> <Game50>": the computer plays Black when Black's
// player word begins with 'c'.
void ReadPlayers(char *line) {
  InPtr = line;
  skip();
  sg.computer = *InPtr == 'c' ? black : white;
  sg.opponent = otherside[sg.computer];
  skip();
  skip();
  skip();
  sg.Game50 = ReadShort();
}

// "Castled White <true|false> Black <true|false>"
void ReadCastled(char *line) {
  PointAt(line, 14);
  sg.castld[white] = *InPtr == 't';
  skip();
  skip();
  sg.castld[black] = *InPtr == 't';
}

// "TimeControl <TCflag> Operator Time <OperatorTime>"
void ReadTimeControl(char *line) {
  PointAt(line, 11);
  skipb();
  sg.TCflag = ReadShort();
  skip();
  for (int i = 0; i < 14 && *InPtr; i++) InPtr++; // "Operator Time "
  skipb();
  sg.OperatorTime = static_cast<int16_t>(Clamp(ReadShort(), 0, INT16_MAX));
}

// "<Colour> Clock <seconds> Moves <moves>"
void ReadClock(char *line, int16_t side) {
  PointAt(line, 11);
  skipb();
  sg.TimeControl.clock[side] = ReadClockNumber(MAX_CLOCK_SECONDS);
  skip();
  skip();
  sg.TimeControl.moves[side] = static_cast<int16_t>(ReadClockNumber(MAX_CONTROL_MOVES));
}

// "<rank> <eight squares> <eight Mvboard counts>"
void ReadRank(char *line, int r) {
  for (int f = 0; f < 8; f++)
    SetSquare(locn(r, f), line[2 + f], LowerPieceLetters, UpperPieceLetters);
  PointAt(line, 11);
  for (int f = 0; f < 8; f++) {
    sg.Mvboard[locn(r, f)] = ReadShort();
    skip();
  }
}

void ReadStateLine(int n, char *line) {
  if (n == 1) ReadPlayers(line);
  if (n == 2) ReadCastled(line);
  if (n == 3) ReadTimeControl(line);
  if (n == 4) ReadClock(line, white);
  if (n == 5) ReadClock(line, black);
  if (n >= 7) ReadRank(line, 14 - n);
}

bool IsSquare(const char *s) {
  return s[0] >= 'a' && s[0] <= 'h' && s[1] >= '1' && s[1] <= '8';
}

// The castling words (first or fifth letter 'o') or two squares on the board; a
// move text that names no square of the board makes the file unusable.
bool IsMoveText(const char *w) {
  return w[0] == 'o' || w[4] == 'o' || (IsSquare(w) && IsSquare(w + 2));
}

// The captured piece and the colour follow the flags only on captures and castling.
// An en passant capture has neither: its record keeps no_piece and neutral, as the
// move made it, which the take-back relies on.
void ReadCaptured(GameRecord &g) {
  g.capture = no_piece;
  g.color = neutral;
  if (!(g.flags & (capture | castling))) return;
  if (g.flags & capture) {
    skip();
    for (int16_t k = pawn; k <= king; k++)
      if (*InPtr == UpperPieceLetters[k]) g.capture = k;
  }
  skip();
  if (*InPtr) g.color = *InPtr == 'B' ? black : white;
}

// One move line from InPtr on: the move, then score, depth, nodes, time and flags
// word by word.
bool ReadMoveLine() {
  if (sg.GameCnt >= MAXGAMEMOVES) return false;
  char w[6] = {};
  for (int i = 0; i < 5 && InPtr[i] != ' ' && InPtr[i] != '\0'; i++) w[i] = InPtr[i];
  if (!IsMoveText(w)) return false;
  uint16_t mv = parser(w, sg.opponent);
  // A move that stays on its square cannot be taken back, nor written out again.
  if (MoveFrom(mv) == MoveTo(mv)) return false;
  GameRecord &g = sg.GameList[++sg.GameCnt];
  g.move = mv;
  skip();
  g.score = ReadShort();
  skip();
  g.depth = ReadShort();
  skip();
  g.nodes = atoi(InPtr);
  skip();
  g.time = ReadShort();
  skip();
  g.flags = static_cast<uint16_t>(atoi(InPtr));
  ReadCaptured(g);
  return true;
}

// The state lines and the board must all be there; a file cut short in its move
// list gives the moves before the cut. Blank lines are not moves.
bool ReadSaveFile(FILE *fd) {
  char line[LINE_SIZE];
  for (int n = 1; n <= 14; n++) {
    if (!ReadLine(fd, line)) return false;
    ReadStateLine(n, line);
  }
  for (int n = 15; n <= 17; n++) ReadLine(fd, line); // file letters, empty line, header
  sg.GameCnt = 0;
  while (ReadLine(fd, line)) {
    InPtr = line;
    skipb();
    if (*InPtr != '\0' && !ReadMoveLine()) return false;
  }
  if (sg.TimeControl.clock[white] > 0) sg.TCflag = 1;
  return true;
}

void StartScratch(const int16_t *b, const int16_t *c) {
  memcpy(sg.board, b, sizeof sg.board);
  memcpy(sg.color, c, sizeof sg.color);
  memcpy(sg.Mvboard, Mvboard, sizeof sg.Mvboard);
  sg.GameCnt = 0;
}

// The file does not say whose move it is: after the last recorded move it is the
// other colour's (that move's piece still stands on its square; a record that does
// not fit the board is counted from White's first move), and a game without moves
// waits for the side whose moves were being read.
int16_t LoadedSideToMove() {
  if (sg.GameCnt > 0) {
    int16_t mover = sg.color[MoveTo(sg.GameList[sg.GameCnt].move)];
    if (mover == white || mover == black) return otherside[mover];
    return sg.GameCnt % 2 ? black : white;
  }
  return sg.opponent;
}

void InstallSaved() {
  memcpy(board, sg.board, sizeof board);
  memcpy(color, sg.color, sizeof color);
  memcpy(Mvboard, sg.Mvboard, sizeof Mvboard);
  computer = sg.computer;
  opponent = sg.opponent;
  castld[white] = sg.castld[white];
  castld[black] = sg.castld[black];
  Game50 = sg.Game50;
  FiftyBefore = 0;
  ControlTerms control = ControlInForce();
  control.kind = sg.TCflag;
  control.operator_time = sg.OperatorTime;
  SetControl(control);
  SetControlClocks(sg.TimeControl);
  GameCnt = sg.GameCnt;
  memcpy(&GameList[1], &sg.GameList[1], sizeof(GameRecord) * static_cast<size_t>(GameCnt));
  SideToMove = LoadedSideToMove();
}

// A game whose last move was a pawn's double step from its own second rank may be
// answered en passant, as it could before it was saved: the square the pawn
// passed over is the en passant square.
void RestoreEnPassant() {
  if (GameCnt >= 1) epsquare = EnPassantSquare(GameList[GameCnt]);
}

// What follows every load: the repetition window starts afresh and the piece lists,
// material and keys are rebuilt from the new board.
void FinishLoad() {
  ZeroRPT();
  InitializeStats();
  RestoreEnPassant();
  ForgetContinuedSearch();
  if (reports.display) reports.display(0, 0, 1, 0);
}

enum PositionFile { kNotPositionFile, kPosition, kUnusable };

// "xboard", two lines not read, then the ranks from 8 down with a square at every
// other character; here upper case is White. A square of a missing rank keeps
// what the new game has there.
PositionFile ReadPositionFile(FILE *fd) {
  char line[LINE_SIZE];
  if (!ReadLine(fd, line) || strncmp(line, "xboard", 6) != 0) return kNotPositionFile;
  StartScratch(Stboard, Stcolor);
  ReadLine(fd, line);
  ReadLine(fd, line);
  for (int r = 7; r >= 0 && ReadLine(fd, line); r--)
    for (int f = 0; f < 8; f++)
      SetSquare(locn(r, f), line[2 * f], UpperPieceLetters, LowerPieceLetters);
  return PositionUsable(sg.board, sg.color) ? kPosition : kUnusable;
}

} // namespace

void GetGame() {
  char word[PATH_SIZE + 1], path[PATH_SIZE];
  ReadFileName(word, "chess.000");
  if (!HomePath(word, path)) {
    ReportText("Load failed");
    return;
  }
  ShowJoined("Loading ", path);
  FILE *fd = OpenBounded(path, SAVE_FILE_LIMIT);
  if (!fd) {
    ReportText("Load failed");
    return;
  }
  StartScratch(board, color);
  bool read = ReadSaveFile(fd);
  fclose(fd);
  // A negative Game50 would send the repetition scan to entries before the list.
  if (!read || sg.Game50 < 0 || !PositionUsable(sg.board, sg.color)) {
    ReportText("Load failed");
    return;
  }
  InstallSaved();
  FinishLoad();
}

void GetXGame() {
  char name[PATH_SIZE + 1];
  ReadFileName(name, "xboard.position.read");
  FILE *fd = nullptr;
  bool refused = false;
  if (strlen(name) < PATH_SIZE) {
    ShowJoined("Loading ", name);
    fd = OpenBounded(name, POSITION_FILE_LIMIT, &refused);
  }
  // A name that is no position file at all (a directory, a device, a huge file)
  // is a mistake the user is told about; only a missing file keeps the old way.
  if (refused) {
    ReportText("Load failed");
    return;
  }
  if (fd) {
    PositionFile got = ReadPositionFile(fd);
    fclose(fd);
    if (got == kUnusable) {
      ReportText("Load failed");
      return;
    }
    NewGame();
    if (got == kNotPositionFile) return;
    memcpy(board, sg.board, sizeof board);
    memcpy(color, sg.color, sizeof color);
  }
  FinishLoad();
}

// GetGame without its prompt and reports, for tools that name the file themselves.
int LoadSaveFile(FILE *fd) {
  StartScratch(board, color);
  if (!ReadSaveFile(fd) || sg.Game50 < 0 || !PositionUsable(sg.board, sg.color)) return 0;
  InstallSaved();
  FinishLoad();
  return 1;
}
