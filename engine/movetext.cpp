// The text forms of a move, which move selection gives the front ends and
// move entry matches typed words against.
#include "movetext.h"

#include <cstdio>
#include <cstring>

#include "board.h"
#include "engine.h"
#include "pieceletters.h"

// Six bytes just hold the longest texts, "e7e8q" and "O-O-O", with the terminator.
char mvstr[4][6];

namespace {

const char files[] = "abcdefgh", ranks[] = "12345678";

void Append(char *s, char c) {
  size_t n = strlen(s);
  s[n] = c;
  s[n + 1] = '\0';
}

// A capture is seen from the change of file alone: e4 to d5 gives "ed" and "ed5", while e2 to e4
// gives "e4" twice.
void PawnForms(int16_t f, int16_t t, int16_t flag) {
  if (column(f) == column(t)) {
    mvstr[1][0] = mvstr[2][0] = files[column(t)];
    mvstr[1][1] = mvstr[2][1] = ranks[row(t)];
    mvstr[1][2] = mvstr[2][2] = '\0';
  } else {
    mvstr[1][0] = mvstr[2][0] = files[column(f)];
    mvstr[1][1] = mvstr[2][1] = files[column(t)];
    mvstr[1][2] = '\0';
    mvstr[2][2] = ranks[row(t)];
    mvstr[2][3] = '\0';
  }
  if (flag & promote) {
    char x = LowerPieceLetters[flag & 7];
    // Form 3 is left out, so it stays empty for pawns; e7 to d8 with a queen ends as "edq" and
    // "ed8q".
    for (int i = 0; i < 3; i++) Append(mvstr[i], x);
  }
}

void PieceForms(int16_t f, int16_t t, int16_t flag, char c) {
  const char to[] = {files[column(t)], ranks[row(t)], '\0'};
  mvstr[1][0] = c;
  strcpy(mvstr[1] + 1, to);
  mvstr[2][0] = c;
  mvstr[2][1] = ranks[row(f)];
  strcpy(mvstr[2] + 2, to);
  // Form 3 differs from form 2 in one character: a knight from g1 to f3 gives "N1f3", then "Ngf3".
  strcpy(mvstr[3], mvstr[2]);
  mvstr[3][1] = files[column(f)];
  if (flag & castling) {
    bool king_side = t > f;
    snprintf(mvstr[1], sizeof mvstr[1], "%s", look->castle_short[king_side ? 0 : 1]);
    // Castling replaces forms 1 and 2 only; form 3 keeps the king's plain move.
    snprintf(mvstr[2], sizeof mvstr[2], "%s", king_side ? "O-O" : "O-O-O");
  }
}

} // namespace

void algbr(int16_t f, int16_t t, int16_t flag) {
  if (f == t) {
    for (auto &s : mvstr) s[0] = '\0';
    return;
  }
  mvstr[0][0] = files[column(f)];
  mvstr[0][1] = ranks[row(f)];
  mvstr[0][2] = files[column(t)];
  mvstr[0][3] = ranks[row(t)];
  mvstr[0][4] = '\0';
  mvstr[3][0] = '\0';
  // The letter is read from the board, so the piece must still stand on f.
  char c = UpperPieceLetters[board[f]];
  if (c == 'P' || (flag & promote))
    PawnForms(f, t, flag);
  else
    PieceForms(f, t, flag, c);
}
