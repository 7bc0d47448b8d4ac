// The screen layout: the board in both orientations, the display switches,
// the level menu, help, and a screen too small to play on.
#include <unistd.h>

#include <cstring>

#include "fixture.h"

using term::At;

namespace {

struct Expect {
  int row, col;
  const char *text;
  int standout; // 1 every cell in standout, 0 none, -1 not checked
};

void CheckCells(term::Session &s, const std::vector<Expect> &cases) {
  term::Grid g = term::Screen(s);
  auto rows = term::Text(s);
  for (const Expect &e : cases) {
    SCOPED_TRACE("row " + std::to_string(e.row) + " col " + std::to_string(e.col));
    EXPECT_EQ(At(rows, e.row, e.col, strlen(e.text)), e.text);
    if (e.standout < 0) continue;
    ASSERT_LT(e.row, static_cast<int>(g.size()));
    for (size_t i = 0; i < strlen(e.text); i++) {
      // Blanks at the end of a row are not in the capture: plain cells.
      size_t c = e.col + i;
      bool standout = c < g[e.row].size() && g[e.row][c].standout;
      EXPECT_EQ(standout, e.standout == 1) << "cell " << i;
    }
  }
}

TEST_F(TermTest, InitialBoardLayoutAndStandout) {
  StartAtPrompt();
  CheckCells(s, {
                    // a1: a dark square, standout block, white rook in normal video.
                    {21, 1, "    ", 1},
                    {22, 0, " ", 1},
                    {22, 1, " R ", 0},
                    {22, 4, " ", 1},
                    {21, 0, "1", 1},
                    // b1 light, the white knight plain.
                    {22, 5, "  N  ", 0},
                    // a8 light, the black rook in standout.
                    {0, 0, "8    ", 0},
                    {1, 0, " ", 0},
                    {1, 1, " R ", 1},
                    {1, 4, " ", 0},
                    // b8 dark: black knight on a standout square.
                    {1, 6, " N ", 1},
                    // e2 light square with a white pawn, e7 light with a black pawn.
                    {19, 21, " P ", 0},
                    {4, 21, " P ", 1},
                    // File letters on row 23: a on a dark square, b on a light one.
                    {23, 4, "a", 1},
                    {23, 9, "b", 0},
                    {23, 39, "h", 0},
                    {3, 0, "7", 1},
                    {0, 40, "|", 0},
                    {23, 40, "|", 0},
                    {1, 42, "Computer", -1},
                    {22, 42, "Human   ", -1},
                    {9, 42, "Morvane display (Nov 89)", -1},
                    {13, 42, " 1:   White", -1},
                    // No book in the working folder.
                    {5, 42, "warning: can't find book.", -1},
                });
  auto rows = Rows();
  for (int r = 0; r < 24; r++) EXPECT_EQ(At(rows, r, 40, 1), "|") << "row " << r;
}

TEST_F(TermTest, ReverseShowsTheBoardFromBlack) {
  StartAtPrompt();
  Line("reverse", 22, 42, "Computer");
  CheckCells(s, {
                    // a1 in the top right corner, still dark.
                    {1, 36, " R ", 0},
                    {0, 35, "a", 1},
                    {2, 39, "1", 1},
                    {0, 0, "h", 0},
                    // h8 at the bottom left, the black rook in standout.
                    {22, 1, " R ", 1},
                    {23, 39, "8", 0},
                    {1, 42, "Human   ", -1},
                });
  EXPECT_EQ(PieceAt(Rows(), "e1", true), " K ");
  EXPECT_EQ(PieceAt(Rows(), "d8", true), " Q ");
}

TEST_F(TermTest, DisplaySwitches) {
  StartAtPrompt();
  // rv off: shade and stars on, no standout on the board at all.
  Line("rv", 1, 1, "*R*");
  CheckCells(s, {
                    {21, 0, "1////", 0},
                    {22, 0, "/ R /", 0},
                    {22, 5, "  N  ", 0},
                    {1, 0, " *R* ", 0},
                    {1, 5, "/*N*/", 0},
                    {23, 4, "a", 0},
                });
  term::Grid g = term::Screen(s);
  ASSERT_GE(g.size(), 24u) << Dump();
  for (int r = 0; r < 24; r++)
    for (int c = 0; c < 40 && c < static_cast<int>(g[r].size()); c++)
      ASSERT_FALSE(g[r][c].standout) << r << "," << c;
  // Stars off too: both colours look alike.
  Line("stars", 1, 1, " R ");
  CheckCells(s, {{1, 1, " R ", 0}, {22, 1, " R ", 0}});
  // Shade off again: dark squares back in standout blanks.
  Line("shade", 21, 1, "    ");
  CheckCells(s, {{21, 1, "    ", 1}, {22, 1, " R ", 0}});
  // Coordinates off: the next full redraw leaves no digit, letter or bar.
  term::TypeLine(s, "coords");
  Line("bd", 23, 4, " ");
  CheckCells(s, {{21, 0, " ", 1}, {23, 4, " ", 1}, {10, 40, " ", 0}});
}

TEST_F(TermTest, LevelMenuAtStartUp) {
  Start({""});
  ASSERT_TRUE(term::WaitAt(s, 16, 19, "Enter Level: ")) << Dump();
  auto rows = Rows();
  EXPECT_EQ(At(rows, 1, 31, 5), "CHESS");
  EXPECT_EQ(At(rows, 3, 19, 29), " 1.   60 moves in   5 minutes");
  EXPECT_EQ(At(rows, 6, 19, 29), " 4.   40 moves in  30 minutes");
  EXPECT_EQ(At(rows, 12, 19, 29), "10.    1 move  in 600 minutes");
}

struct LevelCase {
  const char *typed;
  const char *clock; // White's clock after the choice
  const char *level; // what help shows
};

class LevelChoice : public TermTest, public ::testing::WithParamInterface<LevelCase> {};

TEST_P(LevelChoice, SetsTheClocks) {
  const LevelCase &c = GetParam();
  Start({""});
  ASSERT_TRUE(term::WaitAt(s, 16, 19, "Enter Level: ")) << Dump();
  Line(c.typed, 18, 42, "Your move is? ");
  EXPECT_EQ(At(Rows(), 22, 59, strlen(c.clock)), c.clock) << Dump();
  Line("help", 0, 0, "CHESS command summary");
  EXPECT_EQ(At(Rows(), 22, 9, strlen(c.level)), c.level) << Dump();
}

INSTANTIATE_TEST_SUITE_P(Levels, LevelChoice,
                         ::testing::Values(LevelCase{"4", "30: 0   ", "Level: 4 "},
                                           LevelCase{"1", "5: 0   ", "Level: 1 "},
                                           LevelCase{"10", "0: 0   ", "Level: 36000 "},
                                           LevelCase{"11", "5: 0   ", "Level: 11 "},
                                           LevelCase{"", "5: 0   ", "Level: 0 "}),
                         [](const auto &info) {
                           return std::string("Typed") +
                                  (info.param.typed[0] ? info.param.typed : "Nothing");
                         });

TEST_F(TermTest, HelpScreenAndReturn) {
  StartAtPrompt();
  Line("help", 0, 0, "CHESS command summary");
  CheckCells(s, {
                    {1, 0, "g1f3     move from g1 to f3      quit      Exit Chess", -1},
                    {17, 0, "p        show coordinate values", -1},
                    {20, 9, "Computer: Black", -1},
                    {20, 39, "Depth: 29", -1},
                    {21, 9, "Opponent: White", -1},
                    {21, 39, "Random: OFF", -1},
                    {22, 9, "Level: 1", -1},
                    {22, 39, "Transposition table: ON", -1},
                    {23, 9, "Easy mode: ON", -1},
                    {23, 39, "Hit <RET> to return: ", -1},
                });
  term::Key(s, "Enter");
  ASSERT_TRUE(term::WaitAt(s, 9, 42, "Morvane display (Nov 89)")) << Dump();
  EXPECT_EQ(PieceAt(Rows(), "a1"), " R ");
  EXPECT_EQ(At(Rows(), 0, 0, 5), "8    ");
}

TEST_F(TermTest, ScreenTooSmallEndsCleanly) {
  Start({"1", false, 20, 70});
  ASSERT_TRUE(term::WaitDead(s)) << Dump();
  // The pane may still be taking the last output when the program has ended.
  std::string all;
  for (int i = 0; i < 100 && all.find("80 columns") == std::string::npos; i++) {
    all.clear();
    for (auto &r : term::TextAndHistory(s)) all += r + " ";
    usleep(20000);
  }
  EXPECT_NE(all.find("at least 24 rows and 80 columns"), std::string::npos) << all;
  EXPECT_EQ(all.find("Morvane display"), std::string::npos) << all;
  EXPECT_EQ(all.find("Your move is?"), std::string::npos) << all;
}

} // namespace
