// Attack detection: the attack words over the precomputed walks, the single
// square's test over the piece sets.
#include "attacks.h"

#include <bit>
#include <cstdlib>
#include <cstring>

#include "board.h"
#include "stepranks.h"
#include "tables.h"

const int16_t control[7] = {0,
                            PAWN_ATTACK,
                            KNIGHT_ATTACK | MINOR_ATTACK,
                            BISHOP_ATTACK | MINOR_ATTACK,
                            ROOK_ATTACK,
                            QUEEN_ATTACK,
                            KING_ATTACK};

// The step from one square toward another on a common rank, file or diagonal, 0
// when they share none: in the mailbox, and on the 64 squares (where no step
// between two squares of one line leaves the board).
struct LineSteps {
  int8_t step[64][64], square_step[64][64];
};

constexpr LineSteps MakeLineSteps() {
  LineSteps t{};
  for (int a = 0; a < 64; a++)
    for (int b = 0; b < 64; b++) {
      int dr = row(b) - row(a), dc = column(b) - column(a);
      if (a == b || (dr != 0 && dc != 0 && dr != dc && dr != -dc)) continue;
      int sr = (dr > 0) - (dr < 0), sc = (dc > 0) - (dc < 0);
      t.step[a][b] = static_cast<int8_t>(10 * sr + sc);
      t.square_step[a][b] = static_cast<int8_t>(8 * sr + sc);
    }
  return t;
}

constexpr LineSteps lines = MakeLineSteps();

// The squares from which a piece could attack one square on an empty board: a
// pawn of either colour, a knight, a bishop and a rook (a queen is both).
struct Position::Sources {
  uint64_t pawn[2], knight, diagonal, straight;
};

struct SourceTable {
  Position::Sources square[64];
};

constexpr SourceTable MakeSources() {
  SourceTable t{};
  for (int sq = 0; sq < 64; sq++)
    for (int u = 0; u < 64; u++) {
      int dr = row(u) - row(sq), dc = column(u) - column(sq);
      uint64_t bit = SquareBit(u);
      Position::Sources &s = t.square[sq];
      // A white pawn attacks one row up, a black pawn one row down.
      if (dc * dc == 1 && dr == -1) s.pawn[white] |= bit;
      if (dc * dc == 1 && dr == 1) s.pawn[black] |= bit;
      if (dr * dr + dc * dc == 5) s.knight |= bit;
      if (lines.step[sq][u] == 0) continue;
      if (dr == 0 || dc == 0)
        s.straight |= bit;
      else
        s.diagonal |= bit;
    }
  return t;
}

constexpr SourceTable sources = MakeSources();

// The slider that moves along a line of this step.
int16_t Position::LinePiece(int off) {
  return off == 1 || off == -1 || off == 10 || off == -10 ? rook : bishop;
}

// Are the squares strictly between the mailbox squares m and end empty?
bool Position::ClearBetween(int m, int end, int off) {
  for (m += off; m != end; m += off)
    if (color[nunmap[m]] != neutral) return false;
  return true;
}

// Are the squares strictly between sq and u, on one line, empty?
bool Position::ClearLine(int sq, int u) {
  int d = lines.square_step[sq][u];
  for (int v = sq + d; v != u; v += d)
    if (color[v] != neutral) return false;
  return true;
}

// Does one of the candidate squares hold a piece of kind k and colour side?
bool Position::Holds(uint64_t candidates, int16_t k, int16_t side) {
  for (; candidates != 0; candidates &= candidates - 1) {
    int u = std::countr_zero(candidates);
    if (board[u] == k && color[u] == side) return true;
  }
  return false;
}

// Does one of the candidate squares, on lines of the slider k through sq, hold a
// k or a queen of colour side with nothing between it and sq?
bool Position::SlidesTo(int sq, uint64_t candidates, int16_t k, int16_t side) {
  for (; candidates != 0; candidates &= candidates - 1) {
    int u = std::countr_zero(candidates);
    if (color[u] == side && (board[u] == k || board[u] == queen) && ClearLine(sq, u)) return true;
  }
  return false;
}

// Which of the candidates, pieces the sets show where they could reach sq, does?
[[gnu::noinline]] int Position::Confirmed(int16_t sq, int16_t side, const Sources &from,
                                          const uint64_t *set, uint64_t diagonal,
                                          uint64_t straight) {
  if (Holds(from.pawn[side] & set[pawn], pawn, side)) return 1;
  if (Holds(from.knight & set[knight], knight, side)) return 1;
  if (SlidesTo(sq, diagonal, bishop, side)) return 1;
  return SlidesTo(sq, straight, rook, side) ? 1 : 0;
}

