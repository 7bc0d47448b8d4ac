// Board geometry, built once at start-up so that move generation and attack tests
// do no coordinate arithmetic: every step is one table lookup.
#include "tables.h"

#include <cstdlib>

#include "board.h"

// 10 x 12 mailbox: two border rows above and below, one border column each side.
const int16_t nunmap[120] = {
    -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1,
    -1, 0,  1,  2,  3,  4,  5,  6,  7,  -1, -1, 8,  9,  10, 11, 12, 13, 14, 15, -1,
    -1, 16, 17, 18, 19, 20, 21, 22, 23, -1, -1, 24, 25, 26, 27, 28, 29, 30, 31, -1,
    -1, 32, 33, 34, 35, 36, 37, 38, 39, -1, -1, 40, 41, 42, 43, 44, 45, 46, 47, -1,
    -1, 48, 49, 50, 51, 52, 53, 54, 55, -1, -1, 56, 57, 58, 59, 60, 61, 62, 63, -1,
    -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1};

const int16_t direc[8][8] = {
    {0, 0, 0, 0, 0, 0, 0, 0},          {10, 9, 11, 0, 0, 0, 0, 0},
    {8, -8, 12, -12, 19, -19, 21, -21}, {9, 11, -9, -11, 0, 0, 0, 0},
    {1, 10, -1, -10, 0, 0, 0, 0},       {1, 10, -1, -10, 9, 11, -9, -11},
    {1, 10, -1, -10, 9, 11, -9, -11},   {-10, -9, -11, 0, 0, 0, 0, 0}};

const int16_t max_steps[8] = {0, 2, 1, 7, 7, 7, 1, 2};
const int16_t ptype[2][8] = {{0, 1, 2, 3, 4, 5, 6, 0}, {0, 7, 2, 3, 4, 5, 6, 0}};
const int16_t sweep[8] = {0, 0, 0, 1, 1, 1, 0, 0};

uint8_t nextpos[8][64][64], nextdir[8][64][64];
int16_t distdata[64][64], taxidata[64][64];
uint64_t Reach[2][8][64];
uint64_t RayMask[64][8];

void InitializeDistances() {
  for (int a = 0; a < 64; a++)
    for (int b = 0; b < 64; b++) {
      int dc = abs(column(a) - column(b)), dr = abs(row(a) - row(b));
      distdata[a][b] = static_cast<int16_t>(dc > dr ? dc : dr);
      taxidata[a][b] = static_cast<int16_t>(dc + dr);
    }
}

static bool IsPawnType(int pt) { return pt == pawn || pt == bpawn; }

// The squares of each ray from s0 (mailbox index m) for move type pt.
static int RaySquares(int pt, int m, int s0, int d, int16_t *out) {
  int off = direc[pt][d];
  if (off == 0) return 0;
  int steps = max_steps[pt];
  if (IsPawnType(pt)) steps = d > 0 ? 1 : (Stboard[s0] == pawn ? 2 : 1);
  int n = 0;
  for (int mm = m + off; n < steps && nunmap[mm] >= 0; mm += off) out[n++] = nunmap[mm];
  return n;
}

static void BuildPawnWalk(int pt, int s0, int16_t ray[8][7], const int *len) {
  uint8_t f = static_cast<uint8_t>(s0);
  if (len[0] > 0) {
    nextpos[pt][s0][s0] = static_cast<uint8_t>(ray[0][0]);
    if (len[0] > 1) nextpos[pt][s0][ray[0][0]] = static_cast<uint8_t>(ray[0][1]);
  }
  // Captures: direction 1 then direction 2; an empty direction contributes s0.
  uint8_t c1 = len[1] ? static_cast<uint8_t>(ray[1][0]) : f;
  uint8_t c2 = len[2] ? static_cast<uint8_t>(ray[2][0]) : f;
  nextdir[pt][s0][s0] = c1;
  nextdir[pt][s0][c1] = c2;
}

static void BuildPieceWalk(int pt, int s0, int16_t ray[8][7], const int *len) {
  int order[8], k = 0;
  for (int d = 0; d < 8; d++)
    if (len[d] > 0) order[k++] = d;
  if (k == 0) return;
  nextpos[pt][s0][s0] = static_cast<uint8_t>(ray[order[0]][0]);
  nextdir[pt][s0][s0] = static_cast<uint8_t>(ray[order[0]][0]);
  for (int i = 0; i < k; i++) {
    int d = order[i];
    uint8_t next_ray = i + 1 < k ? static_cast<uint8_t>(ray[order[i + 1]][0])
                                 : static_cast<uint8_t>(s0);
    for (int j = 0; j < len[d]; j++) {
      int x = ray[d][j];
      nextpos[pt][s0][x] = j + 1 < len[d] ? static_cast<uint8_t>(ray[d][j + 1]) : next_ray;
      nextdir[pt][s0][x] = next_ray;
    }
  }
}

static void BuildRayMasks(int m, int s0) {
  for (int d = 0; d < 8; d++) {
    uint64_t ray = 0;
    int off = direc[queen][d];
    for (int mm = m + off; nunmap[mm] >= 0; mm += off) ray |= uint64_t{1} << nunmap[mm];
    RayMask[s0][d] = ray;
  }
}

// Read off the walks just built, so that the sets cannot disagree with them: on
// an empty board a pawn's capture walk and any other piece's full walk visit every
// square they reach.
static void BuildReach(int side, int k, int s0) {
  int pt = ptype[side][k];
  const uint8_t *walk = IsPawnType(pt) ? nextdir[pt][s0] : nextpos[pt][s0];
  uint64_t reach = 0;
  for (int u = walk[s0]; u != s0; u = walk[u]) reach |= uint64_t{1} << u;
  Reach[side][k][s0] = reach;
}

void Initialize_moves() {
  for (int pt = 0; pt < 8; pt++)
    for (int f = 0; f < 64; f++)
      for (int x = 0; x < 64; x++) nextpos[pt][f][x] = nextdir[pt][f][x] = static_cast<uint8_t>(f);
  for (int pt = 1; pt <= 7; pt++)
    for (int m = 21; m <= 98; m++) {
      int s0 = nunmap[m];
      if (s0 < 0) continue;
      int16_t ray[8][7];
      int len[8];
      for (int d = 0; d < 8; d++) len[d] = RaySquares(pt, m, s0, d, ray[d]);
      if (IsPawnType(pt))
        BuildPawnWalk(pt, s0, ray, len);
      else
        BuildPieceWalk(pt, s0, ray, len);
      if (pt == queen) BuildRayMasks(m, s0);
    }
  for (int side = white; side <= black; side++)
    for (int k = pawn; k <= king; k++)
      for (int s0 = 0; s0 < 64; s0++) BuildReach(side, k, s0);
}
