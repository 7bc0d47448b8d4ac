// The check of the derived position tables against the board.
#include "consistency.h"

#include <cstdio>
#include <cstdlib>

#include "attacks.h"
#include "board.h"
#include "hash.h"

// The tables as InitializeStats would compute them from the board, except the
// order of the piece lists, which the moves leave as they go.
struct Position::Expected {
  int16_t pieces[2], kings[2], pawns[2][8], mtl[2], pmtl[2];
  uint32_t key, bd;
};

// Returns false when a square's piece and colour contradict each other.
bool Position::Count(Expected *e) {
  *e = Expected{};
  for (int sq = 0; sq < 64; sq++) {
    int16_t k = board[sq], c = color[sq];
    if (k == no_piece) {
      if (c != neutral) return false;
      continue;
    }
    if (k < pawn || k > king || (c != white && c != black)) return false;
    e->pieces[c]++;
    if (k == king) e->kings[c]++;
    e->mtl[c] = static_cast<int16_t>(e->mtl[c] + value[k]);
    if (k == pawn) {
      e->pmtl[c] = static_cast<int16_t>(e->pmtl[c] + 100);
      e->pawns[c][column(sq)]++;
    }
    e->key ^= hashcode[c][k][sq].key;
    e->bd ^= hashcode[c][k][sq].bd;
  }
  return true;
}

// The king is entry 0 of its side's list and the other pieces follow it; each
// listed square holds a piece of that side and points back to its entry. With the
// count matching the board, every piece is listed once.
const char *Position::ListFault(int16_t c, const Expected &e) {
  if (PieceCnt[c] < 0 || PieceCnt[c] > 15 || PieceCnt[c] + 1 != e.pieces[c]) return "piece count";
  for (int16_t i = 0; i <= PieceCnt[c]; i++) {
    int16_t sq = PieceList[c][i];
    if (sq < 0 || sq > 63 || color[sq] != c || (board[sq] == king) != (i == 0)) return "piece list";
    if (Pindex[sq] != i) return "index";
  }
  return nullptr;
}

// Each colour's piece sets hold exactly the squares of its pieces of each kind.
bool Position::SetsAgree() {
  uint64_t expected[2][8] = {};
  for (int sq = 0; sq < 64; sq++)
    if (board[sq] != no_piece) expected[color[sq]][board[sq]] |= SquareBit(sq);
  for (int c = white; c <= black; c++)
    for (int k = 0; k < 8; k++)
      if (PieceSets[c][k] != expected[c][k]) return false;
  return true;
}

const char *Position::PositionFault() {
  Expected e;
  if (!Count(&e)) return "colours";
  for (int16_t c = white; c <= black; c++) {
    if (const char *fault = ListFault(c, e)) return fault;
    for (int col = 0; col < 8; col++)
      if (PawnCnt[c][col] != e.pawns[c][col]) return "pawn count";
    if (mtl[c] != e.mtl[c]) return "material";
    if (pmtl[c] != e.pmtl[c]) return "pawn material";
  }
  if (hashkey != e.key || hashbd != e.bd) return "hash key";
  if (!SetsAgree()) return "piece sets";
  return nullptr;
}

bool Position::KeysAgree() {
  uint32_t key = 0, bd = 0;
  for (int sq = 0; sq < 64; sq++) {
    int16_t k = board[sq], c = color[sq];
    if (k < pawn || k > king || (c != white && c != black)) continue;
    key ^= hashcode[c][k][sq].key;
    bd ^= hashcode[c][k][sq].bd;
  }
  return key == hashkey && bd == hashbd;
}

void PreconditionFailed(const char *condition, const char *file, int line) {
  fprintf(stderr, "%s:%d: precondition failed: %s\n", file, line, condition);
  abort();
}

void Position::CheckPosition(const char *step) {
  Expected e;
  bool describable = !Count(&e) || (e.kings[white] == 1 && e.kings[black] == 1 &&
                                    e.pieces[white] <= 16 && e.pieces[black] <= 16);
  if (!describable) return;
  const char *fault = PositionFault();
  if (fault == nullptr) return;
  fprintf(stderr, "position check after %s failed: %s\n", step, fault);
  abort();
}
