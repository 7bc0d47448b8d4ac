// The text forms of a move, which move selection gives the front ends and
// move entry matches typed words against.
#include "movetext.h"

#include <cstdio>
#include <cstring>

#include "board.h"
#include "engine.h"
#include "pieceletters.h"

namespace {

const char files[] = "abcdefgh", ranks[] = "12345678";

// Overwrites the terminator and writes a new one, so the buffer needs a spare byte beyond the
// current text.
void Append(char *s, char c) {
  size_t n = strlen(s);
  s[n] = c;
  s[n + 1] = '\0';
}

// A push from e2 to e4 gives "e4" in both forms; a capture from e4 on d5 gives "ed" and "ed5".
// Form 3 stays empty for pawns.
void PawnForms(MoveText &m, int16_t f, int16_t t, int16_t flag) {
  if (column(f) == column(t)) {
    m.mvstr[1][0] = m.mvstr[2][0] = files[column(t)];
    m.mvstr[1][1] = m.mvstr[2][1] = ranks[row(t)];
    m.mvstr[1][2] = m.mvstr[2][2] = '\0';
  } else {
    m.mvstr[1][0] = m.mvstr[2][0] = files[column(f)];
    m.mvstr[1][1] = m.mvstr[2][1] = files[column(t)];
    m.mvstr[1][2] = '\0';
    m.mvstr[2][2] = ranks[row(t)];
    m.mvstr[2][3] = '\0';
  }
  // The low three bits of the flag hold the promoted piece; its letter also goes on the coordinate
  // form 0.
  if (flag & promote) {
    char x = LowerPieceLetters[flag & 7];
    for (int i = 0; i < 3; i++) Append(m.mvstr[i], x);
  }
}

// From g1 to f3, the text after the letter c is "f3" in form 1, "1f3" in form 2 and "gf3" in form
// 3.
void PieceForms(MoveText &m, int16_t f, int16_t t, int16_t flag, char c) {
  const char to[] = {files[column(t)], ranks[row(t)], '\0'};
  m.mvstr[1][0] = c;
  strcpy(m.mvstr[1] + 1, to);
  m.mvstr[2][0] = c;
  m.mvstr[2][1] = ranks[row(f)];
  strcpy(m.mvstr[2] + 2, to);
  strcpy(m.mvstr[3], m.mvstr[2]);
  m.mvstr[3][1] = files[column(f)];
  // Castling replaces forms 1 and 2 only; form 0 keeps the king's squares, as in "e1g1".
  if (flag & castling) {
    bool king_side = t > f;
    snprintf(m.mvstr[1], sizeof m.mvstr[1], "%s", look->castle_short[king_side ? 0 : 1]);
    snprintf(m.mvstr[2], sizeof m.mvstr[2], "%s", king_side ? "O-O" : "O-O-O");
  }
}

} // namespace

// Reads the mover from board[f], so call it before the move is made. Equal squares give four empty
// strings.
MoveText algbr(int16_t f, int16_t t, int16_t flag) {
  MoveText m{};
  if (f == t) return m;
  m.mvstr[0][0] = files[column(f)];
  m.mvstr[0][1] = ranks[row(f)];
  m.mvstr[0][2] = files[column(t)];
  m.mvstr[0][3] = ranks[row(t)];
  m.mvstr[0][4] = '\0';
  m.mvstr[3][0] = '\0';
  char c = UpperPieceLetters[board[f]];
  if (c == 'P' || (flag & promote))
    PawnForms(m, f, t, flag);
  else
    PieceForms(m, f, t, flag, c);
  return m;
}
