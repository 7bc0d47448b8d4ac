// Which records the front ends' take-back accepts: every kind of move a game
// makes, and none of the moves a game file can hold that do not fit its board.
#include "notation.h"
#include "sides.h"
#include "takeback.h"
#include "test_gamefile.h"

namespace gamefile_test {
namespace {

TEST(TakeBack, AcceptsPlayedMovesAndRefusesRecordsThatDoNotFit) {
  struct Case {
    const char *what, *fen;
    GameRecord g;
    bool fits;
  };
  const Case cases[] = {
      {"plain move",
       "4k3/8/8/8/4P3/8/8/4K3 b - - 0 1",
       {Mv("e2e4"), 0, 0, 0, no_piece, neutral, 0, 0},
       true},
      {"capture",
       "4k3/8/8/3P4/8/8/8/4K3 b - - 0 1",
       {Mv("e4d5"), 0, 0, 0, pawn, black, capture, 0},
       true},
      {"castling king side",
       "4k3/8/8/8/8/8/8/5RK1 b - - 0 1",
       {Mv("e1g1"), 0, 0, 0, no_piece, white, castling, 0},
       true},
      {"castling queen side",
       "2kr4/8/8/8/8/8/8/4K3 w - - 0 1",
       {Mv("e8c8"), 0, 0, 0, no_piece, black, castling, 0},
       true},
      {"en passant",
       "4k3/8/3P4/8/8/8/8/4K3 b - - 0 1",
       {Mv("e5d6"), 0, 0, 0, no_piece, neutral, capture | enpassant, 0},
       true},
      {"promotion with capture",
       "Q3k3/8/8/8/8/8/8/4K3 b - - 0 1",
       {Mv("b7a8"), 0, 0, 0, rook, black, capture | promote | queen, 0},
       true},
      // Undo would castle for the empty colour.
      {"two-square king move without a castling colour",
       "4k3/8/8/8/8/8/8/5RK1 b - - 0 1",
       {Mv("e1g1"), 0, 0, 0, no_piece, neutral, 0, 0},
       false},
      {"castling for the other colour",
       "4k3/8/8/8/8/8/8/5RK1 b - - 0 1",
       {Mv("e1g1"), 0, 0, 0, no_piece, black, castling, 0},
       false},
      // The rook would go back to a square off the board.
      {"castling from another square",
       "4k3/8/8/8/8/8/8/K1R5 b - - 0 1",
       {Mv("c1a1"), 0, 0, 0, no_piece, white, castling, 0},
       false},
      {"castling without the rook",
       "4k3/8/8/8/8/8/8/6K1 b - - 0 1",
       {Mv("e1g1"), 0, 0, 0, no_piece, white, castling, 0},
       false},
      {"nothing on the to-square",
       "4k3/8/8/8/8/8/4P3/4K3 w - - 0 1",
       {Mv("e2e4"), 0, 0, 0, no_piece, neutral, promote | queen, 0},
       false},
      {"captured piece without a colour",
       "4k3/8/8/3P4/8/8/8/4K3 b - - 0 1",
       {Mv("e4d5"), 0, 0, 0, pawn, neutral, capture, 0},
       false},
      // An unknown piece letter in a file with a colour after it.
      {"colour without a captured piece",
       "4k3/8/8/3P4/8/8/8/4K3 b - - 0 1",
       {Mv("e4d5"), 0, 0, 0, no_piece, black, capture, 0},
       false},
      // The pawn would be put back beyond the eighth rank (a fuzzed game file).
      {"castling marked en passant",
       "2kr4/8/8/8/8/8/8/4K3 w - - 0 1",
       {Mv("e8c8"), 0, 0, 0, no_piece, black, castling | enpassant, 0},
       false},
      {"en passant onto the wrong rank",
       "4k3/8/8/8/8/8/3P4/4K3 b - - 0 1",
       {Mv("e3d2"), 0, 0, 0, no_piece, neutral, capture | enpassant, 0},
       false},
      // The pawn would be put back below the first rank.
      {"en passant along a rank",
       "4k3/8/8/8/8/8/8/3RK3 b - - 0 1",
       {Mv("c1d1"), 0, 0, 0, no_piece, neutral, enpassant, 0},
       false},
  };
  StartTestGame();
  for (const Case &c : cases) {
    int16_t side;
    ASSERT_TRUE(SetPosition(c.fen, &side)) << c.what;
    EXPECT_EQ(CanTakeBack(c.g), c.fits) << c.what;
  }
}

// Both programs' Undo: the side that moved is on move again and plays the other
// role, its move counts again in the time control, and the double step before
// gives back its en passant square, but only from a move of this game: `start`
// is the entry before the game's first move.
TEST(TakeBack, LastMoveGivesBackTheTurnAndTheEnPassantSquareAfterTheStart) {
  for (int16_t start : {0, 1}) {
    StartTestGame();
    TCflag = 1;
    TimeControl = {{10, 10}, {300, 300}};
    for (const char *m : {"d2d4", "h7h6"}) {
      char text[8];
      snprintf(text, sizeof text, "%s", m);
      uint16_t mv;
      OpponentTakesSideToMove();
      ASSERT_EQ(VerifyMove(text, 0, &mv), 1) << m;
    }
    int16_t moves = TimeControl.moves[black], was_computer = computer;
    ASSERT_TRUE(TakeBackLastMove(start));
    EXPECT_EQ(GameCnt, 1);
    EXPECT_EQ(SideToMove, black);
    EXPECT_EQ(TimeControl.moves[black], moves + 1);
    EXPECT_EQ(computer, otherside[was_computer]);
    EXPECT_EQ(board[Sq("h7")], pawn);
    EXPECT_EQ(PieceCnt[black], 15);
    EXPECT_EQ(epsquare, start == 0 ? Sq("d3") : -1) << "start " << start;
  }
}

} // namespace
} // namespace gamefile_test
