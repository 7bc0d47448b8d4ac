// Reading a position in Forsyth-Edwards notation, with every field checked before
// anything of the game is touched.
#include "fen.h"

#include <cctype>
#include <cstdlib>
#include <cstring>
#include <string>

#include "attacks.h"
#include "board.h"
#include "hash.h"
#include "pieceletters.h"
#include "rules.h"

namespace {

// The position a FEN describes, before it is set up.
struct FenPosition {
  int16_t board[64], color[64];
  int16_t side;
  char rights[5]; // a subset of "KQkq"
  int16_t ep;     // -1 for none
};

// The next blank-delimited field of `s` into `field`; 0 when there is none or it
// is longer than the room.
int NextField(const char **s, char *field, size_t room) {
  const char *p = *s;
  while (*p == ' ' || *p == '\t') p++;
  size_t n = strcspn(p, " \t\r\n");
  if (n == 0 || n >= room) return 0;
  memcpy(field, p, n);
  field[n] = '\0';
  *s = p + n;
  return 1;
}

const char *ReadPlacement(const char *text, FenPosition *pos) {
  for (int i = 0; i < 64; i++) pos->board[i] = no_piece, pos->color[i] = neutral;
  int r = 7, col = 0;
  for (const char *p = text; *p; p++) {
    if (*p == '/') {
      if (col != 8 || r == 0) return "a rank without eight squares";
      r--, col = 0;
    } else if (*p >= '1' && *p <= '8') {
      col += *p - '0';
      if (col > 8) return "a rank without eight squares";
    } else {
      int16_t k = PieceOfLetter(*p);
      if (k == no_piece) return "a letter that names no piece";
      if (col > 7) return "a rank without eight squares";
      int16_t sq = locn(r, col++);
      pos->board[sq] = k;
      pos->color[sq] = isupper(static_cast<unsigned char>(*p)) ? white : black;
    }
  }
  if (r != 0 || col != 8) return "not eight ranks of eight squares";
  return nullptr;
}

// What the engine's tables can hold and the rules allow on a board.
const char *CheckMaterial(const FenPosition &pos, int16_t mode) {
  if (!PositionUsable(pos.board, pos.color))
    return "not one king and at most sixteen pieces a side";
  if (mode == fen_edit) return nullptr;
  for (int sq = 0; sq < 64; sq++)
    if (pos.board[sq] == pawn && (row(sq) == 0 || row(sq) == 7))
      return "a pawn on the first or last rank";
  return nullptr;
}

// The right a letter names: KQkq, or in the lenient reading the rook's file as
// X-FEN writes it (H and A for White's usual rooks, h and a for Black's); 0 for
// none.
char RightOfLetter(char letter, int16_t mode) {
  if (strchr("KQkq", letter)) return letter;
  if (mode == fen_strict) return 0;
  switch (letter) {
  case 'H':
    return 'K';
  case 'A':
    return 'Q';
  case 'h':
    return 'k';
  case 'a':
    return 'q';
  default:
    return 0;
  }
}

// Each right needs its king and rook on their squares. Boards edited in an
// interface and tags of game files often carry rights their position lost long
// ago: the lenient reading drops such a right, and a right written twice.
const char *ReadRights(const char *text, FenPosition *pos, int16_t mode) {
  struct Corner {
    char letter;
    int16_t king_sq, rook_sq, side;
  };
  static const Corner corners[4] = {
      {'K', 4, 7, white}, {'Q', 4, 0, white}, {'k', 60, 63, black}, {'q', 60, 56, black}};
  pos->rights[0] = '\0';
  if (!strcmp(text, "-")) return nullptr;
  const bool lenient = mode != fen_strict;
  size_t n = 0;
  for (const char *p = text; *p; p++) {
    const char right = RightOfLetter(*p, mode);
    const Corner *c = nullptr;
    for (const Corner &k : corners)
      if (right && k.letter == right) c = &k;
    if (!c) return lenient ? "castling rights other than KQkq, HAha or -"
                           : "castling rights other than KQkq or -";
    if (strchr(pos->rights, right)) {
      if (lenient) continue;
      return "castling rights other than KQkq or -";
    }
    if (pos->board[c->king_sq] != king || pos->color[c->king_sq] != c->side ||
        pos->board[c->rook_sq] != rook || pos->color[c->rook_sq] != c->side) {
      if (lenient) continue;
      return "a castling right without its king and rook";
    }
    pos->rights[n++] = right;
    pos->rights[n] = '\0';
  }
  return nullptr;
}

// A pawn of the side on move beside the square's pawn, which could take it.
bool CanTakeEnPassant(const FenPosition &pos, int16_t sq, int16_t pushed) {
  for (int d = -1; d <= 1; d += 2) {
    int16_t beside = static_cast<int16_t>(pushed + d);
    if (column(sq) + d < 0 || column(sq) + d > 7) continue;
    if (pos.board[beside] == pawn && pos.color[beside] == pos.side) return true;
  }
  return false;
}

// The square behind a pawn of the side not on move that has just gone two
// squares: empty, with the square it came from empty too. Interfaces write the
// square after every double step; the lenient reading keeps it only where a pawn
// can take on it, and drops one that does not fit the board.
const char *ReadEnPassant(const char *text, FenPosition *pos, int16_t mode) {
  pos->ep = -1;
  if (!strcmp(text, "-")) return nullptr;
  if (strlen(text) != 2 || text[0] < 'a' || text[0] > 'h' || text[1] < '1' || text[1] > '8')
    return "an en passant square that is no square";
  int16_t sq = locn(text[1] - '1', text[0] - 'a');
  int16_t mover = otherside[pos->side];
  int16_t ahead = mover == white ? 8 : -8; // towards where the pawn went
  bool fits = row(sq) == (mover == white ? 2 : 5) && pos->board[sq] == no_piece &&
              pos->board[sq - ahead] == no_piece && pos->board[sq + ahead] == pawn &&
              pos->color[sq + ahead] == mover;
  if (mode != fen_strict) {
    if (fits && CanTakeEnPassant(*pos, sq, static_cast<int16_t>(sq + ahead))) pos->ep = sq;
    return nullptr;
  }
  if (!fits) return "an en passant square with no pawn that just went past it";
  pos->ep = sq;
  return nullptr;
}

const char *ReadCounter(const char *text, long lo) {
  char *end;
  long v = strtol(text, &end, 10);
  if (*end != '\0' || v < lo) return "a move counter that is no number";
  return nullptr;
}

// Some interfaces count the moves from 0: the lenient reading takes that too.
const char *ReadFen(const char *fen, FenPosition *pos, int16_t mode) {
  char field[80];
  const char *s = fen, *why;
  if (!NextField(&s, field, sizeof field)) return "no piece placement";
  if ((why = ReadPlacement(field, pos)) || (why = CheckMaterial(*pos, mode))) return why;
  if (!NextField(&s, field, sizeof field) || (strcmp(field, "w") && strcmp(field, "b")))
    return "no side to move (w or b)";
  pos->side = field[0] == 'w' ? white : black;
  if (!NextField(&s, field, sizeof field)) return "no castling rights";
  if ((why = ReadRights(field, pos, mode))) return why;
  if (!NextField(&s, field, sizeof field)) return "no en passant square";
  if ((why = ReadEnPassant(field, pos, mode))) return why;
  if (NextField(&s, field, sizeof field) && (why = ReadCounter(field, 0))) return why;
  if (NextField(&s, field, sizeof field) && (why = ReadCounter(field, mode == fen_strict ? 1 : 0)))
    return why;
  while (*s == ' ' || *s == '\t' || *s == '\r' || *s == '\n') s++;
  if (*s) return "more than six fields";
  return nullptr;
}

// A missing right is a disturbance on the rook's square; with neither right of a
// side, on its king's square too.
void SetRights(const char *rights) {
  memset(Mvboard, 0, sizeof Mvboard);
  const struct {
    char letter;
    int16_t sq;
  } rooks[4] = {{'K', 7}, {'Q', 0}, {'k', 63}, {'q', 56}};
  for (const auto &r : rooks)
    if (!strchr(rights, r.letter)) Mvboard[r.sq] = 1;
  if (!strchr(rights, 'K') && !strchr(rights, 'Q')) Mvboard[4] = 1;
  if (!strchr(rights, 'k') && !strchr(rights, 'q')) Mvboard[60] = 1;
}

// The placement with the derived counts, kept while the check test is made.
struct Placement {
  int16_t board[64], color[64], PieceList[2][16], PieceCnt[2], Pindex[64], PawnCnt[2][8];
  int16_t mtl[2], pmtl[2], epsquare;
  uint32_t hashkey, hashbd;
};

void Keep(Placement *p) {
  memcpy(p->board, board, sizeof board);
  memcpy(p->color, color, sizeof color);
  memcpy(p->PieceList, PieceList, sizeof PieceList);
  memcpy(p->PieceCnt, PieceCnt, sizeof PieceCnt);
  memcpy(p->Pindex, Pindex, sizeof Pindex);
  memcpy(p->PawnCnt, PawnCnt, sizeof PawnCnt);
  memcpy(p->mtl, mtl, sizeof mtl);
  memcpy(p->pmtl, pmtl, sizeof pmtl);
  p->epsquare = epsquare, p->hashkey = hashkey, p->hashbd = hashbd;
}

void PutBack(const Placement &p) {
  memcpy(board, p.board, sizeof board);
  memcpy(color, p.color, sizeof color);
  memcpy(PieceList, p.PieceList, sizeof PieceList);
  memcpy(PieceCnt, p.PieceCnt, sizeof PieceCnt);
  memcpy(Pindex, p.Pindex, sizeof Pindex);
  memcpy(PawnCnt, p.PawnCnt, sizeof PawnCnt);
  memcpy(mtl, p.mtl, sizeof mtl);
  memcpy(pmtl, p.pmtl, sizeof pmtl);
  epsquare = p.epsquare, hashkey = p.hashkey, hashbd = p.hashbd;
  SetPieceSets();
}

} // namespace

