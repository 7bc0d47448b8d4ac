// Reading move words: the game loader's parser and the scanner of a typed line.
#include "notation.h"

#include <cstring>
#include <regex>

#include "board.h"

char *InPtr;

// The game loader's words: "o-o" and "o-o-o" or a coordinate move, whose fifth
// character (a promotion letter) is not part of the packed move. A word shorter
// than it should be is read only up to its end and gives no move.
uint16_t parser(const char *f, int16_t side) {
  size_t n = strnlen(f, 5);
  if (n == 5 && f[4] == 'o') return side == white ? PackMove(4, 2) : PackMove(60, 58);
  if (n >= 1 && f[0] == 'o') return side == white ? PackMove(4, 6) : PackMove(60, 62);
  if (n < 4) return 0;
  int from = (f[1] - '1') * 8 + (f[0] - 'a'), to = (f[3] - '1') * 8 + (f[2] - 'a');
  return static_cast<uint16_t>((from << 8) | to);
}

// Only the space separates words; the end of the line stops both.
void skip() {
  while (*InPtr != ' ' && *InPtr != '\0') InPtr++;
  skipb();
}

void skipb() {
  while (*InPtr == ' ') InPtr++;
}

namespace {

struct MoveForms {
  std::regex shape;
  size_t longest; // the longest word the forms take, 0 for any length
};

const MoveForms &Forms(int16_t forms) {
  static const MoveForms typed{
      std::regex("(([o0]-[o0](-[o0])?)|([kqrbn]?[a-h]?[1-8]?[-x:]?[a-h][1-8](=?[qrbn])?))[+#!?]*",
                 std::regex::icase | std::regex::optimize),
      0};
  static const MoveForms sent{
      std::regex("(([a-hA-H][1-8][-x]?[a-hA-H][1-8]=?[nbrqkNBRQK]?)|"
                 "(O-O|O-O-O|o-o|o-o-o|0-0|0-0-0)|"
                 "([KQRBN]?[a-h]?[1-8]?x?[a-h][1-8](=?[QRBNqrbn])?))[+#]*",
                 std::regex::optimize),
      15};
  return forms == moves_sent ? sent : typed;
}

} // namespace

int MoveShaped(const char *w, int16_t forms) {
  const MoveForms &f = Forms(forms);
  if (f.longest && strlen(w) > f.longest) return 0;
  return std::regex_match(w, f.shape);
}
