// The move walks, the distance tables and attack detection.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "attacks.h"
#include "board.h"
#include "position.h"
#include "stepranks.h"
#include "tables.h"
#include "testengine.h"

namespace {

// Walk the table the way the generators do, with `blocked` squares occupied.
std::string Walk(int pt, int f, bool slider, const std::vector<int> &blocked = {}) {
  std::string out;
  auto occupied = [&](int u) {
    for (int b : blocked)
      if (b == u) return true;
    return false;
  };
  // The entry under the start square itself holds the first target, and a walk ends when the table
  // leads back to f. A piece with no targets, such as a pawn on e8, gets f at once and yields an
  // empty string.
  int u = slider ? nextpos[pt][f][f] : nextdir[pt][f][f];
  while (u != f) {
    out += (out.empty() ? "" : " ") + SquareName(u);
    // On an occupied square nextdir leaves the ray and nextpos would run on through the blocker.
    // The blocker is already in the text by then, since it can be a capture: a bishop on c1 with
    // d2 taken gives "b2 a3 d2", without e3.
    if (slider)
      u = occupied(u) ? nextdir[pt][f][u] : nextpos[pt][f][u];
    else
      u = nextdir[pt][f][u];
  }
  return out;
}

// For pawns the nextpos chain holds the pushes and nextdir the captures, so the two are tested
// apart. Occupancy plays no part here.
std::string Pushes(int pt, int f) {
  std::string out;
  for (int u = nextpos[pt][f][f]; u != f; u = nextpos[pt][f][u]) out += (out.empty() ? "" : " ") + SquareName(u);
  return out;
}

class TablesTest : public ::testing::Test {
protected:
  // The tests read global tables and the global board, so each one begins from a newly started
  // game; the attack words below count on its initial position.
  void SetUp() override { StartTestGame(); }
};

// The mailbox is ten wide: a step of 10 is one rank, so 91 = 21 + 7 * 10 maps to 56 = 7 * 8.
// Border cells give -1.
TEST_F(TablesTest, MailboxCorners) {
  EXPECT_EQ(nunmap[21], 0);
  EXPECT_EQ(nunmap[28], 7);
  EXPECT_EQ(nunmap[91], 56);
  EXPECT_EQ(nunmap[98], 63);
  EXPECT_EQ(nunmap[20], -1);
  EXPECT_EQ(nunmap[99], -1);
}

// The comparison is of whole strings, so a changed order fails even when the set of squares is
// right.
TEST_F(TablesTest, WalksVisitSquaresInGenerationOrder) {
  struct Case { int pt; const char *from; bool slider; std::vector<int> blocked; const char *walk; };
  const Case cases[] = {
      {queen, "d4", true, {},
       "e4 f4 g4 h4 d5 d6 d7 d8 c4 b4 a4 d3 d2 d1 c5 b6 a7 e5 f6 g7 h8 e3 f2 g1 c3 b2 a1"},
      {rook, "a1", true, {}, "b1 c1 d1 e1 f1 g1 h1 a2 a3 a4 a5 a6 a7 a8"},
      {rook, "a1", true, {Sq("a2")}, "b1 c1 d1 e1 f1 g1 h1 a2"},
      {bishop, "c1", true, {Sq("d2")}, "b2 a3 d2"},
      {knight, "g1", false, {}, "e2 f3 h3"},
      {knight, "a1", false, {}, "c2 b3"},
      {king, "e1", false, {}, "f1 e2 d1 d2 f2"},
      {pawn, "e2", false, {}, "d3 f3"},
      {pawn, "a2", false, {}, "b3"},
      {pawn, "h2", false, {}, "g3"},
      {pawn, "e8", false, {}, ""},
      {bpawn, "e7", false, {}, "f6 d6"},
      {bpawn, "e2", false, {}, "f1 d1"},
  };
  for (const Case &c : cases)
    EXPECT_EQ(Walk(c.pt, Sq(c.from), c.slider, c.blocked), c.walk) << c.from << " type " << c.pt;
}

TEST_F(TablesTest, PawnPushes) {
  EXPECT_EQ(Pushes(pawn, Sq("e2")), "e3 e4");
  EXPECT_EQ(Pushes(pawn, Sq("e3")), "e4");
  EXPECT_EQ(Pushes(pawn, Sq("e7")), "e8");
  EXPECT_EQ(Pushes(pawn, Sq("e8")), "");
  EXPECT_EQ(Pushes(bpawn, Sq("e7")), "e6 e5");
  EXPECT_EQ(Pushes(bpawn, Sq("e2")), "e1");
}

// distdata is the larger of the file and rank differences, taxidata their sum: b1 to c3 is 1 file
// and 2 ranks, hence 2 and 3.
TEST_F(TablesTest, Distances) {
  EXPECT_EQ(distdata[Sq("a1")][Sq("h8")], 7);
  EXPECT_EQ(taxidata[Sq("a1")][Sq("h8")], 14);
  EXPECT_EQ(distdata[Sq("e1")][Sq("e1")], 0);
  EXPECT_EQ(distdata[Sq("b1")][Sq("c3")], 2);
  EXPECT_EQ(taxidata[Sq("b1")][Sq("c3")], 3);
}

TEST_F(TablesTest, AttackWordsOfTheInitialPosition) {
  ataks(white, atak[white]);
  struct Case { const char *sq; int word; };
  // The low byte counts attackers and the high bits tell their kinds. On f3 the pawns e2 and g2
  // (0x4000) and the knight g1 (0x2800) make 0x6800 + 3. The kinds are merged by OR, so two pawns
  // on e3 still give 0x4002.
  const Case cases[] = {{"f3", 0x6803}, {"e2", 0x3B04}, {"e3", 0x4002},
                        {"h3", 0x6802}, {"a1", 0},      {"b1", 0x0401}};
  for (const Case &c : cases) EXPECT_EQ(atak[white][Sq(c.sq)], c.word) << c.sq;
  ataks(black, atak[black]);
  EXPECT_EQ(atak[black][Sq("f6")], 0x6803);
}

// The rank masks that ataks adds for pawns, knights and the king name exactly the
// squares of the move walks, on every square, edges and last ranks included.
TEST_F(TablesTest, StepRanksMatchTheWalks) {
  struct Case { const char *what; int pt; };
  const Case cases[] = {{"white pawn", pawn}, {"black pawn", bpawn}, {"knight", knight},
                        {"king", king}};
  for (const Case &c : cases)
    for (int f = 0; f < 64; f++) {
      // Cleared for every start square, so the array holds the steps of one piece alone.
      int16_t a[64] = {};
      if (c.pt == pawn || c.pt == bpawn)
        AddStepRanks(PawnRanks[c.pt == pawn ? white : black], f, 0x4000, a);
      else if (c.pt == knight)
        AddStepRanks(KnightRanks, f, 0x2800, a);
      else
        AddStepRanks(KingRanks, f, 0x0100, a);
      int16_t expect[64] = {};
      int16_t bits = c.pt == knight ? 0x2800 : c.pt == king ? 0x0100 : 0x4000;
      // A step reaches its target once, so the expected word is the piece's bits with a count of
      // 1: 0x2801 on b3 and c2 for a knight on a1.
      for (int u = nextdir[c.pt][f][f]; u != f; u = nextdir[c.pt][f][u])
        expect[u] = static_cast<int16_t>(1 | bits);
      // All 64 squares are compared, so a mask that spills over the board's edge fails too.
      for (int u = 0; u < 64; u++)
        EXPECT_EQ(a[u], expect[u]) << c.what << " " << SquareName(f) << " " << SquareName(u);
    }
}

TEST_F(TablesTest, BishopStopsAtItsOwnPawnButCountsItsSquare) {
  int16_t side;
  ASSERT_TRUE(SetPosition("4k3/8/8/8/8/8/3P4/2B1K3 w - - 0 1", &side));
  ataks(white, atak[white]);
  // Both bits are compared because the knight's 0x2800 shares 0x0800 with the bishop's 0x1800; a
  // test for nonzero could not tell them apart.
  EXPECT_EQ(atak[white][Sq("d2")] & 0x1800, 0x1800);
  EXPECT_EQ(atak[white][Sq("e3")] & 0x1800, 0);  // behind the pawn
  EXPECT_EQ(atak[white][Sq("e3")] & 0x4000, 0x4000);  // but the pawn covers it
}

TEST_F(TablesTest, SquareAttacked) {
  // The side in by is the attacker, independent of the side to move in the FEN.
  struct Case { const char *fen; const char *sq; int16_t by; int expect; };
  const Case cases[] = {
      {"rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1", "e1", black, 0},
      {"rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1", "f3", white, 1},
      {"8/8/8/8/8/8/4k3/4K3 w - - 0 1", "e1", black, 1},          // king next to king
      {"4k3/8/8/8/8/8/3p4/4K3 w - - 0 1", "e1", black, 1},         // black pawn d2
      {"4k3/8/8/8/8/8/4p3/4K3 w - - 0 1", "e1", black, 0},         // pawn in front only
      {"4k3/8/8/8/8/2b5/8/4K3 w - - 0 1", "e1", black, 1},         // bishop diagonal
      {"4k3/8/8/8/8/2b5/3P4/4K3 w - - 0 1", "e1", black, 0},       // blocked diagonal
      {"4r1k1/8/8/8/8/8/8/4K3 w - - 0 1", "e1", black, 1},         // rook file
      {"4q1k1/8/8/8/8/8/4N3/4K3 w - - 0 1", "e1", black, 0},       // queen blocked
      {"6k1/8/8/8/8/3n4/8/4K3 w - - 0 1", "e1", black, 1},         // knight
      {"6k1/8/8/8/8/8/8/R3K3 w - - 0 1", "b1", white, 1},
      {"6k1/8/8/8/8/8/8/R3K3 w - - 0 1", "b2", white, 0},
  };
  for (const Case &c : cases) {
    int16_t side;
    ASSERT_TRUE(SetPosition(c.fen, &side)) << c.fen;
    EXPECT_EQ(SqAtakd(static_cast<int16_t>(Sq(c.sq)), c.by), c.expect) << c.fen << " " << c.sq;
  }
}

}  // namespace
