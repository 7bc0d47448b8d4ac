// Evaluation set-up: the stage, the weights and the square tables built from the
// root position.
#include "test_eval_support.h"

#include <cstring>
#include <iterator>

#include "moves.h"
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

// The same through a real capture in the search: Bxe4 takes T from 3455 to 3105,
// stage 6 both times; the full score that follows keeps stage2 at 0, not 2.
TEST(EvalSetup, CaptureLeavesStage2Stale) {
  int16_t side = Load("3q2k1/1b6/8/8/4N3/8/8/R2Q2K1 b - - 0 1");
  ASSERT_EQ(stage, 6);
  ASSERT_EQ(stage2, 0);
  TreeNode node{static_cast<int16_t>(Sq("b7")), static_cast<int16_t>(Sq("e4")), 0, 0, capture};
  MoveUndo undo = MakeMove(side, &node);
  Score(otherside[side]);
  EXPECT_EQ(emtl[white] + emtl[black], 3105);
  EXPECT_EQ(stage, 6);
  EXPECT_EQ(stage2, 0);
  UnmakeMove(side, &node, undo);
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

struct TableCase {
  const char *fen;
  const ProgramVariant *program;
  const int16_t *table;
  const char *square;
  int16_t value;
  const char *why;
};

void ExpectTables(const TableCase *cases, size_t n) {
  for (size_t i = 0; i < n; i++) {
    const TableCase &c = cases[i];
    Load(c.fen, c.program);
    EXPECT_EQ(c.table[Sq(c.square)], c.value) << c.why << " (" << LookOf(c.program)->name << ")";
  }
}

const ProgramVariant *const T = &TerminalVariant, *const P = &ProtocolVariant;

TEST(EvalSetup, PawnAdvance) {
  // Castling rights keep the kings at home: the wing shield goes to rows 1 and 2
  // of the a, b, g and h columns only.
  const char *lone_f2 = "4k3/8/8/8/8/8/5P2/4K3 w K - 0 1";              // stage 10
  const char *full_f2 = "rnbqkbnr/8/8/8/8/8/5P2/RNBQKBNR w KQkq - 0 1"; // stage 0
  const char *lone_c7 = "4k3/2p5/8/8/8/8/8/4K3 w k - 0 1";
  const TableCase cases[] = {
      {lone_f2, P, Mwpawn, "f2", 38, "7 * 40 / 10 + stage 10"},
      {full_f2, P, Mwpawn, "f2", 28, "7 * 40 / 10 + stage 0"},
      {lone_f2, T, Mwpawn, "f2", 12, "7 * 4 / 10 + 10"},
      {lone_c7, P, Mbpawn, "c7", 38, "black reads the table point-mirrored"},
      {lone_c7, P, Mbpawn, "f7", 2 + 10, "7 * 4 / 10 + 10"},
      {"4k3/8/8/8/P7/8/1P6/4K3 w - - 0 1", T, Mwpawn, "a4", 16, "b-pawn beside: 10 * 6 / 10"},
      {"4k3/8/8/8/P7/8/2P5/4K3 w - - 0 1", T, Mwpawn, "a4", 14, "no b-pawn: 7 * 6 / 10"},
      {"4k3/8/8/8/P7/8/1P6/4K3 w - - 0 1", T, Mbpawn, "a4", 15, "black has no pawns: 7 * 8 / 10"},
  };
  ExpectTables(cases, std::size(cases));
}

TEST(EvalSetup, PawnShield) {
  const char *start = "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1";
  const char *castled = "rnbq1rk1/pppp1ppp/5n2/2b1p3/2B1P3/5N2/PPPP1PPP/RNBQ1RK1 w - - 0 1";
  const TableCase cases[] = {
      // King at home: half the shield (10 / 2) for rows 1 and 2 of the wings.
      {start, T, Mwpawn, "g2", 4 + 5, "home wing, row 1"},
      {start, T, Mwpawn, "g3", 8 + 5, "home wing, row 2"},
      {start, T, Mwpawn, "g4", 8, "home wing, row 3: none"},
      {start, T, Mwpawn, "c2", 4, "c-column: none"},
      {start, T, Mbpawn, "g7", 4 + 5, "black home wing"},
      {start, T, Mbpawn, "b6", 8 + 5, "black home wing, row 5"},
      // King moved to g1: the full shield within two squares of it, off d and e.
      {castled, T, Mwpawn, "f2", 4 + 10, "next to the king"},
      {castled, T, Mwpawn, "h3", 6 + 10, "two squares away"},
      {castled, T, Mwpawn, "h4", 6, "three squares away"},
      {castled, T, Mwpawn, "e2", 0, "centre column"},
      {castled, T, Mbpawn, "f7", 4 + 10, "black, next to the king"},
  };
  ExpectTables(cases, std::size(cases));
}

// Pawns on the wing away from their king, once the storm switch is on, lose three
// points for every row they still have to go.
TEST(EvalSetup, PawnStormValues) {
  // Kings on the same wing: the switch stays off by itself.
  Load("6k1/8/8/8/8/8/8/6K1 w - - 0 1");
  ASSERT_EQ(PawnStorm, 0);
  int16_t w[64], b[64];
  memcpy(w, Mwpawn, sizeof w);
  memcpy(b, Mbpawn, sizeof b);
  PawnStorm = 1;
  ExaminePosition();
  struct {
    const int16_t *before, *after;
    const char *square;
    int16_t change;
  } cases[] = {
      {w, Mwpawn, "a2", -18}, {w, Mwpawn, "a6", -6},  {w, Mwpawn, "c4", -12}, {w, Mwpawn, "d2", 0},
      {w, Mwpawn, "g2", 0},   {b, Mbpawn, "a7", -18}, {b, Mbpawn, "a3", -6},  {b, Mbpawn, "f7", 0},
  };
  for (auto c : cases)
    EXPECT_EQ(c.after[Sq(c.square)] - c.before[Sq(c.square)], c.change) << c.square;
  PawnStorm = 0;
}

TEST(EvalSetup, PawnStormSwitch) {
  struct {
    const char *fen;
    int16_t storm;
  } cases[] = {
      {"r1bq1rk1/pppppppp/8/8/8/8/PPPPPPPP/2KR1B1R w - - 0 1", 1},  // c1 against g8
      {"1k1r1b1r/pppppppp/8/8/8/8/PPPPPPPP/R1BQ1RK1 w - - 0 1", 1}, // g1 against b8
      {"r1bq1rk1/pppppppp/8/8/8/8/PPPPPPPP/R1BQ1RK1 w - - 0 1", 0}, // same wing
      {"r1bq1rk1/pppppppp/8/8/8/8/PPPPPPPP/3KRB1R w - - 0 1", 0},   // d1 is no wing
      {"6k1/pppppppp/8/8/8/8/PPPPPPPP/2KR4 w - - 0 1", 0},          // stage 10
  };
  for (auto c : cases) {
    Load(c.fen);
    EXPECT_EQ(PawnStorm, c.storm) << c.fen;
  }
  // Once on it stays on, through a new game and a position without the reason.
  Load(cases[0].fen);
  StartTestGame();
  int16_t side;
  ASSERT_TRUE(SetPosition(cases[2].fen, &side));
  ExaminePosition();
  EXPECT_EQ(PawnStorm, 1);
  PawnStorm = 0;
}

TEST(EvalSetup, KingField) {
  // Stage 0, so KATAK is 5; kings e4 and e6 share d5, e5 and f5.
  Load("rnbq1bnr/pppppppp/4k3/8/4K3/8/PPPPPPPP/RNBQ1BNR w - - 0 1");
  ASSERT_EQ(KATAK, 5);
  struct {
    const char *square;
    int16_t white_field, black_field;
  } cases[] = {
      {"e5", 5, 5}, {"d5", 5, 5}, {"f5", 5, 5}, {"e7", 5, 0},
      {"e3", 0, 5}, {"e4", 0, 0}, {"e6", 0, 0}, {"a1", 0, 0},
  };
  for (auto c : cases) {
    EXPECT_EQ(Kfield[white][Sq(c.square)], c.white_field) << c.square;
    EXPECT_EQ(Kfield[black][Sq(c.square)], c.black_field) << c.square;
  }
}

// Stage 7 (KNIGHTPOST 3, KNIGHTSTRONG 6). A white knight on d5 would stand within
// two squares of five black pieces: 32 + 10 - 4 - 2 + 5 * 3 + 6. For a black
// knight no white piece is that close: 32 + 10 - 4 - 2 + 6.
TEST(EvalSetup, KnightPosts) {
  Load("8/3k4/2b2r2/8/1r6/4q3/8/K6N w - - 0 1");
  ASSERT_EQ(stage, 7);
  EXPECT_EQ(Mknight[white][Sq("d5")], 57);
  EXPECT_EQ(Mknight[black][Sq("d5")], 42);
}

// A square is strong when no enemy pawn attacks it or a square ahead of it on
// its column. Black pawn d6 covers c5 and e5; white pawn e4 covers d5 and f5.
TEST(EvalSetup, StrongSquares) {
  Load("4k3/8/3p4/8/4P3/8/8/4K3 w - - 0 1");
  ASSERT_EQ(BISHOPSTRONG, 8);
  struct {
    int16_t side;
    const char *square;
    bool strong;
  } cases[] = {
      {white, "c3", false}, {white, "c5", false}, {white, "e4", false}, {white, "c6", true},
      {white, "e6", true},  {white, "d5", true},  {white, "h1", true},  {black, "f6", false},
      {black, "d5", false}, {black, "f4", true},  {black, "d4", true},  {black, "a8", true},
  };
  for (auto c : cases) {
    int sq = Sq(c.square);
    EXPECT_EQ(Mbishop[c.side][sq] - pbishop[sq] - BishopBonus, c.strong ? 8 : 0)
        << c.square << " for side " << c.side;
  }
}

TEST(EvalSetup, PieceCountsAndBishopPair) {
  Load("qrbnk3/8/8/8/8/8/8/RNBQKBNR w - - 0 1");
  EXPECT_EQ(HasQueen[white], 1);
  EXPECT_EQ(HasRook[white], 2);
  EXPECT_EQ(HasBishop[white], 2);
  EXPECT_EQ(HasKnight[white], 2);
  EXPECT_EQ(HasQueen[black] + HasRook[black] + HasBishop[black] + HasKnight[black], 4);
  // No pawns: every square is strong for both, so only the pair separates them.
  EXPECT_EQ(Mbishop[white][Sq("d4")] - Mbishop[black][Sq("d4")], 8);
}

// The king's table blends opening and ending by stage, truncating toward zero,
// and in the ending pulls the king toward the pawns, free ones five times as hard.
TEST(EvalSetup, KingTable) {
  struct {
    const char *fen, *square;
    int16_t value;
    const char *why;
  } cases[] = {
      // Stage 1, no pawns: (-16 * 9 + 18) / 10 = -12.6.
      {"qrbnk3/8/8/8/8/8/8/RNBQKBNR w - - 0 1", "b3", -12, "blend truncates toward zero"},
      {"qrbnk3/8/8/8/8/8/8/RNBQKBNR w - - 0 1", "e4", -18, "(-24 * 9 + 36) / 10"},
      // Stage 10: free pawn e4, target e6.
      {"7k/8/8/8/4P3/8/8/7K w - - 0 1", "a1", -45, "0 - 5 * 9"},
      {"7k/8/8/8/4P3/8/8/7K w - - 0 1", "d4", 21, "36 - 5 * 3"},
      {"7k/8/8/8/4P3/8/8/7K w - - 0 1", "e6", 30, "on the target"},
      // Blocked pawns e4 and e7 (targets e6 and e5) pull once each.
      {"7k/4p3/8/8/4P3/8/8/7K w - - 0 1", "d4", 31, "36 - (3 + 2)"},
      {"7k/4p3/8/8/4P3/8/8/7K w - - 0 1", "a1", -17, "0 - (9 + 8)"},
      // Stage 9 and stage2 9: the pull is scaled, 45 * 9 / 10 and 40 * 9 / 10.
      {"7k/8/8/8/4P3/8/7B/q6K w - - 0 1", "a1", -40, "scaled pull"},
      {"7k/8/8/8/4P3/8/7B/q6K w - - 0 1", "b1", -31, "6 * 9 / 10 - 36"},
  };
  for (auto c : cases) {
    Load(c.fen);
    EXPECT_EQ(Mking[white][Sq(c.square)], c.value) << c.why;
    EXPECT_EQ(Mking[black][Sq(c.square)], c.value) << c.why;
  }
}

// A pawn on its last rank (only an edited position has one) has no square ahead:
// it pulls the kings toward its own square, as a free pawn, and scoring it reads
// nothing off the board. Stage 10, stage2 10.
TEST(EvalSetup, PawnOnTheLastRank) {
  struct {
    const char *fen, *square;
    int16_t value;
  } cases[] = {
      {"7P/8/8/3k4/8/8/8/3K4 w - - 0 1", "a1", -70}, // 0 - 5 * 14
      {"7P/8/8/3k4/8/8/8/3K4 w - - 0 1", "h8", 0},
      {"7P/8/8/3k4/8/8/8/3K4 w - - 0 1", "e4", 1}, // 36 - 5 * 7
      {"8/8/8/3k4/8/8/8/p2K4 b - - 0 1", "h8", -70},
      {"8/8/8/3k4/8/8/8/p2K4 b - - 0 1", "a1", 0},
  };
  for (auto c : cases) {
    int16_t side = Load(c.fen);
    ASSERT_EQ(stage2, 10);
    EXPECT_EQ(Mking[white][Sq(c.square)], c.value) << c.fen << " " << c.square;
    EXPECT_EQ(Mking[black][Sq(c.square)], c.value) << c.fen << " " << c.square;
    Score(side);
  }
}

TEST(EvalSetup, Development) {
  const char *start = "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1";
  struct {
    const char *fen;
    int16_t white_done, black_done;
  } cases[] = {
      {start, 0, 0},
      {"r1bqk1nr/pppp1ppp/2n5/2b1p3/2B1P3/5N2/PPPP1PPP/RNBQK2R w KQkq - 0 1", 0, 0},
      {"rnbqkbnr/pppppppp/8/8/2BP1B2/2N2N2/PPP2PPP/R2QK2R w KQkq - 0 1", 1, 0},
      // A black knight on b1 keeps White undeveloped: only the kind counts. (It
      // is Black's g8 knight: a seventeenth piece would not fit the piece list.)
      {"rnbqkb1r/pppppppp/8/8/2BP1B2/2N2N2/PPP2PPP/Rn1QK2R w KQkq - 0 1", 0, 0},
      {"r2qk2r/pppppppp/2n2n2/2b2b2/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1", 0, 1},
  };
  for (auto c : cases) {
    Load(c.fen);
    EXPECT_EQ(Developed[white], c.white_done) << c.fen;
    EXPECT_EQ(Developed[black], c.black_done) << c.fen;
  }
  // Once developed, always developed, until a new game.
  Load(cases[2].fen);
  int16_t side;
  ASSERT_TRUE(SetPosition(start, &side));
  ExaminePosition();
  EXPECT_EQ(Developed[white], 1);
  StartTestGame();
  EXPECT_EQ(Developed[white], 0);
}

} // namespace
