// Attack detection over the precomputed walks.
#include "attacks.h"

#include <cstdlib>
#include <cstring>

#include "board.h"
#include "stepranks.h"
#include "tables.h"

int16_t atak[2][64];

const int16_t control[7] = {0,
                            PAWN_ATTACK,
                            KNIGHT_ATTACK | MINOR_ATTACK,
                            BISHOP_ATTACK | MINOR_ATTACK,
                            ROOK_ATTACK,
                            QUEEN_ATTACK,
                            KING_ATTACK};

// Is a slider of colour side (piece a or b) found first along the walk from sq?
static int SliderAtakd(int16_t sq, int16_t side, int16_t pt, int16_t a, int16_t b) {
  const uint8_t *ppos = nextpos[pt][sq], *pdir = nextdir[pt][sq];
  int u = ppos[sq];
  while (u != sq) {
    if (color[u] == neutral) {
      u = ppos[u];
      continue;
    }
    if (color[u] == side && (board[u] == a || board[u] == b)) return 1;
    u = pdir[u];
  }
  return 0;
}

int SqAtakd(int16_t sq, int16_t side) {
  int16_t xside = otherside[side];
  // A pawn of the other colour on sq would capture exactly the squares from which
  // a pawn of `side` attacks sq.
  const uint8_t *pdir = nextdir[ptype[xside][pawn]][sq];
  for (int u = pdir[sq]; u != sq; u = pdir[u])
    if (board[u] == pawn && color[u] == side) return 1;
  if (distdata[sq][PieceList[side][0]] == 1) return 1;
  if (SliderAtakd(sq, side, bishop, bishop, queen)) return 1;
  if (SliderAtakd(sq, side, rook, rook, queen)) return 1;
  pdir = nextdir[knight][sq];
  for (int u = pdir[sq]; u != sq; u = pdir[u])
    if (board[u] == knight && color[u] == side) return 1;
  return 0;
}

namespace {

// The mailbox step from one square toward another on a common rank, file or
// diagonal, 0 when they share none.
struct LineSteps {
  int8_t step[64][64];
};

constexpr LineSteps MakeLineSteps() {
  LineSteps t{};
  for (int a = 0; a < 64; a++)
    for (int b = 0; b < 64; b++) {
      int dr = row(b) - row(a), dc = column(b) - column(a);
      if (a == b || (dr != 0 && dc != 0 && dr != dc && dr != -dc)) continue;
      int sr = (dr > 0) - (dr < 0), sc = (dc > 0) - (dc < 0);
      t.step[a][b] = static_cast<int8_t>(10 * sr + sc);
    }
  return t;
}

constexpr LineSteps lines = MakeLineSteps();

// The slider that moves along a line of this step.
int16_t LinePiece(int off) {
  return off == 1 || off == -1 || off == 10 || off == -10 ? rook : bishop;
}

// Are the squares strictly between the mailbox squares m and end empty?
bool ClearBetween(int m, int end, int off) {
  for (m += off; m != end; m += off)
    if (color[nunmap[m]] != neutral) return false;
  return true;
}

} // namespace

bool AttackThrough(int16_t sq, int16_t side, int16_t f) {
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

bool PieceAttacks(int16_t from, int16_t sq) {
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
static void ClearWords(int16_t *a) {
  const RankWords zero{};
  for (int r = 0; r < 8; r++) memcpy(a + 8 * r, &zero, sizeof zero);
}

// A slider: every square of each ray up to and including the first piece on it,
// of either colour.
static void SlideAtaks(const uint8_t *ppos, const uint8_t *pdir, int16_t f, int16_t c, int16_t *a) {
  int u = ppos[f];
  while (u != f) {
    a[u] = static_cast<int16_t>((a[u] + 1) | c);
    u = color[u] == neutral ? ppos[u] : pdir[u];
  }
}

// Counts add and kinds are or-ed in, so the pieces may be taken in any order.
// Pawns, knights and the king are added rank by rank; the sliders follow, square
// by square, once the wide writes are done.
void ataks(int16_t side, int16_t *a) {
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
