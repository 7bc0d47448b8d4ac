// The board editor: the set-up, the move counts it gives the squares (and so
// castling), and positions the computer cannot play from.
#include <algorithm>

#include "fixture.h"

using term::At;

namespace {

void Edit(term::Session &s, const std::vector<std::string> &words) {
  term::TypeLine(s, "edit");
  ASSERT_TRUE(term::WaitAt(s, 6, 42, "Enter piece & location: ")) << "editor";
  for (const std::string &w : words) term::TypeLine(s, w);
}

TEST_F(TermTest, EditorSetsUpAPosition) {
  StartAtPrompt();
  term::TypeLine(s, "edit");
  ASSERT_TRUE(term::WaitAt(s, 6, 42, "Enter piece & location: ")) << Dump();
  auto rows = Rows();
  EXPECT_EQ(At(rows, 2, 42, 16), ".   Exit to main");
  EXPECT_EQ(At(rows, 3, 42, 15), "#   Clear board");
  EXPECT_EQ(At(rows, 4, 42, 16), "c   Change sides");
  EXPECT_EQ(At(rows, 5, 42, 14), "Editing: White");
  term::TypeLine(s, "#");
  term::TypeLine(s, "Ke1");
  Line("c", 5, 42, "Editing: Black");
  // A lower-case letter works too; an unknown letter empties the square.
  for (const char *w : {"ke8", "Qd8", "Pe4", "xe4", "Ra9"}) term::TypeLine(s, w);
  Line(".", 9, 42, "Morvane display");
  rows = Rows();
  EXPECT_EQ(PieceAt(rows, "e1"), " K ");
  EXPECT_EQ(PieceAt(rows, "e8"), " K ");
  EXPECT_EQ(PieceAt(rows, "d8"), " Q ");
  for (const char *sq : {"a1", "d1", "e2", "e4", "a8", "h8", "e7"})
    EXPECT_EQ(PieceAt(rows, sq), "   ") << sq;
  term::Grid g = term::Screen(s);
  Cellpos d8 = PieceCell("d8"), e1 = PieceCell("e1");
  ASSERT_GT(static_cast<int>(g.size()), std::max(d8.row, e1.row)) << Dump();
  ASSERT_GT(static_cast<int>(g[d8.row].size()), d8.col + 1) << Dump();
  ASSERT_GT(static_cast<int>(g[e1.row].size()), e1.col + 1) << Dump();
  EXPECT_TRUE(g[d8.row][d8.col + 1].standout);
  EXPECT_FALSE(g[e1.row][e1.col + 1].standout);
}

TEST_F(TermTest, EditedKingAndRookMayCastleAgain) {
  StartAtPrompt();
  // The kings walk out and back: neither may castle now.
  term::TypeLine(s, "force");
  for (const char *mv : {"e2e4", "e7e5", "e1e2", "e8e7", "e2e1", "e7e8"}) term::TypeLine(s, mv);
  ASSERT_TRUE(term::WaitAt(s, 13, 42, " 4:   White")) << Dump();
  term::TypeLine(s, "e1g1");
  Line("hint", 5, 42, "try");
  EXPECT_EQ(PieceAt(Rows(), "e1"), " K ");
  // Set up on the squares of the initial position, they count as unmoved.
  Edit(s, {"#", "Ke1", "Rh1", "Pa2", "c", "Ke8", "Pa7", "."});
  ASSERT_TRUE(term::WaitAt(s, 9, 42, "Morvane display")) << Dump();
  Line("e1g1", 13, 42, " 1:   Black");
  auto rows = Rows();
  EXPECT_EQ(PieceAt(rows, "g1"), " K ");
  EXPECT_EQ(PieceAt(rows, "f1"), " R ");
  EXPECT_EQ(PieceAt(rows, "h1"), "   ");
}

struct BadSetUp {
  const char *name;
  std::vector<std::string> words;
};

class UnusablePosition : public TermTest, public ::testing::WithParamInterface<BadSetUp> {};

TEST_P(UnusablePosition, ComputerRefusesToMove) {
  StartAtPrompt();
  Edit(s, GetParam().words);
  // The refusal says how to get out.
  ASSERT_TRUE(term::WaitAt(s, 5, 42, "Illegal position: use edit or new")) << Dump();
  // Neither a move nor a command that hands the move over gets through.
  for (const char *w : {"go", "switch", "both", "e2e3"}) {
    term::TypeLine(s, "bd");
    ASSERT_TRUE(term::WaitAt(s, 5, 42, "     ")) << Dump();
    Line(w, 5, 42, "Illegal position: use edit or new");
  }
  EXPECT_EQ(At(Rows(), 16, 42, 11), "           ") << "the computer moved" << Dump();
  // A usable set-up again: the computer plays from it.
  Edit(s, {"#", "Ke1", "Pe2", "c", "Ke8", "."});
  ASSERT_TRUE(term::WaitAt(s, 9, 42, "Morvane display")) << Dump();
  // The editor's line goes as the screen is redrawn, which may still be under way.
  EXPECT_TRUE(term::WaitAt(s, 5, 42, "                ")) << Dump();
  Line("go", 16, 42, "My move is: ", 30);
}

INSTANTIATE_TEST_SUITE_P(Positions, UnusablePosition,
                         ::testing::Values(BadSetUp{"NoBlackKing", {"#", "Ke1", "Pe2", "."}},
                                           BadSetUp{"TwoWhiteKings",
                                                    {"#", "Ke1", "Kd4", "c", "Ke8", "."}},
                                           // The initial position with a seventeenth white piece.
                                           BadSetUp{"SeventeenWhitePieces", {"Qe4", "."}}),
                         [](const auto &info) { return info.param.name; });

} // namespace

