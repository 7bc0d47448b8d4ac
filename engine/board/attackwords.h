// The attack words and square bits the attack tables are made of.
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

// One bit per square, as the piece sets hold them.
constexpr uint64_t SquareBit(int sq) {
  return uint64_t{1} << sq;
}
