// The pawn term and the king term of the full evaluation.
#include "test_eval_support.h"

using namespace evaltest;

namespace {

struct PieceCase {
  const char *fen, *square;
  int16_t value;
  const char *why;
};

void ExpectValues(const PieceCase *cases, size_t n) {
  for (size_t i = 0; i < n; i++) {
    const PieceCase &c = cases[i];
    int16_t side = Load(c.fen);
    Score(side);
    EXPECT_EQ(svalue[Sq(c.square)], c.value) << c.why << ": " << c.fen;
  }
}

// Each value worked out by hand. Unless noted: stage 10 (PawnBonus 10), no
// castling rights (the kings count as moved), no enemy attack on the pawn.
TEST(EvalPawn, Structure) {
  const PieceCase cases[] = {
      // e2: 10, blocked by its own bishop -15; d2 covers e3, so not backward.
      {"4k3/4p3/8/8/8/4B3/3PP3/6KB w - - 0 1", "e2", -5, "blocked centre pawn"},
      {"4k3/4p3/8/8/8/8/3PP3/5BK1 w - - 0 1", "e2", 10, "centre pawn free to move"},
      // Isolated pair on the a-column: a2 7*4/10 + 10 - 12, backward -6 and
      // blocked by a3 -4; a3 7*6/10 + 10 - 12, backward -6. No doubled penalty.
      {"4k3/p7/8/8/8/P7/P7/4K3 w - - 0 1", "a2", -10, "isolated, doubled"},
      {"4k3/p7/8/8/8/P7/P7/4K3 w - - 0 1", "a3", -4, "isolated, doubled (front)"},
      // With b2 beside them: a2 10*4/10 + 10 - 14 doubled; b2 covers a3.
      {"4k3/p7/8/8/8/P7/PP6/4K3 w - - 0 1", "a2", 0, "doubled with a neighbour"},
  };
  ExpectValues(cases, std::size(cases));
}

TEST(EvalPawn, PassedPawns) {
  const PieceCase cases[] = {
      // a6 against a bare king out of reach: 7*12/10 + 10 - 12 isolated, backward
      // -6 and no enemy pawn on the column -4, passed 360 whatever the stage.
      {"8/8/P7/8/8/8/8/K6k w - - 0 1", "a6", 356, "passed, no enemy pieces"},
      // Stage 5, black pieces on the board: 7*12/10 + 5 - 12 - 6 - 4 + 180*5/10.
      {"8/8/P7/8/3R4/4K2b/5nrq/1B4rk w - - 0 1", "a6", 81, "passed, enemy pieces"},
      // The bishop c8 attacks it. With white to move that does not obstruct:
      // 13 - 12, backward with one attacker -10 -4, 180*5/10, hung -8 (it can
      // still advance, so only once).
      {"2b5/8/P7/8/3R4/4K3/5nrq/1B4rk w - - 0 1", "a6", 69, "attacked, own move"},
      // Black to move: the attacked pawn is obstructed, 90*5/10.
      {"2b5/8/P7/8/3R4/4K3/5nrq/1B4rk b - - 0 1", "a6", 24, "attacked, enemy move"},
      // e5 against d7: e6 is covered by a pawn. 7*24/10 + 10 - 24 isolated,
      // backward -6 -4, 20*10/10.
      {"4k3/3p4/8/4P3/8/8/8/4K3 w - - 0 1", "e5", 12, "enemy pawn guards the way"},
  };
  ExpectValues(cases, std::size(cases));
}

// The king race of a pawn on a5 (7*8/10 + 10 - 12 - 6 - 4 = -7 before the passed
// bonus): caught, 50; out of reach with no enemy pieces, 200.
TEST(EvalPawn, KingRace) {
  const PieceCase cases[] = {
      {"8/8/3k4/P7/8/8/8/4K3 w - - 0 1", "a5", 43, "king d6, white to move: in reach"},
      {"8/8/3k4/P7/8/8/8/4K3 b - - 0 1", "a5", 43, "king d6, black to move: in reach"},
      {"8/8/4k3/P7/8/8/8/4K3 w - - 0 1", "a5", 193, "king e6, white to move: too far"},
      {"8/8/4k3/P7/8/8/8/4K3 b - - 0 1", "a5", 43, "king e6, black to move: in reach"},
      {"8/8/8/P7/4k3/8/8/4K3 w - - 0 1", "a5", 193, "king behind the pawn"},
  };
  ExpectValues(cases, std::size(cases));
}

// A hung pawn is counted twice when it can neither push nor capture safely.
TEST(EvalPawn, TrappedPawnCountsTwice) {
  struct {
    const char *fen, *why;
    int16_t hung;
  } cases[] = {
      {"k7/8/5n2/4p3/4P3/8/8/K7 w - - 0 1", "blocked, nothing to take", 2},
      {"k7/8/5n2/3pp3/4P3/8/8/K7 w - - 0 1", "blocked, can take d5", 1},
      {"k7/8/5n2/8/4P3/8/8/K7 w - - 0 1", "free to push", 1},
      // e5 is covered by the pawn d6, but the knight d5 can be taken.
      {"k7/8/3p1n2/3n4/4P3/8/8/K7 w - - 0 1", "push unsafe, capture open", 1},
      {"k7/8/3p1n2/n7/4P3/8/8/K7 w - - 0 1", "push unsafe, nothing to take", 2},
      // e2 attacked by the knight d4; e3 covered by the bishop g5, e4 safe.
      {"k7/8/8/6b1/3n4/8/4P3/K7 w - - 0 1", "double step to safety", 1},
      // With the pawn f4 covering e3 the double step is not tried.
      {"k7/8/8/6b1/3n1p2/8/4P3/K7 w - - 0 1", "push square held by a pawn", 2},
  };
  for (auto c : cases) {
    int16_t side = Load(c.fen);
    Score(side);
    EXPECT_EQ(hung[white], c.hung) << c.why;
  }
}

// Open columns around the king, at stage 8 where king safety is switched off
// (the bishop b8 would otherwise cost -3 for h2). Black has pawns on g and h.
TEST(EvalKing, OpenColumns) {
  struct {
    const char *fen, *square;
    int16_t khopn, khopnx;
  } cases[] = {
      {"kb2r3/6pp/8/8/8/3Q4/PP6/6K1 w - - 0 1", "g1", 2, 0}, // g and h
      {"kb2r3/6pp/8/8/8/3Q4/PP6/5K2 w - - 0 1", "f1", 3, 1}, // f, g and h
      {"kb2r3/6pp/8/8/8/3Q4/PP4P1/5K2 w - - 0 1", "f1", 2, 1},
      {"kb2r3/6pp/8/8/8/3Q4/PP6/1K6 w - - 0 1", "b1", 0, 2}, // b and a
  };
  for (auto c : cases) {
    int16_t side = Load(c.fen);
    ASSERT_EQ(stage, 8);
    ASSERT_EQ(KSFTY, 0);
    Score(side);
    int sq = Sq(c.square);
    EXPECT_EQ(svalue[sq], Mking[white][sq] + KMOVD + c.khopn * KHOPN + c.khopnx * KHOPNX) << c.fen;
  }
}

// A castled king gets KCASTLD instead of the penalty for a moved king; an
// unmoved king gets neither.
TEST(EvalKing, CastledOrMoved) {
  const char *fen = "kb2r3/6pp/8/8/8/3Q4/PP6/6K1 w - - 0 1";
  int16_t side = Load(fen);
  Score(side);
  int16_t moved = svalue[Sq("g1")];
  castld[white] = 1;
  Score(side);
  EXPECT_EQ(svalue[Sq("g1")], moved - KMOVD + KCASTLD);
  Load("4k3/8/8/8/8/8/8/4K2R w K - 0 1");
  Score(white);
  int16_t home = svalue[Sq("e1")];
  Load("4k3/8/8/8/8/8/8/4K2R w - - 0 1");
  Score(white);
  EXPECT_EQ(svalue[Sq("e1")], home + KMOVD);
}

// King safety at stage 0 waits for the opponent's development. The queen h4
// against the king e1: f2 is covered once by each side (-3), e4 undefended
// counts as a threat (KTHRT[1] = -8), f2 is attacked more than defended but
// only once: -11 in all.
TEST(EvalKing, SafetyWaitsForTheOpponentsDevelopment) {
  int16_t side = Load("rnb1kbnr/pppp1ppp/8/4p3/4P2q/8/PPPP1PPP/RNBQKBNR w KQkq - 0 1");
  ASSERT_EQ(stage, 0);
  ASSERT_EQ(Developed[black], 0);
  Score(side);
  int16_t quiet = svalue[Sq("e1")];
  Developed[black] = 1;
  Score(side);
  EXPECT_EQ(svalue[Sq("e1")], quiet - 11);
}

// The king-safety sum for the white king g1, read as the change it makes with
// KSFTY 16 (so KTHRT counts in full) against KSFTY 0. Black's king a8 is far off.
TEST(EvalKing, SafetyTerms) {
  struct {
    const char *fen;
    int16_t safety;
    const char *why;
  } cases[] = {
      // Rook b2: b1 undefended on the first rank, a threat (KTHRT[1] -8); g2
      // covered once by each side -3. No pawn beside the king -16; f2, g2 and
      // h2 attacked more than defended -16.
      {"k7/8/8/8/8/8/1r6/6K1 w - - 0 1", -8 - 3 - 16 - 16, "rook on the second"},
      // Queen h3 and bishop d5 on g2, guarded by the king alone: -64; g2 and h2
      // weak -16. On the rays g2 (two attackers) is a threat -8, h2 -3.
      {"k7/8/8/3b4/8/7q/5PPP/6K1 w - - 0 1", -64 - 16 - 8 - 3, "queen with company"},
      // Knight d4: e2 undefended, a threat -8; f3 guarded by the pawn g2 -3.
      {"k7/8/8/8/3n4/8/5PPP/6K1 w - - 0 1", -8 - 3, "knight near the king"},
      {"k7/8/8/8/8/8/5PPP/6K1 w - - 0 1", 0, "nothing near the king"},
  };
  for (auto c : cases) {
    Load(c.fen);
    KSFTY = 0;
    Score(white);
    int16_t without = svalue[Sq("g1")];
    KSFTY = 16;
    Score(white);
    EXPECT_EQ(svalue[Sq("g1")] - without, c.safety) << c.why;
  }
}

// A king attacked by a rook and defended by a knight is hung, once: there is
// no trap test for a king. Stage 10, so no safety term.
TEST(EvalKing, AttackedKingIsHungOnce) {
  Load("4r1k1/8/8/8/8/5N2/8/4K3 w - - 0 1");
  Score(white);
  EXPECT_EQ(hung[white], 1);
  int16_t attacked = svalue[Sq("e1")];
  Load("r5k1/8/8/8/8/5N2/8/4K3 w - - 0 1");
  Score(white);
  EXPECT_EQ(hung[white], 0);
  EXPECT_EQ(attacked, svalue[Sq("e1")] + HUNGP);
}

} // namespace