int SetFenPosition(const char *fen, const char **why, int16_t mode) {
  FenPosition pos;
  *why = ReadFen(fen, &pos, mode);
  if (*why) return 0;
  // The attack test reads the piece lists, so the placement goes on the board
  // for it and comes off again if the side not on move is in check.
  Placement kept;
  Keep(&kept);
  memcpy(board, pos.board, sizeof board);
  memcpy(color, pos.color, sizeof color);
  InitializeStats();
  int16_t xside = otherside[pos.side];
  if (mode != fen_edit && SqAtakd(PieceList[xside][0], pos.side)) {
    PutBack(kept);
    *why = "the side not on move is in check";
    return 0;
  }
  SetRights(pos.rights);
  castld[white] = castld[black] = 0;
  StartRecord();
  epsquare = pos.ep;
  SideToMove = pos.side;
  return 1;
}

// Castling rights are what the board still allows: king and rook on their squares
// and neither disturbed.
static bool CanCastle(int16_t king_sq, int16_t rook_sq, int16_t side) {
  return board[king_sq] == king && color[king_sq] == side && Mvboard[king_sq] == 0 &&
         board[rook_sq] == rook && color[rook_sq] == side && Mvboard[rook_sq] == 0;
}

std::string PositionToFen(int16_t side) {
  std::string s;
  for (int r = 7; r >= 0; r--) {
    int empty = 0;
    for (int col = 0; col < 8; col++) {
      int sq = locn(r, col);
      if (board[sq] == no_piece) {
        empty++;
        continue;
      }
      if (empty) s += static_cast<char>('0' + empty), empty = 0;
      char ch = LowerPieceLetters[board[sq]];
      s += color[sq] == white ? static_cast<char>(toupper(ch)) : ch;
    }
    if (empty) s += static_cast<char>('0' + empty);
    if (r) s += '/';
  }
  s += side == white ? " w " : " b ";
  std::string rights;
  if (CanCastle(4, 7, white)) rights += 'K';
  if (CanCastle(4, 0, white)) rights += 'Q';
  if (CanCastle(60, 63, black)) rights += 'k';
  if (CanCastle(60, 56, black)) rights += 'q';
  s += rights.empty() ? "-" : rights;
  s += ' ';
  if (epsquare >= 0) {
    s += static_cast<char>('a' + column(epsquare));
    s += static_cast<char>('1' + row(epsquare));
  } else {
    s += '-';
  }
  return s + " 0 1";
}
