// Playing: a typed move and the computer's reply, rejected moves, the hint,
// taking moves back, the computer playing both sides, the interrupt key while
// the computer thinks.
#include <chrono>
#include <thread>

#include "fixture.h"

using term::At;

namespace {

// The computer's last move as shown on "My move is: ".
std::string MyMove(const std::vector<std::string> &rows) {
  std::string r = At(rows, 16, 42, 16);
  return r.rfind("My move is: ", 0) == 0 ? r.substr(12, 4) : "";
}

TEST_F(TermTest, TypedMoveAndTheComputersReply) {
  StartAtPrompt();
  term::TypeLine(s, "e2e4");
  ASSERT_TRUE(term::WaitAt(s, 16, 42, "My move is: ", 30)) << Dump();
  ASSERT_TRUE(term::WaitAt(s, 13, 42, " 2:   White", 10)) << Dump();
  auto rows = Rows();
  EXPECT_EQ(PieceAt(rows, "e2"), "   ");
  EXPECT_EQ(PieceAt(rows, "e4"), " P ");
  std::string reply = MyMove(rows);
  ASSERT_EQ(reply.size(), 4u) << Dump();
  EXPECT_EQ(PieceAt(rows, reply.substr(0, 2)), "   ") << reply;
  EXPECT_NE(PieceAt(rows, reply.substr(2, 2)), "   ") << reply;
  // The reply is a black piece: drawn in standout.
  Cellpos to = PieceCell(reply.substr(2, 2));
  EXPECT_TRUE(term::Screen(s)[to.row][to.col + 1].standout) << reply;
}

// The row that shows whose turn it is after n half-moves.
std::string SideRow(int n) {
  char buf[32];
  snprintf(buf, sizeof buf, "%2d:   %s", n / 2 + 1, n % 2 ? "Black" : "White");
  return buf;
}

struct Rejected {
  std::vector<std::string> moves; // played first, in force mode
  const char *word, *message;
  const char *square, *stays; // a square the rejected word leaves as it was
  const char *accepted, *to;  // a word that is taken, and where its piece lands
};

class RejectedMove : public TermTest, public ::testing::WithParamInterface<Rejected> {};

TEST_P(RejectedMove, IsReportedAndChangesNothing) {
  const Rejected &c = GetParam();
  StartAtPrompt();
  term::TypeLine(s, "force");
  for (const std::string &mv : c.moves) term::TypeLine(s, mv);
  int n = static_cast<int>(c.moves.size());
  ASSERT_TRUE(term::WaitAt(s, 13, 42, SideRow(n))) << Dump();
  Line(c.word, 5, 42, c.message);
  EXPECT_EQ(PieceAt(Rows(), c.square), c.stays) << Dump();
  EXPECT_EQ(At(Rows(), 13, 42, 11), SideRow(n));
  Line(c.accepted, 13, 42, SideRow(n + 1));
  EXPECT_NE(PieceAt(Rows(), c.to), "   ") << Dump();
}

INSTANTIATE_TEST_SUITE_P(
    Moves, RejectedMove,
    ::testing::Values(
        // Knights on b1 and f3 with d2 empty: Nd2 names two moves.
        Rejected{
            {"d2d4", "d7d5", "g1f3", "g8f6"}, "Nd2", "Ambiguous Move!", "b1", " N ", "Nbd2", "d2"},
        // Black is in check from h5 and a7a6 does nothing about it.
        Rejected{{"e2e4", "f7f6", "d1h5"}, "a7a6", "Illegal Move!!", "a7", " P ", "g7g6", "g6"}),
    [](const auto &info) { return info.param.message[0] == 'A' ? "Ambiguous" : "Illegal"; });

TEST_F(TermTest, BookInTheWorkingFolderIsRead) {
  StartAtPrompt("1", true);
  EXPECT_EQ(At(Rows(), 5, 42, 25), std::string(25, ' ')) << Dump();
  term::TypeLine(s, "e2e4");
  ASSERT_TRUE(term::WaitAt(s, 13, 42, " 2:   White", 30)) << Dump();
}

TEST_F(TermTest, PostShowsTheThinking) {
  StartAtPrompt();
  term::TypeLine(s, "post");
  term::TypeLine(s, "e2e4");
  ASSERT_TRUE(term::WaitAt(s, 13, 42, " 2:   White", 30)) << Dump();
  auto rows = Rows();
  EXPECT_EQ(At(rows, 3, 42, 7), "Depth= ");
  EXPECT_EQ(At(rows, 4, 42, 7), "Score= ");
  // The principal variation: moves of four characters in columns of six.
  EXPECT_NE(At(rows, 7, 42, 6), "      ") << Dump();
  EXPECT_EQ(At(rows, 20, 42, 7), "Nodes= ");
  EXPECT_EQ(At(rows, 21, 42, 10), "Max Tree= ");
}

TEST_F(TermTest, ColourCommandsAndGo) {
  StartAtPrompt();
  // The computer takes White, which is to move, but waits for "go".
  term::TypeLine(s, "white");
  Line("hint", 5, 42, "try ");
  EXPECT_EQ(At(Rows(), 16, 42, 12), "            ");
  Line("go", 16, 42, "My move is: ", 30);
  ASSERT_TRUE(term::WaitAt(s, 13, 42, " 1:   Black")) << Dump();
  // Now the user plays Black.
  Line("bd", 1, 42, "Human   ");
  EXPECT_EQ(At(Rows(), 22, 42, 8), "Computer");
}

TEST_F(TermTest, HintBeforeAndAfterASearch) {
  StartAtPrompt();
  Line("hint", 5, 42, "try e2e3");
  term::TypeLine(s, "d2d4");
  ASSERT_TRUE(term::WaitAt(s, 13, 42, " 2:   White", 30)) << Dump();
  Line("hint", 5, 42, "try ");
  std::string h = At(Rows(), 5, 46, 4);
  EXPECT_NE(h, "    ") << Dump();
}

TEST_F(TermTest, UndoAndRemove) {
  StartAtPrompt();
  // Right after a new game there is nothing to take back.
  term::TypeLine(s, "undo");
  term::TypeLine(s, "remove");
  term::TypeLine(s, "e2e4");
  ASSERT_TRUE(term::WaitAt(s, 13, 42, " 2:   White", 30)) << Dump();
  std::string reply = MyMove(Rows());
  ASSERT_EQ(reply.size(), 4u);
  // remove: the user's move and the reply go back, the user keeps White.
  Line("remove", 13, 42, " 1:   White");
  auto rows = Rows();
  EXPECT_EQ(PieceAt(rows, "e2"), " P ");
  EXPECT_EQ(PieceAt(rows, "e4"), "   ");
  EXPECT_NE(PieceAt(rows, reply.substr(0, 2)), "   ") << reply;
  EXPECT_EQ(At(rows, 22, 42, 8), "Human   ");
  term::TypeLine(s, "e2e4");
  ASSERT_TRUE(term::WaitAt(s, 13, 42, " 2:   White", 30)) << Dump();
  reply = MyMove(Rows());
  // undo: only the reply goes back; the user now plays Black, the computer White.
  Line("undo", 13, 42, " 1:   Black");
  rows = Rows();
  EXPECT_EQ(PieceAt(rows, "e4"), " P ");
  EXPECT_NE(PieceAt(rows, reply.substr(0, 2)), "   ") << reply;
  EXPECT_EQ(At(rows, 22, 42, 8), "Computer");
  EXPECT_EQ(At(rows, 1, 42, 8), "Human   ");
  // One move in the record: remove does nothing.
  term::TypeLine(s, "remove");
  Line("hint", 5, 42, "try");
  EXPECT_EQ(PieceAt(Rows(), "e4"), " P ");
  // The user's move for Black; the computer answers for White.
  term::TypeLine(s, "e7e5");
  ASSERT_TRUE(term::WaitAt(s, 13, 42, " 2:   Black", 30)) << Dump();
  EXPECT_EQ(PieceAt(Rows(), "e5"), " P ");
}

TEST_F(TermTest, InterruptWhileThinkingPlaysTheMoveFound) {
  // A minute per move: the interrupt key must end the search long before.
  StartAtPrompt("60");
  term::TypeLine(s, "e2e4");
  ASSERT_TRUE(term::WaitAt(s, 13, 42, " 1:   Black")) << Dump();
  auto start = std::chrono::steady_clock::now();
  term::Key(s, "C-c");
  ASSERT_TRUE(term::WaitAt(s, 16, 42, "My move is: ", 20)) << Dump();
  auto took = std::chrono::steady_clock::now() - start;
  EXPECT_LT(took, std::chrono::seconds(30));
  ASSERT_TRUE(term::WaitAt(s, 13, 42, " 2:   White")) << Dump();
  // The question is not asked: the key belonged to the search.
  EXPECT_EQ(At(Rows(), 5, 42, 7), "       ");
  std::string reply = MyMove(Rows());
  EXPECT_NE(PieceAt(Rows(), reply.substr(2, 2)), "   ") << Dump();
}

// What ends the computer's thinking on the user's time, and what is then read.
struct WhileThinking {
  const char *name;
  const char *key;  // a key pressed first, or none
  const char *word; // the word typed
  int row, col;     // where its answer shows
  const char *text;
};

class ThinkingOnTheUsersTime : public TermTest,
                               public ::testing::WithParamInterface<WhileThinking> {};

TEST_P(ThinkingOnTheUsersTime, EndsAndTheWordIsRead) {
  const WhileThinking &c = GetParam();
  // -a: the computer thinks while the user is to move, from the first move on
  // (about the hint a new game sets), for as long as the user lets it.
  StartAtPrompt("-a 1");
  ASSERT_TRUE(term::WaitAt(s, 3, 42, "Depth= ")) << "not thinking" << Dump();
  std::this_thread::sleep_for(std::chrono::seconds(1));
  if (c.key) term::Key(s, c.key);
  Line(c.word, c.row, c.col, c.text, 15);
  // The hinted move tried while thinking has been taken back.
  EXPECT_EQ(PieceAt(Rows(), c.word == std::string("e2e3") ? "e3" : "e2"), " P ") << Dump();
}

INSTANTIATE_TEST_SUITE_P(
    Ends, ThinkingOnTheUsersTime,
    ::testing::Values(
        // Typing ends the thinking; a command is carried out at once.
        WhileThinking{"Command", nullptr, "hint", 5, 42, "try e2e3"},
        // The expected reply goes on with the search; any other move starts one.
        WhileThinking{"ExpectedMove", nullptr, "e2e3", 16, 42, "My move is: "},
        WhileThinking{"OtherMove", nullptr, "d2d4", 16, 42, "My move is: "},
        // The interrupt key ends it too; the word typed after it is read.
        WhileThinking{"InterruptKey", "C-c", "hint", 5, 42, "try e2e3"}),
    [](const auto &info) { return info.param.name; });

TEST_F(TermTest, InterruptStopsBothSides) {
  StartAtPrompt();
  term::TypeLine(s, "both");
  ASSERT_TRUE(term::WaitAt(s, 16, 42, "My move is: ", 30)) << Dump();
  term::Key(s, "C-c");
  // The move under way is finished; then the user has the prompt again, where
  // a word is answered at once (in both-sides play it would wait for the end).
  Line("hint", 5, 42, "try ", 20);
  std::string side = At(Rows(), 13, 42, 11);
  std::this_thread::sleep_for(std::chrono::seconds(3));
  EXPECT_EQ(At(Rows(), 13, 42, 11), side) << "the computer went on playing" << Dump();
}

TEST_F(TermTest, BothPlaysAGameToItsEnd) {
  StartAtPrompt();
  // A queen against a lone king in the middle: some moves, then mate.
  term::TypeLine(s, "edit");
  for (const char *w : {"#", "Ke1", "Qd1", "c", "Kc5", "."}) term::TypeLine(s, w);
  ASSERT_TRUE(term::WaitAt(s, 9, 42, "Morvane display")) << Dump();
  term::TypeLine(s, "both");
  ASSERT_TRUE(term::WaitAt(s, 23, 42, "Computer mates!", 240)) << Dump();
  EXPECT_NE(At(Rows(), 13, 42, 3), " 1:") << "no moves were played" << Dump();
  // The game is over: the computer no longer moves, the prompt waits.
  ASSERT_TRUE(term::WaitAt(s, 18, 42, "Your move is? ")) << Dump();
}

} // namespace
