// The position check: it passes positions whose tables agree with the board,
// names each kind of damage to them, and runs inside MakeMove and UnmakeMove in
// the build that checks positions (there the perft tests walk every kind of move
// through it).
#include <gtest/gtest.h>

#include <functional>

#include "attacks.h"
#include "board.h"
#include "consistency.h"
#include "hash.h"
#include "moves.h"
#include "position.h"
#include "search.h"
#include "testengine.h"

namespace {

// Castling rights on both wings, promotions, en passant for either side.
const char *const kPositions[] = {
    "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1",
    "r3k2r/pPppqpb1/bn2pnp1/3PN3/1p2P3/2N2Q1p/PPPBBPP1/R3K2R w KQkq - 0 1",
    "rnbqkbnr/ppp1p1pp/8/3pPp2/8/8/PPPP1PPP/RNBQKBNR w KQkq f6 0 3",
    "r3k2r/8/8/8/1pP5/8/6p1/R3K2R b KQkq c3 0 1",
};

class PositionCheck : public ::testing::Test {
protected:
  int16_t side = white;
  void SetUp() override { StartTestGame(); }
  void Load(const char *fen) { ASSERT_TRUE(SetPosition(fen, &side)) << fen; }
  // Plays the generated move from f to t for `who` (a promotion to `promoted`).
  void Play(int16_t who, const char *f, const char *t, int16_t promoted = queen) {
    TrPnt[1] = 0;
    MoveList(who, 1);
    for (int16_t i = TrPnt[1]; i < TrPnt[2]; i++) {
      TreeNode *n = &Tree[i];
      if (n->from != Sq(f) || n->to != Sq(t)) continue;
      if ((n->flags & promote) && (n->flags & 7) != promoted) continue;
      MakeMove(who, n);
      return;
    }
    FAIL() << "no move " << f << t;
  }
};

TEST_F(PositionCheck, SetUpPositionsAgree) {
  for (const char *fen : kPositions) {
    SCOPED_TRACE(fen);
    Load(fen);
    EXPECT_EQ(PositionFault(), nullptr);
    EXPECT_TRUE(PositionConsistent());
  }
}

// After moves the lists are no longer in board order: a captured piece leaves a
// gap that closes, a promoted pawn keeps its entry.
TEST_F(PositionCheck, PlayedPositionsAgree) {
  Load(kPositions[3]);
  Play(black, "b4", "c3"); // en passant
  EXPECT_EQ(PositionFault(), nullptr);
  Play(white, "e1", "c1"); // castling
  EXPECT_EQ(PositionFault(), nullptr);
  Play(black, "g2", "h1", knight); // promotion taking the rook
  EXPECT_EQ(PositionFault(), nullptr);
  Play(white, "d1", "h1"); // rook takes the new knight
  EXPECT_EQ(PositionFault(), nullptr);
}

struct Damage {
  const char *what;
  std::function<void()> apply;
  const char *fault;
};

// The middle game of kPositions[1]: white's list holds pawns, pieces and the king.
TEST_F(PositionCheck, EachKindOfDamageIsNamed) {
  const int16_t e1 = Sq("e1"), d5 = Sq("d5"), e6 = Sq("e6"), c3 = Sq("c3");
  const Damage cases[] = {
      {"a list entry moved to an empty square", [&] { PieceList[white][Pindex[c3]] = Sq("c4"); },
       "piece list"},
      {"a list entry on an enemy piece", [&] { PieceList[white][Pindex[c3]] = e6; }, "piece list"},
      {"the king out of entry 0",
       [&] {
         int16_t other = PieceList[white][1];
         PieceList[white][1] = e1, PieceList[white][0] = other;
         Pindex[e1] = 1, Pindex[other] = 0;
       },
       "piece list"},
      {"an index pointing elsewhere", [&] { Pindex[d5] = static_cast<int16_t>(Pindex[d5] + 1); },
       "index"},
      {"one piece too many counted", [&] { PieceCnt[black]++; }, "piece count"},
      {"one piece too few counted", [&] { PieceCnt[white]--; }, "piece count"},
      {"a pawn on the wrong file", [&] { PawnCnt[white][3]--, PawnCnt[white][2]++; }, "pawn count"},
      {"material", [&] { mtl[black] = static_cast<int16_t>(mtl[black] + 100); }, "material"},
      {"pawn material", [&] { pmtl[white] = static_cast<int16_t>(pmtl[white] - 100); },
       "pawn material"},
      {"the position key", [&] { hashkey ^= 1; }, "hash key"},
      {"the board key", [&] { hashbd ^= 0x80000000u; }, "hash key"},
      {"a piece changed on the board alone", [&] { board[c3] = bishop; }, "material"},
      {"a piece without a colour", [&] { color[c3] = neutral; }, "colours"},
      {"a colour without a piece", [&] { color[Sq("c4")] = black; }, "colours"},
      {"a knight missing from its set", [&] { PieceSets[white][knight] ^= SquareBit(c3); },
       "piece sets"},
      {"a knight in the other colour's set", [&] { PieceSets[black][knight] |= SquareBit(c3); },
       "piece sets"},
  };
  for (const Damage &d : cases) {
    SCOPED_TRACE(d.what);
    Load(kPositions[1]);
    ASSERT_TRUE(PositionConsistent());
    d.apply();
    const char *fault = PositionFault();
    ASSERT_NE(fault, nullptr);
    EXPECT_STREQ(fault, d.fault);
    EXPECT_FALSE(PositionConsistent());
  }
}

TEST_F(PositionCheck, StopsOnDamageButLetsUndescribableBoardsStand) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  Load(kPositions[0]);
  CheckPosition("a test"); // consistent: returns
  // A second white king, as an editor may leave it: no list can describe it.
  board[Sq("e4")] = king, color[Sq("e4")] = white;
  CheckPosition("a test");
  Load(kPositions[0]);
  hashkey ^= 1;
  EXPECT_DEATH(CheckPosition("a test"), "position check after a test failed: hash key");
}

