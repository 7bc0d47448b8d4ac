// The rank masks of the pawns', knights' and king's attacks, from the board's
// geometry.
#include "stepranks.h"

namespace {

struct Step {
  int dr, dc;
};

// Fills the entry of square f from the steps of a piece, taking the ranks in
// order from `ranks` (relative to f's rank) and leaving out those off the board.
template <int N>
constexpr void FillSquare(StepRanks<N> &t, int f, const int (&ranks)[N], const Step *steps,
                          int nsteps) {
  StepSquare<N> &e = t.square[f];
  int r = f / 8, c = f % 8, used = 0;
  for (int i = 0; i < N; i++) {
    int rr = r + ranks[i];
    if (rr < 0 || rr > 7) continue;
    e.offset[used] = static_cast<int8_t>(rr * sizeof e.mask[0]);
    for (int s = 0; s < nsteps; s++) {
      int cc = c + steps[s].dc;
      if (steps[s].dr == ranks[i] && cc >= 0 && cc <= 7) e.mask[used][cc] = -1;
    }
    used++;
  }
  // The unused entries name a rank on the board with an empty mask.
  for (; used < N; used++) e.offset[used] = static_cast<int8_t>(r * sizeof e.mask[0]);
}

template <int N> constexpr StepRanks<N> Make(const int (&ranks)[N], const Step *steps, int nsteps) {
  StepRanks<N> t{};
  for (int f = 0; f < 64; f++) FillSquare(t, f, ranks, steps, nsteps);
  return t;
}

constexpr Step WhitePawnSteps[] = {{1, -1}, {1, 1}};
constexpr Step BlackPawnSteps[] = {{-1, -1}, {-1, 1}};
constexpr Step KnightSteps[] = {{2, -1},  {2, 1},  {1, -2},  {1, 2},
                                {-1, -2}, {-1, 2}, {-2, -1}, {-2, 1}};
constexpr Step KingSteps[] = {{1, -1}, {1, 0}, {1, 1}, {0, -1}, {0, 1}, {-1, -1}, {-1, 0}, {-1, 1}};
constexpr int PawnUp[1] = {1}, PawnDown[1] = {-1};
constexpr int KnightRows[4] = {-2, -1, 1, 2}, KingRows[3] = {-1, 0, 1};

} // namespace

constexpr StepRanks<1> PawnRanks[2] = {Make(PawnUp, WhitePawnSteps, 2),
                                       Make(PawnDown, BlackPawnSteps, 2)};
constexpr StepRanks<4> KnightRanks = Make(KnightRows, KnightSteps, 8);
constexpr StepRanks<3> KingRanks = Make(KingRows, KingSteps, 8);
