// The squares a pawn, knight or king attacks, rank by rank. A rank's eight
// attack words are 16 bytes, so a piece that reaches only a few ranks is added to
// a side's table with a few operations on whole ranks instead of one per square.
#pragma once
#include <cstdint>
#include <cstring>

// Eight attack words of one rank, worked on together.
typedef int16_t RankWords __attribute__((vector_size(16)));

// For each square, the N ranks a piece standing there may reach, each with a mask:
// -1 on the squares attacked, 0 elsewhere. A piece that reaches fewer ranks (at
// the edge of the board) repeats a rank with an empty mask, so that every piece of
// a kind takes the same steps. The ranks are kept as byte offsets into a side's
// table, next to the masks.
template <int N> struct alignas(16) StepSquare {
  int16_t mask[N][8];
  int8_t offset[N];
};
template <int N> struct StepRanks { StepSquare<N> square[64]; };

// Pawns of each colour (one rank), knights (two ranks either side), the king (its
// own rank and the two beside it).
extern const StepRanks<1> PawnRanks[2];
extern const StepRanks<4> KnightRanks;
extern const StepRanks<3> KingRanks;

// Adds the attacks of a piece on f to the table a, with the bits c of its kind:
// each square it attacks counts one more attacker and carries c.
template <int N> inline void AddStepRanks(const StepRanks<N> &t, int f, int16_t c, int16_t *a) {
  const RankWords bits = RankWords{} + c;
  const StepSquare<N> &s = t.square[f];
  char *base = reinterpret_cast<char *>(a);
  for (int i = 0; i < N; i++) {
    RankWords m, w;
    char *row = base + s.offset[i];
    memcpy(&m, s.mask[i], sizeof m);
    memcpy(&w, row, sizeof w);
    w = (w - m) | (m & bits);
    memcpy(row, &w, sizeof w);
  }
}
