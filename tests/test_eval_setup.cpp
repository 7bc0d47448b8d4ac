// Evaluation set-up: the stage, the weights and the square tables built from the
// root position.
#include "test_eval_support.h"

#include <cstring>
#include <iterator>

#include "tables.h"

using namespace evaltest;

namespace {

// Piece material T split between the sides, no pawns.
void SetMaterial(int16_t total) {
  mtl[white] = static_cast<int16_t>(1200 + total / 2);
  mtl[black] = static_cast<int16_t>(1200 + total - total / 2);
  pmtl[white] = pmtl[black] = 0;
}

TEST(EvalSetup, StageFromPieceMaterial) {
  struct {
    int16_t total, stage, stage2;
  } cases[] = {
      {7220, 0, 0}, {6601, 0, 0}, {6600, 0, 0}, {6081, 0, 0},   {6080, 1, 0},   {3601, 5, 0},
      {3600, 5, 0}, {3380, 6, 1}, {1401, 9, 9}, {1400, 10, 10}, {1399, 10, 10}, {0, 10, 10},
  };
  for (auto c : cases) {
    StartTestGame();
    SetMaterial(c.total);
    UpdateWeights();
    EXPECT_EQ(stage, c.stage) << "T " << c.total;
    EXPECT_EQ(stage2, c.stage2) << "T " << c.total;
    EXPECT_EQ(emtl[white] + emtl[black], c.total);
  }
}

// The late-ending stage moves only together with the stage: a knight taken at
// T 3480 (stage 6, stage2 0) leaves T 3130, still stage 6, where stage2 would be 2.
TEST(EvalSetup, Stage2StaysWhileTheStageHolds) {
  StartTestGame();
  SetMaterial(3480);
  UpdateWeights();
  ASSERT_EQ(stage, 6);
  ASSERT_EQ(stage2, 0);
  SetMaterial(3130);
  UpdateWeights();
  EXPECT_EQ(stage, 6);
  EXPECT_EQ(stage2, 0);
  EXPECT_EQ(emtl[white] + emtl[black], 3130); // the material itself is always current
  SetMaterial(2900); // stage 7: now stage2 follows, (3600 - 2900) / 220 = 3
  UpdateWeights();
  EXPECT_EQ(stage, 7);
  EXPECT_EQ(stage2, 3);
}

TEST(EvalSetup, WeightsFollowTheStage) {
  struct Row {
    int16_t post, strong, khopn, khopnx, kmovd, katak, ksfty, shield, bishop, rook;
  };
  const Row rows[11] = {
      {0, 3, -15, -7, -40, 5, 16, 10, 0, 0}, {1, 3, -13, -6, -20, 4, 14, 9, 2, 6},
      {1, 4, -12, -6, -13, 4, 12, 8, 4, 12}, {1, 4, -10, -5, -10, 3, 10, 7, 6, 18},
      {2, 5, -9, -4, -8, 3, 8, 6, 8, 24},    {2, 5, -7, -3, -6, 2, 6, 5, 10, 30},
      {2, 6, -6, -3, -5, 2, 4, 4, 12, 36},   {3, 6, -4, -2, -5, 1, 2, 3, 14, 42},
      {3, 7, -3, -1, -4, 1, 0, 2, 16, 48},   {3, 7, -1, 0, -4, 0, 0, 1, 18, 54},
      {4, 8, 0, 0, -3, 0, 0, 0, 20, 60},
  };
  for (int16_t s = 0; s <= 10; s++) {
    StartTestGame();
    SetMaterial(static_cast<int16_t>(6600 - 520 * s));
    UpdateWeights();
    ASSERT_EQ(stage, s);
    const Row &r = rows[s];
    EXPECT_EQ(KNIGHTPOST, r.post) << "stage " << s;
    EXPECT_EQ(KNIGHTSTRONG, r.strong) << "stage " << s;
    EXPECT_EQ(BISHOPSTRONG, r.strong) << "stage " << s;
    EXPECT_EQ(KHOPN, r.khopn) << "stage " << s;
    EXPECT_EQ(KHOPNX, r.khopnx) << "stage " << s;
    EXPECT_EQ(KMOVD, r.kmovd) << "stage " << s;
    EXPECT_EQ(KATAK, r.katak) << "stage " << s;
    EXPECT_EQ(KSFTY, r.ksfty) << "stage " << s;
    EXPECT_EQ(PAWNSHIELD, r.shield) << "stage " << s;
    EXPECT_EQ(KCASTLD, r.shield) << "stage " << s;
    EXPECT_EQ(BishopBonus, r.bishop) << "stage " << s;
    EXPECT_EQ(RookBonus, r.rook) << "stage " << s;
    EXPECT_EQ(PawnBonus, s);
  }
  // The fixed weights.
  EXPECT_EQ(PEDRNK2B, -15);
  EXPECT_EQ(PWEAKH, -4);
  EXPECT_EQ(PBLOK, -4);
  EXPECT_EQ(PDOUBLED, -14);
  EXPECT_EQ(PADVNCM, 10);
  EXPECT_EQ(PADVNCI, 7);
  EXPECT_EQ(RHOPN, 10);
  EXPECT_EQ(RHOPNX, 4);
  EXPECT_EQ(XRAY, 8);
  EXPECT_EQ(PINVAL, 10);
  EXPECT_EQ(ATAKD, -6);
  EXPECT_EQ(HUNGP, -8);
  EXPECT_EQ(HUNGX, -12);
}

// A weight changed by hand survives an update that finds the same stage: the
// weights are written only when the stage moves.
TEST(EvalSetup, WeightsUntouchedWhileTheStageHolds) {
  StartTestGame();
  SetMaterial(7220);
  UpdateWeights();
  KSFTY = 99;
  SetMaterial(6700);
  UpdateWeights();
  EXPECT_EQ(KSFTY, 99);
  SetMaterial(6000);
  UpdateWeights();
  EXPECT_EQ(KSFTY, 14);
}

} // namespace