// The build that checks positions runs the check inside MakeMove and UnmakeMove.
TEST_F(PositionCheck, MovesCheckWhereTheBuildSaysSo) {
  if constexpr (!kCheckPositions) GTEST_SKIP() << "this build does not check positions";
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  Load(kPositions[0]);
  TreeNode node{Sq("e2"), Sq("e4"), 0, 0, 0};
  MoveUndo undo;
  mtl[white]++;
  EXPECT_DEATH(undo = MakeMove(white, &node), "after MakeMove failed: material");
  mtl[white]--;
  undo = MakeMove(white, &node);
  pmtl[black]++;
  EXPECT_DEATH(UnmakeMove(white, &node, undo), "after UnmakeMove failed: pawn mat");
}

} // namespace

// A checked build (sanitizers, fuzzing, Debug) stops at the first precondition of
// the search's hot routines that does not hold, naming it, rather than searching on
// with a corrupt board or an out-of-range index.
TEST_F(PositionCheck, ViolatedPreconditionsStopACheckedBuild) {
  if constexpr (!kCheckPreconditions) GTEST_SKIP() << "this build compiles preconditions out";
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  Load(kPositions[0]);
  MoveUndo undo{0, neutral, 0, 0, 0};
  int16_t rpt = 0;
  int16_t alpha = -100, beta = 100, score = 0;
  uint16_t line[MAXPLY] = {};
  TreeNode black_pawn{Sq("e7"), Sq("e5"), 0, 0, 0};
  TreeNode empty_from{Sq("e4"), Sq("e5"), 0, 0, 0};
  TreeNode off_board{Sq("e2"), 64, 0, 0, 0};
  struct Case {
    const char *what, *message;
    std::function<void()> call;
  };
  const Case cases[] = {
      {"mover does not own the piece", "color\\[f\\] == side",
       [&] { undo = MakeMove(white, &black_pawn); }},
      {"no piece on the from-square", "color\\[f\\] == side",
       [&] { undo = MakeMove(white, &empty_from); }},
      {"square off the board", "t < 64", [&] { undo = MakeMove(white, &off_board); }},
      {"unmake of a move not made", "color\\[t\\] == side",
       [&] { UnmakeMove(white, &empty_from, undo); }},
      {"inverted window", "alpha <= beta", [&] { search(white, 1, 2, 60, 50, line, &rpt); }},
      {"ply past the per-ply records", "ply <= SEARCH_PLY_LIMIT",
       [&] { search(white, MAXPLY, 2, -100, 100, line, &rpt); }},
      {"negative depth", "depth >= 0", [&] { search(white, 1, -1, -100, 100, line, &rpt); }},
      {"probe at ply 0", "ply >= 1", [&] { ProbeTTable(white, 0, 2, &alpha, &beta, &score); }},
      {"store deeper than a ply can be", "depth < MAXPLY",
       [&] { PutInTTable(white, 2, 10, MAXPLY, 10, 100, 0); }},
  };
  for (const Case &k : cases)
    EXPECT_DEATH(k.call(), std::string("precondition failed: .*") + k.message) << k.what;
}

// The table probe of a node below the root checks that the keys are the board's.
TEST_F(PositionCheck, SearchStopsOnKeysThatAreNotTheBoards) {
  if constexpr (!kCheckPreconditions) GTEST_SKIP() << "this build compiles preconditions out";
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  Load(kPositions[0]);
  EXPECT_TRUE(KeysAgree());
  hashbd ^= 1;
  EXPECT_FALSE(KeysAgree());
  EXPECT_DEATH(
      {
        flag.hash = 1;
        int16_t rpt = 0;
        uint16_t line[MAXPLY] = {};
        search(white, 2, 1, -9999, 9999, line, &rpt); // probes before any move
      },
      "precondition failed: KeysAgree");
}
