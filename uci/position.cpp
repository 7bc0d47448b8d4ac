// The position command: a start (the initial position or a FEN) and the moves
// played from it, checked whole before the engine takes it.
#include <cstdio>
#include <cstring>

#include "board.h"
#include "book.h"
#include "fen.h"
#include "lines.h"
#include "notation.h"
#include "search.h"
#include "uci.h"


static const char kStartFen[] = "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1";

// The last position line the engine took, which our own move falls back to. It
// fits: every line is kept to the reader's bound.
static char good_line[INPUT_LINE_LIMIT + 1] = "startpos";
// A refused line leaves no position at all: the interface's board is not the one
// we had, and a move of ours for that one would be illegal on its board. Why the
// line was refused stays for the go that follows it.
static int16_t have_position = 1;
static char refusal[256];
// The position set up comes from the initial position, and the book is to be
// taken afresh for it at the next go.
static bool from_start = true, book_stale;

// The next blank-delimited word of *s into word (cut to the room); 0 at the end.
static int NextWord(const char **s, char *word, size_t room) {
  const char *p = *s;
  while (*p == ' ' || *p == '\t') p++;
  size_t n = strcspn(p, " \t\r\n");
  if (n == 0) return 0;
  size_t k = n < room - 1 ? n : room - 1;
  memcpy(word, p, k);
  word[k] = '\0';
  *s = p + n;
  return 1;
}

// Splits "startpos [moves ...]" or "fen F1 .. F6 [moves ...]": the FEN into fen,
// a pointer to the moves (or the end) into *moves. 0 when it is neither.
static int SplitStart(const char *args, char *fen, size_t room, const char **moves) {
  char word[96];
  const char *s = args;
  if (!NextWord(&s, word, sizeof word)) return 0;
  if (!strcmp(word, "startpos")) {
    snprintf(fen, room, "%s", kStartFen);
  } else if (!strcmp(word, "fen")) {
    fen[0] = '\0';
    const char *before;
    for (;;) {
      before = s;
      if (!NextWord(&s, word, sizeof word) || !strcmp(word, "moves")) break;
      if (strlen(fen) + strlen(word) + 2 > room) return 0;
      if (fen[0]) strcat(fen, " ");
      strcat(fen, word);
    }
    s = before;
  } else {
    return 0;
  }
  if (NextWord(&s, word, sizeof word) && strcmp(word, "moves") != 0) return 0;
  *moves = s;
  return 1;
}

static int CountMoves(const char *s) {
  char word[16];
  int n = 0;
  while (NextWord(&s, word, sizeof word)) n++;
  return n;
}

// Interfaces write a promotion's piece in upper case as well (a7a8Q).
static void LowerPromotion(char *word) {
  bool coordinates = strlen(word) == 5 && word[0] >= 'a' && word[0] <= 'h' && word[1] >= '1' &&
                     word[1] <= '8' && word[2] >= 'a' && word[2] <= 'h' && word[3] >= '1' &&
                     word[3] <= '8';
  if (coordinates && strchr("QRBN", word[4])) word[4] = static_cast<char>(word[4] - 'A' + 'a');
}

// Plays the moves for the side on move each; the number of the first refused move
// (from 1), or 0 when all were played.
static int PlayMoves(const char *s, char *refused, size_t room) {
  char word[16];
  for (int n = 1; NextWord(&s, word, sizeof word); n++) {
    opponent = SideToMove;
    computer = otherside[opponent];
    uint16_t mv;
    snprintf(refused, room, "%s", word);
    LowerPromotion(word);
    if (!VerifyMove(word, verify_play, &mv)) return n;
  }
  return 0;
}

// Sets the position up; 1 when it is taken, otherwise 0 with the reason in why.
// A refused FEN leaves the game untouched; a refused move after it leaves the
// start set up, which the caller replaces by the last good position.
static int SetUp(const char *args, char *why, size_t room) {
  static char fen[INPUT_LINE_LIMIT + 1];
  const char *moves, *fen_why;
  // The reader cuts a longer line at its bound: what arrived may be only its start.
  if (strlen(args) >= INPUT_LINE_LIMIT - strlen("position ")) {
    snprintf(why, room, "position refused: longer than %d characters", INPUT_LINE_LIMIT);
    return 0;
  }
  if (!SplitStart(args, fen, sizeof fen, &moves)) {
    snprintf(why, room, "position refused: give startpos or fen, then moves");
    return 0;
  }
  // The game record keeps room for our reply after the last move.
  if (CountMoves(moves) >= MAXGAMEMOVES) {
    snprintf(why, room, "position refused: more than %d moves", MAXGAMEMOVES - 1);
    return 0;
  }
  if (!SetFenPosition(fen, &fen_why, fen_lenient)) {
    snprintf(why, room, "bad FEN (%s)%s%s", fen_why, fen[0] ? ": " : "", fen);
    return 0;
  }
  // The book follows a game from the initial position only.
  from_start = !strcmp(fen, kStartFen);
  Book = options.own_book && from_start ? BKBook : nullptr;
  char move[16];
  if (int n = PlayMoves(moves, move, sizeof move)) {
    snprintf(why, room, "illegal move %d in the list: %s", n, move);
    return 0;
  }
  return 1;
}

// What the last position left behind: a search, an expected reply, a game over.
static void ForgetSearch() {
  ForgetContinuedSearch();
  hint = 0;
  flag.mate = 0;
  book_stale = false;
}

// Sets the last position taken up again.
static void SetUpGoodLine() {
  char why[256];
  if (!SetUp(good_line, why, sizeof why)) {
    // Only a position that was set up once is kept, so this cannot happen; the
    // initial position is better than a half-made one.
    snprintf(good_line, sizeof good_line, "startpos");
    SetUp(good_line, why, sizeof why);
  }
}

void PositionCommand(const char *args) {
  if (SetUp(args, refusal, sizeof refusal)) {
    snprintf(good_line, sizeof good_line, "%s", args);
    have_position = 1;
  } else {
    InfoString(refusal);
    // The board goes back to the last position taken, so that no half-made one
    // is left behind, but it is not the interface's: go answers with the refusal.
    SetUpGoodLine();
    have_position = 0;
  }
  ForgetSearch();
}

const char *PositionRefused() {
  return have_position ? nullptr : refusal;
}

void ReconsiderBook() {
  book_stale = true;
}

void BookForGo() {
  if (!book_stale) return;
  Book = options.own_book && from_start ? BKBook : nullptr;
  book_stale = false;
}

void NewUciGame() {
  NewGame();
  NewClockGame();
  ApplyOptions();
  snprintf(good_line, sizeof good_line, "startpos");
  have_position = 1;
  SetUpGoodLine();
  ForgetSearch();
}
