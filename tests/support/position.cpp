#include "position.h"

#include <cctype>
#include <cstdio>
#include <cstring>

#include "board.h"
#include "hash.h"
#include "rules.h"

static int16_t PieceCode(char ch) {
  const char *letters = "pnbrqk";
  const char *p = strchr(letters, tolower(static_cast<unsigned char>(ch)));
  return p && *p ? static_cast<int16_t>(p - letters + 1) : no_piece;
}

// Castling is allowed while neither the king nor the rook has left its square,
// which the game keeps as Mvboard == 0 on both; a missing right is expressed by a
// disturbance on the rook's square.
static void SetCastlingRights(const char *rights) {
  struct Corner { char letter; int16_t rook_sq; };
  const Corner corners[4] = {{'K', 7}, {'Q', 0}, {'k', 63}, {'q', 56}};
  for (const Corner &c : corners)
    if (!strchr(rights, c.letter)) Mvboard[c.rook_sq] = 1;
  if (!strchr(rights, 'K') && !strchr(rights, 'Q')) Mvboard[4] = 1;
  if (!strchr(rights, 'k') && !strchr(rights, 'q')) Mvboard[60] = 1;
}

int SetPosition(const char *fen, int16_t *side) {
  int16_t b[64], c[64];
  for (int i = 0; i < 64; i++) b[i] = no_piece, c[i] = neutral;
  int r = 7, col = 0;
  const char *p = fen;
  for (; *p && *p != ' '; p++) {
    if (*p == '/') {
      if (col != 8 || r == 0) return 0;
      r--, col = 0;
    } else if (isdigit(static_cast<unsigned char>(*p))) {
      col += *p - '0';
      if (col > 8) return 0;
    } else {
      int16_t k = PieceCode(*p);
      if (k == no_piece || col > 7) return 0;
      b[locn(r, col)] = k;
      c[locn(r, col)] = isupper(static_cast<unsigned char>(*p)) ? white : black;
      col++;
    }
  }
  if (r != 0 || col != 8) return 0;
  char stm = 'w', rights[8] = "-", ep[3] = "-";
  if (*p) sscanf(p, " %c %7s %2s", &stm, rights, ep);
  memcpy(board, b, sizeof board);
  memcpy(color, c, sizeof color);
  memset(Mvboard, 0, sizeof Mvboard);
  SetCastlingRights(rights);
  castld[white] = castld[black] = 0;
  StartRecord();
  InitializeStats();
  if (ep[0] >= 'a' && ep[0] <= 'h' && ep[1] >= '1' && ep[1] <= '8')
    epsquare = locn(ep[1] - '1', ep[0] - 'a');
  *side = stm == 'b' ? black : white;
  SideToMove = *side;
  return 1;
}
