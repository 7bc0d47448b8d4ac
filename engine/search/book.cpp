// The opening book: variations read from a text file at start-up, followed move
// by move while the game stays in one of them.
#include "book.h"

#include <cstdlib>
#include <cstring>
#include <ctime>

#include "attacks.h"
#include "board.h"
#include "engine.h"
#include "hash.h"
#include "moves.h"
#include "random.h"
#include "readfile.h"
#include "rules.h"
#include "timeman.h"
#include "variant.h"

BookLine *Book, *BKBook;

// The longest variation the reader takes; the rest of a longer one is dropped.
constexpr int BOOK_LINE_ROOM = 256;

static void BookWarning(const char *text) {
  const char *form = look->book_warning_form;
  if (!form) {
    ReportMessage(text);
    return;
  }
  char line[96];
  snprintf(line, sizeof line, form, text);
  ReportText(line);
}

static int16_t Square(char file, char rank) {
  if (file < 'a' || file > 'h' || rank < '1' || rank > '8') return -1;
  return static_cast<int16_t>((rank - '1') * 8 + (file - 'a'));
}

// Castling words are written in lower case: "o-o" and "o-o-o".
static uint16_t TokenMove(const char *tok, int16_t side) {
  int16_t home = side == white ? 4 : 60;
  if (tok[4] == 'o') return PackMove(home, home - 2);
  if (tok[0] == 'o') return PackMove(home, home + 2);
  int16_t f = Square(tok[0], tok[1]), t = Square(tok[2], tok[3]);
  return f < 0 || t < 0 ? 0 : PackMove(f, t);
}

int parse(FILE *fd, uint16_t *mv, int16_t side) {
  int c;
  while ((c = getc(fd)) == ' ') {
  }
  if (c == EOF) return -1;
  char tok[6] = {}; // only the first five characters matter
  int len = 0;
  tok[len++] = static_cast<char>(c);
  while (c != '\n') {
    c = getc(fd);
    if (c == EOF) return -1;
    if (len < 5) tok[len] = static_cast<char>(c);
    len++;
    if (c == ' ') break;
  }
  if (tok[0] == '!' || tok[0] == ';' || len <= 2) {
    while (c != '\n' && c != EOF) c = getc(fd);
    return 0;
  }
  *mv = TokenMove(tok, side);
  return 1;
}

// Links the variation in front of the list; 0 when memory ran out.
static int StoreLine(const uint16_t *moves, int n) {
  BookLine *b = static_cast<BookLine *>(malloc(sizeof(BookLine)));
  uint16_t *v = b ? static_cast<uint16_t *>(malloc((n + 1) * sizeof(uint16_t))) : nullptr;
  if (!v) {
    free(b);
    return 0;
  }
  memcpy(v, moves, n * sizeof(uint16_t));
  v[n] = 0;
  b->variation = v;
  b->next = Book;
  Book = b;
  return 1;
}

// The name of the file the loaded book came from, empty without one.
static char book_read[512];

const char *BookFileRead() {
  return book_read;
}

// A name that is no regular file, or one too large for a book, counts as missing.
static FILE *OpenBookFile(const char *const *names) {
  FILE *fd = nullptr;
  for (const char *const *name = names; name && *name && !fd; name++)
    if ((fd = OpenBounded(*name, BOOK_FILE_LIMIT))) snprintf(book_read, sizeof book_read, "%s", *name);
  return fd;
}

