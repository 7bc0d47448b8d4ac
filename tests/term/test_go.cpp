// "go" gives the computer the side on move: at the first prompt that is White, and
// after moves entered in force mode it is the side whose turn the moves left.
#include "fixture.h"

using term::At;

namespace {

struct GoCase {
  const char *name;
  std::vector<std::string> before; // typed before "go"
  const char *side_row;            // whose turn it is after the computer's move
  bool white;                      // the computer moved a white piece
};

class GoPlaysTheSideOnMove : public TermTest, public ::testing::WithParamInterface<GoCase> {};

TEST_P(GoPlaysTheSideOnMove, MovesThatSide) {
  const GoCase &c = GetParam();
  StartAtPrompt();
  for (const std::string &w : c.before) term::TypeLine(s, w);
  term::TypeLine(s, "go");
  ASSERT_TRUE(term::WaitAt(s, 16, 42, "My move is: ", 30)) << Dump();
  ASSERT_TRUE(term::WaitAt(s, 13, 42, c.side_row, 10)) << Dump();
  std::string mv = At(Rows(), 16, 54, 4);
  ASSERT_EQ(PieceAt(Rows(), mv.substr(0, 2)), "   ") << mv << Dump();
  // Black's pieces are drawn in standout.
  Cellpos to = PieceCell(mv.substr(2, 2));
  EXPECT_EQ(term::Screen(s)[to.row][to.col + 1].standout, !c.white) << mv << Dump();
}

INSTANTIATE_TEST_SUITE_P(Go, GoPlaysTheSideOnMove,
                         ::testing::Values(GoCase{"AtTheStart", {}, " 1:   Black", true},
                                           // Force mode is switched off again before "go".
                                           GoCase{"AfterForceWhiteToMove",
                                                  {"force", "e2e4", "e7e5", "force"},
                                                  " 2:   Black",
                                                  true},
                                           GoCase{"AfterForceBlackToMove",
                                                  {"force", "e2e4", "e7e5", "g1f3", "force"},
                                                  " 3:   White",
                                                  false}),
                         [](const auto &info) { return std::string(info.param.name); });

} // namespace
