// The search's evaluation: full or lazy, king captures, check, and the endings
// with a lone king.
#include "test_eval_support.h"

#include "moves.h"
#include "search.h"

using namespace evaltest;

namespace {

// Kings and a pawn each: no lone king, material level.
constexpr const char *PAWNS = "4k3/4p3/8/8/8/8/4P3/4K3 w - - 0 1";

struct Outcome {
  int16_t score, lone, in_check;
  bool full;
};

// Evaluates at `ply` with the previous ply's positional part chosen so that the
// estimate (material level, no move change) equals `estimate`.
Outcome EvalAt(int16_t side, int16_t ply, int16_t alpha, int16_t beta, int16_t estimate) {
  Pscore[ply - 1] = static_cast<int16_t>(mtl[side] - mtl[otherside[side]] - estimate);
  int32_t before = EvalNodes;
  Outcome o{};
  o.in_check = -1;
  o.score = evaluate(side, ply, alpha, beta, 0, &o.lone, &o.in_check);
  o.full = EvalNodes != before;
  return o;
}

TEST(EvalLazy, FullOrLazyByPlyAndWindow) {
  const int16_t alpha = -50, beta = 50;
  struct {
    int16_t ply, estimate;
    bool full;
    const char *why;
  } cases[] = {
      {1, -5000, true, "root moves always in full"},
      {1, 5000, true, "root moves always in full"},
      {3, 5000, true, "inside the horizon"},
      {4, 0, false, "at the horizon always the estimate"},
      {5, alpha - 90, false, "one past: the wide window is strict"},
      {5, alpha - 89, true, "one past, inside the wide window"},
      {5, beta + 90, false, "one past: strict above too"},
      {5, beta + 89, true, "one past, inside above"},
      {6, alpha - 90, false, "two past: strict"},
      {6, alpha - 89, true, "two past, inside"},
      {7, alpha - 25, true, "deeper: the 25-point margin includes its edge"},
      {7, alpha - 26, false, "deeper, below the margin"},
      {7, beta + 25, true, "deeper, at the upper edge"},
      {7, beta + 26, false, "deeper, above the margin"},
      {9, 0, true, "deeper, inside the window"},
  };
  for (auto c : cases) {
    int16_t side = Load(PAWNS);
    Sdepth = 4;
    xwndw = 90;
    Outcome o = EvalAt(side, c.ply, alpha, beta, c.estimate);
    EXPECT_EQ(o.full, c.full) << c.why << " (ply " << c.ply << ", estimate " << c.estimate << ")";
    EXPECT_EQ(o.lone, 0);
    EXPECT_EQ(o.in_check, 0);
    if (!c.full) {
      EXPECT_EQ(o.score, c.estimate) << c.why;
    }
    // Whatever was returned, its positional part is what the next ply reads.
    EXPECT_EQ(Pscore[c.ply], o.score - mtl[side] + mtl[otherside[side]]);
  }
}

// The estimate takes the move's positional change off the previous ply's part:
// with the previous part at 40 against the side to move and a move worth 30 to
// the mover, the side to move stands at -40 - 30 = -70 (material level).
TEST(EvalLazy, EstimateTakesOffTheMovesChange) {
  int16_t side = Load(PAWNS);
  Sdepth = 4;
  Pscore[3] = 40;
  int16_t lone = -1, check = -1;
  EXPECT_EQ(evaluate(side, 4, -100, 100, 30, &lone, &check), -70);
  EXPECT_EQ(Pscore[4], -70);
}

// The full branch scores the position itself; it agrees with ScorePosition.
TEST(EvalLazy, FullBranchIsTheFullScore) {
  int16_t side = Load("r1bqkbnr/pppp1ppp/2n5/4p3/4P3/5N2/PPPP1PPP/RNBQKB1R w KQkq - 2 3");
  int16_t direct = Score(side);
  hung[white] = hung[black] = 7; // evaluate starts the hung counts afresh
  Sdepth = 4;
  Outcome o = EvalAt(side, 1, -100, 100, 3000);
  EXPECT_TRUE(o.full);
  EXPECT_EQ(o.score, direct);
}

// A side to move that can take the enemy king answers 10001 - ply, full or lazy,
// and leaves the ply's records alone.
TEST(EvalLazy, KingCaptureAfterIllegalMove) {
  for (int16_t sdepth : {8, 3}) { // ply 3 inside the horizon (full), and at it (lazy)
    int16_t side = Load("4k3/8/8/8/8/8/3P4/4R1K1 w - - 0 1");
    ASSERT_EQ(side, white);
    Sdepth = sdepth;
    Pscore[3] = 4321;
    Outcome o = EvalAt(side, 3, -100, 100, 0);
    EXPECT_EQ(o.score, 9998) << "Sdepth " << sdepth;
    EXPECT_EQ(o.full, sdepth == 8);
    EXPECT_EQ(Pscore[3], 4321);
  }
}

// The same through a real move: the pinned bishop steps off the line, and the
// reply at ply 3 finds the king en prise, whichever branch evaluates it.
TEST(EvalLazy, KingCaptureAfterPlayingAPinnedPiece) {
  for (int16_t sdepth : {8, 3}) {
    Load("4r1k1/8/8/8/8/8/4B3/4K3 w - - 0 1");
    TreeNode node{static_cast<int16_t>(Sq("e2")), static_cast<int16_t>(Sq("d3")), 0, 0, 0};
    MoveUndo undo = MakeMove(white, &node);
    Sdepth = sdepth;
    Pscore[2] = 0;
    int16_t lone = -1, check = -1;
    EXPECT_EQ(evaluate(black, 3, -100, 100, undo.inc, &lone, &check), 9998) << "Sdepth " << sdepth;
    UnmakeMove(white, &node, undo);
  }
}

// In check: the flag comes back, and the previous ply's ChkFlag names the piece
// that gave check by its piece-list index; a king move that uncovers check
// records 0, the king's index.
TEST(EvalLazy, CheckFlagNamesTheCheckingPiece) {
  struct {
    const char *fen, *mover;
    int16_t sdepth, expected_index;
  } cases[] = {
      {"4k3/8/8/8/8/8/3P4/4R1K1 b - - 0 1", "e1", 8, 1}, // full branch; the rook is entry 1
      {"4k3/8/8/8/8/8/3P4/4R1K1 b - - 0 1", "e1", 2, 1}, // lazy branch
      {"4k3/8/8/8/8/8/3P1K2/4R3 b - - 0 1", "f2", 8, 0}, // the king stepped aside
  };
  for (auto c : cases) {
    int16_t side = Load(c.fen);
    Sdepth = c.sdepth;
    TOsquare = static_cast<int16_t>(Sq(c.mover));
    int16_t want = c.expected_index;
    ChkFlag[1] = 77;
    Outcome o = EvalAt(side, 2, -100, 100, 0);
    EXPECT_EQ(o.in_check, 1) << c.fen;
    EXPECT_EQ(ChkFlag[1], want) << c.fen;
  }
  Load(PAWNS);
  ChkFlag[1] = 77;
  EvalAt(white, 2, -100, 100, 0);
  EXPECT_EQ(ChkFlag[1], 0);
}

// One ply below an evaluated position the lazy branch knows the kings' attacks
// from the last move's squares alone. Every move of positions rich in pins,
// discovered and double checks, pawn and knight checks, promotions and king
// moves, from in check and out of it, must give what SqAtakd gives: the king
// capture when the move left the mover's king en prise, the check flag otherwise.
TEST(EvalLazy, KingTestsAfterAMoveAgreeWithSqAtakd) {
  const char *fens[] = {
      "r3k2r/p1ppqpb1/bn2pnp1/3PN3/1p2P3/2N2Q1p/PPPBBPPP/R3K2R w KQkq - 0 1",
      "r3k2r/p1ppqpb1/bn2pnp1/3PN3/1p2P3/2N2Q1p/PPPBBPPP/R3K2R b KQkq - 0 1",
      "8/2p5/3p4/KP5r/1R3p1k/8/4P1P1/8 w - - 0 1",
      "8/2p5/3p4/KP5r/1R3p1k/8/4P1P1/8 b - - 0 1",
      "r3k2r/Pppp1ppp/1b3nbN/nP6/BBP1P3/q4N2/Pp1P2PP/R2Q1RK1 w kq - 0 1",
      "rnbq1k1r/pp1Pbppp/2p5/8/2B5/8/PPP1NnPP/RNBQK2R w KQ - 1 8",
      "4k3/8/8/1b6/8/3N4/4K3/8 w - - 0 1",   // the knight is pinned
      "4k3/8/8/1b6/8/8/4K3/2N5 w - - 0 1",   // in check: only Nd3 of the knight's moves
      "3qk3/8/8/8/8/8/3RB3/3K4 w - - 0 1",   // the rook is pinned, the bishop uncovers
      "3k4/1P4P1/8/8/8/8/8/4K1N1 w - - 0 1", // promotions that check
      "8/8/8/3k4/8/4B3/8/RN2K2R w KQ - 0 1", // knight, bishop and rook checks
  };
  for (const char *fen : fens) {
    int16_t side = Load(fen), xside = otherside[side];
    Sdepth = 2; // ply 1 is always full, ply 2 lazy
    Outcome root = EvalAt(side, 1, -100, 100, 0);
    ASSERT_LT(root.score, 9000) << fen;
    MoveList(side, 1);
    for (int i = TrPnt[1]; i < TrPnt[2]; i++) {
      TreeNode node = Tree[i];
      MoveUndo undo = MakeMove(side, &node);
      bool left = SqAtakd(PieceList[side][0], xside) != 0;
      bool gives = SqAtakd(PieceList[xside][0], side) != 0;
      int16_t lone = 0, check = -1;
      int16_t s = evaluate(xside, 2, -100, 100, undo.inc, &lone, &check);
      std::string what =
          std::string(fen) + " move " + std::to_string(node.from) + "-" + std::to_string(node.to);
      if (left)
        EXPECT_EQ(s, 9999) << what;
      else
        EXPECT_EQ(check != 0, gives) << what;
      UnmakeMove(side, &node, undo);
      // The root's record stays what it was for the next move.
      Pscore[1] = root.score;
    }
  }
}

// At the root no move led to the position, so there is no piece to name: a side
// in check there is still marked, in the full and in the lone-king branch.
TEST(EvalLazy, CheckAtTheRootIsMarked) {
  for (const char *fen : {"4k3/8/8/8/8/8/3P4/4R1K1 b - - 0 1", "4k3/8/8/8/8/8/8/4R1K1 b - - 0 1"}) {
    int16_t side = Load(fen);
    Sdepth = 1;
    TOsquare = -1;
    ChkFlag[0] = 0;
    Outcome o = EvalAt(side, 1, -100, 100, 0);
    EXPECT_EQ(o.in_check, 1) << fen;
    EXPECT_NE(ChkFlag[0], 0) << fen;
  }
}

} // namespace