namespace {

struct SpecialUndo {
  const char *name;
  std::vector<std::string> setup; // editor words, none for the initial position
  std::vector<std::string> moves; // played in force mode; the last one is taken back
  std::vector<std::pair<std::string, std::string>> after; // square, piece cell
};

class UndoSpecial : public TermTest, public ::testing::WithParamInterface<SpecialUndo> {};

TEST_P(UndoSpecial, PutsThePiecesBack) {
  const SpecialUndo &c = GetParam();
  StartAtPrompt();
  if (!c.setup.empty()) {
    Edit(s, c.setup);
    ASSERT_TRUE(term::WaitAt(s, 9, 42, "Morvane display")) << Dump();
  }
  term::TypeLine(s, "force");
  for (const std::string &mv : c.moves) term::TypeLine(s, mv);
  int n = static_cast<int>(c.moves.size());
  char side[32];
  snprintf(side, sizeof side, "%2d:   %s", n / 2 + 1, n % 2 ? "Black" : "White");
  ASSERT_TRUE(term::WaitAt(s, 13, 42, side)) << Dump();
  snprintf(side, sizeof side, "%2d:   %s", (n - 1) / 2 + 1, (n - 1) % 2 ? "Black" : "White");
  Line("undo", 13, 42, side);
  auto rows = Rows();
  for (auto &[sq, piece] : c.after) EXPECT_EQ(PieceAt(rows, sq), piece) << sq << Dump();
}

INSTANTIATE_TEST_SUITE_P(
    Moves, UndoSpecial,
    ::testing::Values(SpecialUndo{"Castling",
                                  {},
                                  {"e2e4", "e7e5", "g1f3", "b8c6", "f1c4", "g8f6", "e1g1"},
                                  {{"e1", " K "}, {"h1", " R "}, {"f1", "   "}, {"g1", "   "}}},
                      SpecialUndo{"EnPassant",
                                  {},
                                  {"e2e4", "a7a6", "e4e5", "d7d5", "e5d6"},
                                  {{"e5", " P "}, {"d5", " P "}, {"d6", "   "}}},
                      SpecialUndo{"Promotion",
                                  {"#", "Ke1", "Pa7", "c", "Kh8", "."},
                                  {"a7a8q"},
                                  {{"a7", " P "}, {"a8", "   "}}}),
    [](const auto &info) { return info.param.name; });

} // namespace

namespace {

// A take-back returns to a position with its en passant capture: d7d5 has just
// passed e5 again once h2h3 is taken back.
TEST_F(TermTest, UndoRestoresTheEnPassantCapture) {
  StartAtPrompt();
  term::TypeLine(s, "force");
  for (const char *mv : {"e2e4", "a7a6", "e4e5", "d7d5", "h2h3"}) term::TypeLine(s, mv);
  ASSERT_TRUE(term::WaitAt(s, 13, 42, " 3:   Black")) << Dump();
  Line("undo", 13, 42, " 3:   White");
  Line("e5d6", 13, 42, " 3:   Black");
  auto rows = Rows();
  EXPECT_EQ(PieceAt(rows, "d6"), " P ") << Dump();
  EXPECT_EQ(PieceAt(rows, "d5"), "   ") << Dump();
  EXPECT_EQ(PieceAt(rows, "e5"), "   ") << Dump();
}

} // namespace
