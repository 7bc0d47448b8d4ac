// Edit mode, the usable-position check, take-back bookkeeping and input polling.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstring>

#include "board.h"
#include "engine.h"
#include "hash.h"
#include "notation.h"
#include "search.h"
#include "support.h"
#include "uxdsp.h"

namespace {

TEST(ProtocolEdit, PlacesPiecesInTheEditingColour) {
  FreshGame();
  FeedStdin("# Ke1 Ra1 qd8 xe1 Ke1 c ke8 Pe7 C Nb1 .\n");
  EditBoard();
  EXPECT_EQ(board[4], king);
  EXPECT_EQ(color[4], white);
  EXPECT_EQ(board[0], rook);
  EXPECT_EQ(board[59], queen); // case does not choose the colour
  EXPECT_EQ(color[59], white);
  EXPECT_EQ(board[60], king);
  EXPECT_EQ(color[60], black);
  EXPECT_EQ(board[52], pawn);
  EXPECT_EQ(color[52], black);
  EXPECT_EQ(board[1], knight); // C switches back to White
  EXPECT_EQ(color[1], white);
  EXPECT_EQ(board[12], no_piece); // # emptied the board
  EXPECT_EQ(color[12], neutral);
  EXPECT_EQ(GameCnt, -1);
  EXPECT_EQ(Game50, 0);
  EXPECT_EQ(Sdepth, 0);
  EXPECT_EQ(PieceList[white][0], 4);
  EXPECT_EQ(PieceCnt[white], 3);
  EXPECT_EQ(PieceCnt[black], 1);
  EXPECT_EQ(epsquare, -1);
  EXPECT_EQ(bad_position, 0);
}

// An edited position starts a game record of its own: nothing of the game before
// it counts toward a repetition or the fifty moves.
TEST(ProtocolEdit, StartsAFreshRecord) {
  FreshGame();
  rpthash[white][17] = 2;
  rpthash[black][200] = 1;
  FiftyBefore = 40;
  FeedStdin("# Ke1 c ke8 .\n");
  EditBoard();
  int16_t none[2][256] = {};
  EXPECT_EQ(memcmp(rpthash, none, sizeof none), 0);
  EXPECT_EQ(FiftyBefore, 0);
}

TEST(ProtocolEdit, TellsUsableFromUnusablePositions) {
  const struct {
    const char *words;
    int16_t usable;
  } cases[] = {
      {"# Ke1 c Ke8 .", 1},
      {"# Ke1 Kd1 c Ke8 .", 0},
      {"# Ke1 c Pe7 .", 0},
      {"# c Ke8 .", 0},
      {"# Pa2 Pb2 Pc2 Pd2 Pe2 Pf2 Pg2 Ph2 Ra1 Nb1 Bc1 Qd1 Ke1 Bf1 Ng1 Rh1 c Ke8 .", 1},
      {"# Pa2 Pb2 Pc2 Pd2 Pe2 Pf2 Pg2 Ph2 Ra1 Nb1 Bc1 Qd1 Ke1 Bf1 Ng1 Rh1 Qd4 c Ke8 .", 0},
      {"Qd4 .", 0}, // without # the edit adds to the board: 17 pieces
      {"xd2 Qd4 .", 1},
  };
  for (auto c : cases) {
    FreshGame();
    FeedStdin(std::string(c.words) + "\n");
    EditBoard();
    EXPECT_EQ(bad_position, !c.usable) << c.words;
    EXPECT_LE(PieceCnt[white], 15) << c.words;
  }
  bad_position = 0;
}

TEST(ProtocolEdit, RefusesToMoveFromAnUnusablePosition) {
  bad_position = 1;
  EXPECT_EQ(Printed([] { EXPECT_EQ(RefuseIllegalPosition(), 1); }),
            "tellusererror Illegal position\n");
  bad_position = 0;
  EXPECT_EQ(Printed([] { EXPECT_EQ(RefuseIllegalPosition(), 0); }), "");
}

// Take-back gives the mover its move back and hands the move to the other side.
TEST(ProtocolUndo, RestoresTheMoveCountAndSwapsTheRoles) {
  FreshGame();
  Printed([] { LevelCommand("level 40 5 0"); });
  char e2e4[] = "e2e4";
  uint16_t mv;
  ASSERT_EQ(VerifyMove(e2e4, 0, &mv), 1);
  EXPECT_EQ(TimeControl.moves[white], 44);
  flag.mate = 1;
  Undo();
  EXPECT_EQ(TimeControl.moves[white], 45);
  EXPECT_EQ(GameCnt, 0);
  EXPECT_EQ(computer, white);
  EXPECT_EQ(opponent, black);
  EXPECT_EQ(flag.mate, 0);
  EXPECT_EQ(board[12], pawn);
  EXPECT_EQ(board[28], no_piece);
  EXPECT_EQ(Mvboard[12], 0);
}

TEST(ProtocolInput, PollsWithoutWaiting) {
  int fds[2];
  ASSERT_EQ(pipe(fds), 0);
  dup2(fds[0], STDIN_FILENO);
  close(fds[0]);
  ForgetInput();
  pondering = 1;
  EXPECT_EQ(is_input(), 0);
  // Half a line is not a line yet.
  ASSERT_EQ(write(fds[1], "g", 1), 1);
  EXPECT_EQ(is_input(), 0);
  ASSERT_EQ(write(fds[1], "o\n", 2), 2);
  EXPECT_NE(is_input(), 0);
  pondering = 0;
  close(fds[1]);
  char line[256];
  ASSERT_EQ(ReadLine(line, sizeof line), 1);
  EXPECT_STREQ(line, "go\n");
}

// A line longer than the buffer is one line: its rest is dropped, never read as
// the next command. A last line without its line end still counts.
TEST(ProtocolInput, ReadsBoundedLines) {
  FeedStdin(std::string(255, 'x') + "quit\n" + std::string(1000, 'y') + "\nname a\nping 7");
  char line[256];
  ASSERT_EQ(ReadLine(line, sizeof line), 1);
  EXPECT_EQ(std::string(line), std::string(254, 'x') + "\n");
  ASSERT_EQ(ReadLine(line, sizeof line), 1);
  EXPECT_EQ(std::string(line), std::string(254, 'y') + "\n");
  ASSERT_EQ(ReadLine(line, sizeof line), 1);
  EXPECT_STREQ(line, "name a\n");
  ASSERT_EQ(ReadLine(line, sizeof line), 1);
  EXPECT_STREQ(line, "ping 7");
  EXPECT_EQ(ReadLine(line, sizeof line), 0);
}

TEST(ProtocolInput, ReadsBoundedWords) {
  FeedStdin("  first\n" + std::string(100, 'x') + " last");
  char word[8];
  ASSERT_EQ(ReadWord(word, sizeof word), 1);
  EXPECT_STREQ(word, "first");
  ASSERT_EQ(ReadWord(word, sizeof word), 1);
  EXPECT_STREQ(word, "xxxxxxx");
  ASSERT_EQ(ReadWord(word, sizeof word), 1);
  EXPECT_STREQ(word, "last");
  EXPECT_EQ(ReadWord(word, sizeof word), 0);
}

} // namespace