namespace {

struct LoneCase {
  const char *fen, *what;
  int16_t score;
};

// Lone-king endings go to their own scorer whatever the ply; each result is
// checked for the position and for its colour-mirrored twin.
const LoneCase kLoneCases[] = {
    {"8/8/3k4/8/8/4K3/8/8 w - - 0 1", "bare kings", 0},
    {"k7/8/K7/8/8/8/7Q/8 w - - 0 1", "KQK, corner, opposition: 1100 - 0 + 500 - 4", 1596},
    {"k7/8/K7/8/8/8/7Q/8 b - - 0 1", "the same with the lone king to move", -1596},
    {"8/8/8/3k4/8/8/8/R3K3 w - - 0 1", "KRK: 550 - 72 + 500 - 2 * 4", 970},
    {"8/8/8/3k4/8/8/8/N3K3 w - - 0 1", "KNK: no mating material", 0},
    {"8/8/8/3k4/8/8/8/B3K3 w - - 0 1", "KBK: no mating material", 0},
    // Light bishop on f1: the lone king belongs in a8 or h1. 405 + 99 - 4 - 7 - 4.
    {"k7/8/2K5/8/3N4/8/8/5B2 w - - 0 1", "KBNK, light bishop, king on a8", 489},
    // Dark bishop on e1: a8 is the wrong corner. 405 + 40 - 4 - 7 - 4.
    {"k7/8/2K5/8/3N4/8/8/4B3 w - - 0 1", "KBNK, dark bishop, king on a8", 430},
    // Light bishop, lone king on h8, the wrong corner: 405 + 40 - 4 - 7 - 4.
    {"7k/8/5K2/8/4N3/8/8/3B4 w - - 0 1", "KBNK, light bishop, king on h8", 430},
    // Pawn a5 out of reach of the king on h8: 50 * 4 + 500 + 8 * (8 - 10).
    {"7k/8/8/P7/8/8/8/4K3 w - - 0 1", "KPK, pawn runs", 684},
    {"7k/8/8/P7/8/8/8/4K3 b - - 0 1", "KPK, pawn runs, lone king to move", -684},
    // The king on b7 catches it: 50 + 10 * 4 + 8 * (1 - 10).
    {"8/1k6/8/P7/8/8/8/4K3 w - - 0 1", "KPK, pawn caught", 18},
    // A second pawn raises the catchable base to 120: a5 160 - 72, h2 130 + 24.
    {"8/1k6/8/P7/8/8/7P/4K3 w - - 0 1", "KPPK, both caught", 242},
    // A lone king to move one row behind the pawn's reach: a6 with the king on c8.
    // t = 5 - 1 = 4 and distance 2 < 4: caught. 50 + 50 + 8 * (taxi(c8, a8) 2 - taxi(e1, a8) 11).
    {"2k5/8/P7/8/8/8/8/4K3 b - - 0 1", "KPK, lone king to move catches it", -28},
};

void PrintTo(const LoneCase &c, std::ostream *os) {
  *os << c.what;
}

class EvalLoneKing : public ::testing::TestWithParam<LoneCase> {};

TEST_P(EvalLoneKing, ScoresTheEnding) {
  const LoneCase &c = GetParam();
  for (const std::string &fen : {std::string(c.fen), MirrorFen(c.fen)}) {
    int16_t side = Load(fen.c_str());
    Sdepth = 4;
    Outcome o = EvalAt(side, 2, -100, 100, 0);
    EXPECT_EQ(o.lone, 1) << fen;
    EXPECT_FALSE(o.full) << fen;
    EXPECT_EQ(o.in_check, 0) << fen;
    EXPECT_EQ(o.score, c.score) << c.what << ": " << fen;
  }
}

INSTANTIATE_TEST_SUITE_P(Endings, EvalLoneKing, ::testing::ValuesIn(kLoneCases));

TEST(EvalLazy, LoneKingFlag) {
  struct {
    const char *fen;
    int16_t lone;
  } cases[] = {
      {"4k3/8/8/8/8/8/4P3/4K3 w - - 0 1", 1},  // pawns only against a bare king
      {"4k3/8/8/8/8/8/4P3/3NK3 w - - 0 1", 0}, // pawns and a piece
      {"4k3/8/8/8/8/8/8/3NK3 w - - 0 1", 1},   // a piece, no pawns
      {"4k3/4p3/8/8/8/8/8/3NK3 w - - 0 1", 0}, // both sides have material
  };
  for (auto c : cases) {
    int16_t side = Load(c.fen);
    Sdepth = 4;
    // Inside a search the stored piece material belongs to whatever position was
    // last scored in full; the test must read the position at hand.
    emtl[white] = emtl[black] = 350;
    EXPECT_EQ(EvalAt(side, 2, -100, 100, 0).lone, c.lone) << c.fen;
    emtl[white] = emtl[black] = 0;
    EXPECT_EQ(EvalAt(side, 2, -100, 100, 0).lone, c.lone) << c.fen;
  }
}

} // namespace
