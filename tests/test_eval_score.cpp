// Full positional scoring: the driver, the material rules and the piece terms.
#include "test_eval_support.h"

#include <cstdlib>

using namespace evaltest;

namespace {

constexpr const char *START = "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1";

TEST(EvalScore, StartPositionIsTheMoveBonusInBothPrograms) {
  for (const ProgramVariant *v : {&TerminalVariant, &ProtocolVariant})
    for (int16_t side : {white, black}) {
      Load(START, v);
      EXPECT_EQ(Score(side), 10) << LookOf(v)->name << " side " << side;
    }
}

// Without pawns a small edge is drawish and a bare king is hunted; each case
// gives the adjustment made to the raw sum of material and piece values.
TEST(EvalScore, MaterialRules) {
  enum Rule { AsIs, Zero, Half, PlusBareKing, MinusBareKing };
  struct {
    const char *fen, *what;
    Rule rule;
  } cases[] = {
      {"8/8/8/3k4/8/8/8/R3K3 w - - 0 1", "KRK: a rook is enough to mate", PlusBareKing},
      {"8/8/8/3k4/8/8/8/R3K3 b - - 0 1", "KRK seen by the bare king", MinusBareKing},
      {"8/8/8/3k4/8/8/8/B3K3 w - - 0 1", "KBK: zeroed, no bonus", Zero},
      {"8/8/8/3k4/8/8/8/B3K3 b - - 0 1", "KBK seen by the bare king: zeroed", Zero},
      {"8/8/8/3k4/8/8/8/NB2K3 w - - 0 1", "KNBK: enough material, bonus", PlusBareKing},
      {"8/8/8/3k4/8/8/2n5/R3K3 w - - 0 1", "KR v KN: a lead under a rook halves", Half},
      {"8/8/8/3k4/8/8/2n5/R3K3 b - - 0 1", "KR v KN seen by the knight: halves", Half},
      {"8/8/8/3k4/8/8/4P3/B3K3 w - - 0 1", "a pawn keeps winning chances", AsIs},
      {"8/8/8/3k4/8/8/4P3/4K3 w - - 0 1", "KPK: one pawn is no piece", AsIs},
  };
  for (auto c : cases) {
    int16_t side = Load(c.fen);
    int16_t s = Score(side), raw = RawScore(side);
    switch (c.rule) {
    case AsIs:
      EXPECT_EQ(s, raw) << c.what;
      break;
    case Zero:
      EXPECT_EQ(s, 0) << c.what << ", raw " << raw;
      break;
    case Half:
      EXPECT_LT(std::abs(raw), 550) << c.what;
      EXPECT_EQ(s, raw / 2) << c.what;
      break;
    case PlusBareKing:
      EXPECT_EQ(s, raw + 200) << c.what;
      break;
    case MinusBareKing:
      EXPECT_EQ(s, raw - 200) << c.what;
      break;
    }
  }
}

TEST(EvalScore, DitherAddsBoundedNoise) {
  int16_t side = Load("r1bqkbnr/pppp1ppp/2n5/4p3/4P3/5N2/PPPP1PPP/RNBQKB1R w KQkq - 2 3");
  int16_t base = Score(side);
  EXPECT_EQ(Score(side), base); // no dither: the same every time
  dither = 7;
  bool varied = false;
  for (int i = 0; i < 50; i++) {
    int16_t s = Score(side);
    EXPECT_GE(s, base);
    EXPECT_LT(s, base + 7);
    varied |= s != base;
  }
  EXPECT_TRUE(varied);
  dither = 0;
}

// Single pieces, each value worked out by hand (the comments give the sums).
TEST(EvalScore, PieceValues) {
  struct {
    const char *fen, *square;
    int16_t value, hung_white, hung_black;
    const char *why;
  } cases[] = {
      // Stage 10. Bishop d4: 22 + 20 + 8 (strong) + mobility 12 -> 16, attacked by
      // the bishop b6 (0x801), defended by the knight b3: not hung, -6. The
      // bishop b6 itself hangs but can go to c7.
      {"k7/8/1b6/8/3B4/1N6/8/7K w - - 0 1", "d4", 60, 0, 1, "attacked bishop, defended"},
      // The same bishop undefended: hung, -8, but e5 is free, so not trapped.
      {"k7/8/1b6/8/3B4/8/8/7K w - - 0 1", "d4", 58, 1, 1, "attacked bishop, hung"},
      // Stage 9. Rook a1: 54 + mobility 5 (b1, and d1 to g1 behind the own
      // bishop) -> 10 + no enemy pawn 4 + 14 - 14, hung -8. Attacked by the knight
      // b3, its only move b1 covered by the knight c3: trapped, counted twice.
      // (The knight b3, attacked by the pawn, hangs too.)
      {"7k/8/8/8/8/1nn5/P7/R1B4K w - - 0 1", "a1", 60, 2, 1, "trapped rook"},
      // With b1 free it is hung once.
      {"7k/8/8/7n/8/1n6/P7/R1B4K w - - 0 1", "a1", 60, 1, 1, "hung rook with an escape"},
      // Stage 9. Bishop b2: 22 + 18 + 7 + mobility 5 (c3, e5 behind the knight,
      // a3, c1, a1) -> 8, pin of the knight d4 before the queen f6 +10. The
      // queen defends the knight, so no hung count for the pin.
      {"7k/8/5q2/8/3n4/7K/1B6/8 w - - 0 1", "b2", 65, 0, 0, "pin before a queen"},
      // Stage 10 with a rook behind: 22 + 20 + 8 + 8 + 10. Now the knight is
      // undefended: the pin counts it, and so does its own attack rule.
      {"7k/8/5r2/8/3n4/7K/1B6/8 w - - 0 1", "b2", 68, 0, 2, "pin of an undefended knight"},
      // Stage 9. Rook e1: 54 + x-ray through the own queen to the king +8 +
      // mobility 12 -> 14 + open column 10 + no enemy pawn 4 + 14 - 7. (The
      // checked king counts as hung.)
      {"4k3/8/8/8/4Q3/8/7K/4R3 b - - 0 1", "e1", 97, 0, 1, "x-ray through own queen"},
      // Stage 9. Bishop c1: 14 + 18 + 7; the own pawn d2 ends the ray: mobility
      // 2 (b2, a3) -> 2, no x-ray toward the queen g5.
      {"k7/8/8/6q1/8/8/3P4/2B4K w - - 0 1", "c1", 41, 0, 0, "bishop shut in by own pawn"},
      // A knight on d2 instead is looked through: mobility 4 -> 6, x-ray +8.
      {"k7/8/8/6q1/8/8/3N4/2B4K w - - 0 1", "c1", 53, 0, 0, "bishop behind own knight"},
  };
  for (auto c : cases) {
    int16_t side = Load(c.fen);
    Score(side);
    EXPECT_EQ(svalue[Sq(c.square)], c.value) << c.why;
    EXPECT_EQ(hung[white], c.hung_white) << c.why;
    EXPECT_EQ(hung[black], c.hung_black) << c.why;
  }
}

// The attack rule alone, for the piece on `square` in each position: hung (-8)
// when undefended or attacked by something cheaper or by its own kind with
// support, otherwise -6 when the attacked condition of its kind holds. Every
// piece here has a safe square to go to, so none counts twice.
TEST(EvalScore, AttackRuleThresholds) {
  struct {
    const char *fen, *square;
    int16_t change, hung;
    const char *why;
  } cases[] = {
      {"k7/8/8/8/3N4/4P3/8/7K w - - 0 1", "d4", 0, 0, "knight, not attacked"},
      {"k2r4/8/8/8/3N4/8/8/7K w - - 0 1", "d4", -8, 1, "knight attacked by a rook, undefended"},
      {"k2r4/8/8/8/3N4/4P3/8/7K w - - 0 1", "d4", 0, 0, "knight attacked by a rook, pawn guard"},
      {"k2r4/8/8/8/3N4/5N2/8/7K w - - 0 1", "d4", -6, 0,
       "knight attacked by a rook, no pawn guard"},
      {"k7/b7/8/8/3N4/4P3/8/7K w - - 0 1", "d4", -6, 0, "knight attacked by a bishop: 0x801"},
      {"k2r4/b7/8/8/3N4/4P3/8/7K w - - 0 1", "d4", -8, 1, "bishop with a second attacker"},
      {"k7/8/8/2p5/3N4/4P3/8/7K w - - 0 1", "d4", -8, 1, "knight attacked by a pawn"},
      {"k2r4/8/8/8/3R4/4P3/8/7K w - - 0 1", "d4", -6, 0, "rook attacked by a rook: 0x401"},
      {"k2q4/8/8/8/3R4/4P3/8/7K w - - 0 1", "d4", 0, 0, "rook attacked by a queen, pawn guard"},
      {"k2q4/8/8/8/3R4/5N2/8/7K w - - 0 1", "d4", -6, 0, "rook attacked by a queen, knight guard"},
      {"k2q4/8/8/8/3Q4/4P3/8/7K w - - 0 1", "d4", -6, 0, "queen attacked by a queen: 0x201"},
      {"k2r4/8/8/8/3Q4/4P3/8/7K w - - 0 1", "d4", -8, 1, "queen attacked by a rook"},
      {"8/8/8/4k3/3Q4/8/8/3R3K b - - 0 1", "d4", -6, 0, "queen attacked by the king, rook guard"},
      {"k7/8/8/5n2/3P4/4P3/8/7K w - - 0 1", "d4", 0, 0, "pawn attacked by a knight, pawn guard"},
      {"k7/8/8/4p3/3P4/4P3/8/7K w - - 0 1", "d4", 0, 0, "pawn attacked by a pawn, pawn guard"},
      {"k7/8/8/2p1p3/3P4/4P3/8/7K w - - 0 1", "d4", -8, 1, "pawn attacked by two pawns"},
      {"k7/8/8/5n2/3P4/8/8/3R3K w - - 0 1", "d4", -6, 0, "pawn: a knight outranks a rook guard"},
      {"k2r4/8/8/8/3P4/8/8/3R3K w - - 0 1", "d4", 0, 0, "pawn: a rook against a rook guard"},
  };
  for (auto c : cases) {
    Load(c.fen);
    ataks(white, atak[white]);
    ataks(black, atak[black]);
    int16_t sq = static_cast<int16_t>(Sq(c.square));
    Searcher &g = Game();
    g.scored_side = color[sq], g.scored_enemy = otherside[g.scored_side];
    g.own_attacks = atak[g.scored_side], g.enemy_attacks = atak[g.scored_enemy];
    hung[white] = hung[black] = 0;
    EXPECT_EQ(g.AttackRule(sq, board[sq], 100), 100 + c.change) << c.why;
    EXPECT_EQ(hung[g.scored_side], c.hung) << c.why;
  }
}

// Stage 10. A queen within two squares of the enemy king earns 12, and from
// stage 3 on every queen and rook is drawn toward it by 14 - taxi distance. A
// rook on the seventh earns 10 while the enemy has two pawns or more.
TEST(EvalScore, QueenAndRookNearTheEnemy) {
  struct {
    const char *fen, *square;
    int16_t value;
    const char *why;
  } cases[] = {
      {"8/4k3/8/3Q4/8/8/8/7K w - - 0 1", "d5", 12 + 14 - 3, "queen two squares away"},
      {"8/4k3/8/8/3Q4/8/8/7K w - - 0 1", "d4", 14 - 4, "queen three squares away"},
      // 60 + mobility 14 -> 14 + both open 10 + 4 + seventh 10 + 14 - (4 + 2).
      {"8/R7/8/4k3/8/6pp/8/7K w - - 0 1", "a7", 106, "rook on the seventh, two pawns"},
      {"8/R7/8/4k3/8/7p/8/7K w - - 0 1", "a7", 96, "rook on the seventh, one pawn"},
      // On the sixth the king e5 is one step closer: 60 + 14 + 14 + 14 - 5.
      {"8/8/R7/4k3/8/6pp/8/7K w - - 0 1", "a6", 97, "rook on the sixth"},
  };
  for (auto c : cases) {
    int16_t side = Load(c.fen);
    ASSERT_EQ(stage, 10);
    Score(side);
    EXPECT_EQ(svalue[Sq(c.square)], c.value) << c.why;
  }
}

// Two hung pieces cost the side HUNGX on top.
TEST(EvalScore, TwoHungPiecesCostExtra) {
  int16_t side = Load("7k/8/8/8/8/1nn5/P7/R1B4K w - - 0 1");
  int16_t s = Score(side);
  ASSERT_EQ(hung[white], 2);
  int16_t sum = 0;
  for (int i = 0; i <= PieceCnt[white]; i++) sum += svalue[PieceList[white][i]];
  for (int i = 0; i <= PieceCnt[black]; i++) sum -= svalue[PieceList[black][i]];
  EXPECT_EQ(s, mtl[white] - mtl[black] + sum - 12 + 10);
}

} // namespace