// Variations are played out on the board as they are read, from the initial
// position, and a move that is not legal there ends the stored part of its
// variation: the book move is played without a search, so an illegal one would
// reach the board. The game in progress is put back afterwards.
namespace {

struct Replay {
  int16_t board[64], color[64], Mvboard[64], castld[2], epsquare, GameCnt, Game50, FiftyBefore;
  int16_t rpthash[2][256];
  GameRecord list[BOOK_LINE_ROOM + 2];
  TreeNode made[BOOK_LINE_ROOM];
  MoveUndo undo[BOOK_LINE_ROOM];
  int n;
} replay;

void StartReplay() {
  memcpy(replay.board, board, sizeof board);
  memcpy(replay.color, color, sizeof color);
  memcpy(replay.Mvboard, Mvboard, sizeof Mvboard);
  memcpy(replay.castld, castld, sizeof castld);
  memcpy(replay.list, GameList, sizeof replay.list);
  memcpy(replay.rpthash, rpthash, sizeof replay.rpthash);
  replay.epsquare = epsquare, replay.GameCnt = GameCnt, replay.Game50 = Game50;
  replay.FiftyBefore = FiftyBefore;
  StartingPosition();
  replay.n = 0;
}

// Plays `mv` for `side` when it is a legal move of the position reached.
bool PlayBookMove(uint16_t mv, int16_t side) {
  TrPnt[1] = 0;
  MoveList(side, 1);
  for (int i = TrPnt[1]; i < TrPnt[2]; i++) {
    if (PackMove(Tree[i].from, Tree[i].to) != mv) continue;
    int k = replay.n;
    replay.made[k] = Tree[i];
    replay.undo[k] = MakeMove(side, &replay.made[k]);
    INCscore = replay.undo[k].inc;
    replay.n++;
    if (!SqAtakd(PieceList[side][0], otherside[side])) return true;
    break; // one promotion piece is as legal as another
  }
  return false;
}

// Takes the variation's moves back, ending at the initial position.
void RewindReplay() {
  for (int16_t side = replay.n % 2 ? white : black; replay.n > 0; side = otherside[side]) {
    int k = --replay.n;
    UnmakeMove(side, &replay.made[k], replay.undo[k]);
  }
  epsquare = -1;
}

void EndReplay() {
  RewindReplay();
  memcpy(board, replay.board, sizeof board);
  memcpy(color, replay.color, sizeof color);
  memcpy(Mvboard, replay.Mvboard, sizeof Mvboard);
  memcpy(castld, replay.castld, sizeof castld);
  memcpy(GameList, replay.list, sizeof replay.list);
  memcpy(rpthash, replay.rpthash, sizeof replay.rpthash);
  GameCnt = replay.GameCnt, Game50 = replay.Game50, FiftyBefore = replay.FiftyBefore;
  InitializeStats();
  epsquare = replay.epsquare;
}

// Reads the file's variations into Book; 0 when memory ran out.
int ReadVariations(FILE *fd) {
  int room = variant->book_variation_moves;
  if (room > BOOK_LINE_ROOM) room = BOOK_LINE_ROOM;
  uint16_t line[BOOK_LINE_ROOM];
  int n = 0;
  bool cut = false; // a bad or surplus move ended the stored part of the variation
  int16_t side = white;
  uint16_t mv = 0;
  int r;
  while ((r = parse(fd, &mv, side)) != -1) {
    if (r == 1) {
      if (mv == 0 || n == room || (!cut && !PlayBookMove(mv, side))) cut = true;
      if (!cut) line[n++] = mv;
      side = otherside[side];
      continue;
    }
    if (n > 0 && !StoreLine(line, n)) return 0;
    RewindReplay();
    n = 0;
    cut = false;
    side = white;
  }
  return 1;
}

} // namespace

void FreeOpenings() {
  for (BookLine *b = BKBook; b;) {
    BookLine *next = b->next;
    free(b->variation);
    free(b);
    b = next;
  }
  Book = BKBook = nullptr;
  book_read[0] = '\0';
}

void GetOpenings() {
  GetOpeningsFrom(variant->book_files);
}

void GetOpeningsFrom(const char *const *names) {
  FreeOpenings();
  if (!names) return;
  FILE *fd = OpenBookFile(names);
  if (!fd) {
    BookWarning("warning: can't find book.");
    return;
  }
  Book = nullptr;
  StartReplay();
  int read = ReadVariations(fd);
  EndReplay();
  fclose(fd);
  if (!read) {
    BKBook = Book; // the variations read before memory ran out go too
    FreeOpenings();
    BookWarning("warning: can't load book, out of memory.");
    return;
  }
  BKBook = Book;
}

// The variation follows the game so far when its first GameCnt moves are the
// game's. A variation's terminating 0 matches no played move, so a shorter one
// is never read past its end.
static bool FollowsGame(const uint16_t *v) {
  for (int i = 0; i < GameCnt; i++)
    if (v[i] != GameList[i + 1].move) return false;
  return true;
}

void BookChoice(uint16_t *hint) {
  uint16_t m = 0;
  uint32_t best = 0;
  // After the position was set up by hand there are no book moves.
  for (BookLine *b = GameCnt >= 0 ? Book : nullptr; b; b = b->next) {
    if (!FollowsGame(b->variation)) continue;
    uint32_t draw = static_cast<uint32_t>(NextRandom());
    if (draw <= best) continue;
    best = draw;
    m = b->variation[GameCnt];
    *hint = m ? b->variation[GameCnt + 1] : 0;
  }
  for (int i = TrPnt[1]; i < TrPnt[2]; i++)
    if (PackMove(Tree[i].from, Tree[i].to) == m) Tree[i].score = 0;
  if (TrPnt[2] > TrPnt[1]) {
    BudgetAtOrdering();
    pick(TrPnt[1], static_cast<int16_t>(TrPnt[2] - 1));
  }
  if (TrPnt[2] == TrPnt[1] || Tree[TrPnt[1]].score < 0) Book = nullptr;
}

void OpeningBook(uint16_t *hint) {
  SeedRandom(static_cast<uint32_t>(time(nullptr)));
  BookChoice(hint);
}
