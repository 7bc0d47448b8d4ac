// Exact results of king and rook or king and queen against a lone king, solved
// backwards from the mates, so that tests and benchmarks can defend such an
// ending perfectly and check every mate the engine announces.
#pragma once
#include <cstdint>

namespace kxk {

constexpr int kDraw = 255; // also the value of a position that cannot arise

// Solves the ending with the stronger side's piece `piece` (rook or queen).
void Solve(int16_t piece);
// Plies to mate with best play on both sides, or kDraw. Squares are 0..63 (a1 = 0);
// `attacker_to_move` says which side is on move.
int PliesToMate(int16_t piece, int ak, int pc, int dk, bool attacker_to_move);
// The lone king's reply that puts off the mate longest (a draw, taking the piece,
// before everything); -1 when it has no legal move.
int BestDefence(int16_t piece, int ak, int pc, int dk);

} // namespace kxk
