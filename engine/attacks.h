// Which squares a colour attacks.
#pragma once
#include <cstdint>

// An attack word, one per square and colour in `atak`: the low byte counts the
// pieces of that colour attacking the square, and a bit above it marks each kind
// among them. The cheaper the kind, the higher its bit, so that words compare by
// their cheapest attacker; knight and bishop share the minor-piece bit besides
// their own, so that with their own bits masked off the two compare alike.
constexpr int16_t ATTACK_COUNT = 0x00ff;
constexpr int16_t KING_ATTACK = 0x0100, QUEEN_ATTACK = 0x0200, ROOK_ATTACK = 0x0400,
                  MINOR_ATTACK = 0x0800, BISHOP_ATTACK = 0x1000, KNIGHT_ATTACK = 0x2000,
                  PAWN_ATTACK = 0x4000;
// The word with the knight-only and bishop-only bits dropped.
constexpr int16_t ATTACK_MASK =
    PAWN_ATTACK | MINOR_ATTACK | ROOK_ATTACK | QUEEN_ATTACK | KING_ATTACK | ATTACK_COUNT;

extern int16_t atak[2][64];
// The bits of each kind of piece in the attack words.
extern const int16_t control[7];

// Where each colour's pieces stand, one bit per square for each piece code. The
// moves keep the sets up to date with the piece lists; SetPieceSets rebuilds them
// from the board. The attack test takes its candidates from here and confirms
// each on the board, so a set that still holds a piece the board has lost (a
// move tried on the board alone) gives the same answer.
extern uint64_t PieceSets[2][8];
void SetPieceSets();
constexpr uint64_t SquareBit(int sq) {
  return uint64_t{1} << sq;
}

int SqAtakd(int16_t sq, int16_t side);
void ataks(int16_t side, int16_t *a);

// Does a slider of `side` attack sq through the square f, now that f is empty:
// the only line a move from f can open onto sq.
bool AttackThrough(int16_t sq, int16_t side, int16_t f);
// Does the piece standing on `from` attack sq?
bool PieceAttacks(int16_t from, int16_t sq);