// The pieces that could reach sq on an empty board are few and most often none:
// only those the sets show on such a square are looked at, the sliders among
// them along their line.
int Position::SqAtakd(int16_t sq, int16_t side) {
  const uint64_t *set = PieceSets[side];
  const Sources &from = sources.square[sq];
  const uint64_t near = (from.pawn[side] & set[pawn]) | (from.knight & set[knight]);
  const uint64_t diagonal = from.diagonal & (set[bishop] | set[queen]);
  const uint64_t straight = from.straight & (set[rook] | set[queen]);
  if (distdata[sq][PieceList[side][0]] == 1) return 1;
  if ((near | diagonal | straight) == 0) return 0;
  return Confirmed(sq, side, from, set, diagonal, straight);
}

void Position::SetPieceSets() {
  for (auto &sets : PieceSets)
    for (uint64_t &set : sets) set = 0;
  for (int sq = 0; sq < 64; sq++) {
    int16_t k = board[sq], c = color[sq];
    if (k > no_piece && k <= king && (c == white || c == black)) PieceSets[c][k] |= SquareBit(sq);
  }
}

bool Position::AttackThrough(int16_t sq, int16_t side, int16_t f) {
  int off = lines.step[sq][f];
  if (off == 0) return false;
  int mf = Mailbox(f);
  if (!ClearBetween(Mailbox(sq), mf, off)) return false;
  for (int m = mf + off; nunmap[m] >= 0; m += off) {
    int u = nunmap[m];
    if (color[u] == neutral) continue;
    return color[u] == side && (board[u] == queen || board[u] == LinePiece(off));
  }
  return false;
}

bool Position::PieceAttacks(int16_t from, int16_t sq) {
  int16_t k = board[from];
  switch (k) {
  case pawn:
    return row(sq) - row(from) == (color[from] == white ? 1 : -1) &&
           abs(column(sq) - column(from)) == 1;
  case knight:
    return taxidata[from][sq] == 3 && distdata[from][sq] == 2;
  case king:
    return distdata[from][sq] == 1;
  case bishop:
  case rook:
  case queen: {
    int off = lines.step[from][sq];
    if (off == 0 || (k != queen && k != LinePiece(off))) return false;
    return ClearBetween(Mailbox(from), Mailbox(sq), off);
  }
  default:
    return false;
  }
}

// The table is cleared a rank at a time; a call of memset for its 128 bytes costs
// more than the stores themselves.
void Position::ClearWords(int16_t *a) {
  const RankWords zero{};
  for (int r = 0; r < 8; r++) memcpy(a + 8 * r, &zero, sizeof zero);
}

// A slider: every square of each ray up to and including the first piece on it,
// of either colour.
void Position::SlideAtaks(const uint8_t *ppos, const uint8_t *pdir, int16_t f, int16_t c,
                          int16_t *a) {
  int u = ppos[f];
  while (u != f) {
    a[u] = static_cast<int16_t>((a[u] + 1) | c);
    u = color[u] == neutral ? ppos[u] : pdir[u];
  }
}

// Counts add and kinds are or-ed in, so the pieces may be taken in any order.
// Pawns, knights and the king are added rank by rank; the sliders follow, square
// by square, once the wide writes are done.
void Position::ataks(int16_t side, int16_t *a) {
  ClearWords(a);
  const StepRanks<1> &pawns = PawnRanks[side];
  int16_t sliders[16];
  int n = 0;
  for (int i = PieceCnt[side]; i >= 0; i--) {
    int16_t f = PieceList[side][i], k = board[f];
    // Half the pieces are pawns: they are told apart before the other kinds.
    if (k == pawn) {
      AddStepRanks(pawns, f, PAWN_ATTACK, a);
      continue;
    }
    switch (k) {
    case knight:
      AddStepRanks(KnightRanks, f, KNIGHT_ATTACK | MINOR_ATTACK, a);
      break;
    case king:
      AddStepRanks(KingRanks, f, KING_ATTACK, a);
      break;
    case bishop:
    case rook:
    case queen:
      sliders[n++] = f;
      break;
    }
  }
  // A slider's move type is its piece code, the same for both colours.
  for (int i = 0; i < n; i++) {
    int16_t f = sliders[i], k = board[f];
    SlideAtaks(nextpos[k][f], nextdir[k][f], f, control[k], a);
  }
}
