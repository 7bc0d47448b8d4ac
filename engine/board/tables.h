// Board geometry: the mailbox, the move walks and the distance tables.
#pragma once
#include <cstdint>

extern const int16_t nunmap[120];
// The mailbox index of a square (nunmap's inverse).
constexpr int Mailbox(int sq) {
  return 21 + sq + 2 * (sq >> 3);
}
extern const int16_t direc[8][8];
extern const int16_t max_steps[8];
extern const int16_t ptype[2][8];
extern const int16_t sweep[8];

// [move type][from][current]: next square on the ray / first square of the next ray.
extern uint8_t nextpos[8][64][64], nextdir[8][64][64];
extern int16_t distdata[64][64], taxidata[64][64];

// The same geometry as square sets: Reach[side][piece][sq] holds the squares the
// side's piece reaches from sq on an empty board, for a pawn the squares it
// captures on.
// RayMask[sq][d]: the squares of the ray from sq in the queen's direction d, in
// its order: the rook's four directions, then the bishop's four.
extern uint64_t Reach[2][8][64];
extern uint64_t RayMask[64][8];

void InitializeDistances();
void Initialize_moves();
