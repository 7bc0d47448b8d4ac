// Leaving the program, the interrupt key at a prompt, game files under HOME,
// and input that must not hurt: long lines, format characters, bad answers.
#include <sys/stat.h>

#include <cstring>
#include <fstream>

#include "fixture.h"

using term::At;

namespace {

bool Exists(const std::string &path) {
  struct stat st;
  return stat(path.c_str(), &st) == 0;
}

struct StateText {
  int row, col;
  const char *text;
};

void CheckState(term::Session &s, const std::vector<StateText> &cases) {
  auto rows = term::Text(s);
  for (const StateText &c : cases)
    EXPECT_EQ(At(rows, c.row, c.col, strlen(c.text)), c.text) << c.row << "," << c.col;
}

class Leaving : public TermTest, public ::testing::WithParamInterface<const char *> {};

TEST_P(Leaving, EndsAndWritesTheList) {
  StartAtPrompt();
  term::TypeLine(s, "e2e4");
  ASSERT_TRUE(term::WaitAt(s, 13, 42, " 2:   White", 30)) << Dump();
  term::TypeLine(s, GetParam());
  ASSERT_TRUE(term::WaitDead(s)) << Dump();
  std::string list = term::ReadFile(s.home + "/chess.lst");
  EXPECT_EQ(list.rfind("morvane\n", 0), 0u) << list;
  EXPECT_NE(list.find("e2e4"), std::string::npos) << list;
}

INSTANTIATE_TEST_SUITE_P(Words, Leaving, ::testing::Values("quit", "exit"),
                         [](const auto &info) { return std::string(info.param); });

TEST_F(TermTest, InputThatEndsEndsTheProgram) {
  // Keys from a file that is empty: the prompt cannot be answered any more.
  Start({"1 < /dev/null"});
  ASSERT_TRUE(term::WaitDead(s)) << Dump();
  EXPECT_EQ(term::ReadFile(s.home + "/chess.lst").rfind("morvane\n", 0), 0u);
}

TEST_F(TermTest, InterruptAtThePromptAsksToAbort) {
  StartAtPrompt();
  // Anything but the exact word goes on.
  for (const char *answer : {"no", "YES", "ye", "yess", ""}) {
    SCOPED_TRACE(answer);
    term::Key(s, "C-c");
    ASSERT_TRUE(term::WaitAt(s, 5, 42, "Abort? ")) << Dump();
    term::TypeLine(s, answer);
    Line("hint", 5, 42, "try e2e3");
  }
  term::Key(s, "C-c");
  ASSERT_TRUE(term::WaitAt(s, 5, 42, "Abort? ")) << Dump();
  term::TypeLine(s, "yes");
  ASSERT_TRUE(term::WaitDead(s)) << Dump();
  EXPECT_TRUE(Exists(s.home + "/chess.lst"));
}

TEST_F(TermTest, InterruptInASettingPromptAsksAtOnce) {
  StartAtPrompt();
  Line("depth", 5, 42, "depth= ");
  term::Type(s, "12");
  term::Key(s, "C-c");
  ASSERT_TRUE(term::WaitAt(s, 5, 42, "Abort? ")) << Dump();
  // After "no" the setting is asked for again.
  Line("no", 5, 42, "depth= ");
  term::TypeLine(s, "7");
  Line("help", 0, 0, "CHESS command summary");
  EXPECT_EQ(At(Rows(), 20, 39, 9), "Depth: 7 ") << Dump();
}

TEST_F(TermTest, SaveGetAndListUnderHome) {
  StartAtPrompt();
  term::TypeLine(s, "force");
  for (const char *mv : {"e2e4", "e7e5", "g1f3"}) term::TypeLine(s, mv);
  ASSERT_TRUE(term::WaitAt(s, 13, 42, " 2:   Black")) << Dump();
  Line("save", 5, 42, "File name: ");
  Line("game1", 5, 42, "Game saved on file: ");
  // The path is cut at the screen's edge, not run on over the board.
  EXPECT_EQ(At(Rows(), 6, 0, 41), "6" + std::string(39, ' ') + "|") << Dump();
  std::string saved = term::ReadFile(s.home + "/game1");
  ASSERT_NE(saved, "") << Dump();
  EXPECT_NE(saved.find("g1f3"), std::string::npos) << saved;
  // A new game, then the saved one back: the knight is on f3 again.
  term::TypeLine(s, "new");
  ASSERT_TRUE(term::WaitAt(s, PieceCell("g1").row, PieceCell("g1").col, " N ")) << Dump();
  EXPECT_EQ(PieceAt(Rows(), "f3"), "   ");
  Line("get", 5, 42, "File name: ");
  term::TypeLine(s, "game1");
  ASSERT_TRUE(term::WaitAt(s, PieceCell("f3").row, PieceCell("f3").col, " N ")) << Dump();
  EXPECT_EQ(PieceAt(Rows(), "g1"), "   ");
  EXPECT_EQ(PieceAt(Rows(), "e5"), " P ");
  LineRow("list", 5, "chess.lst");
  std::string list = term::ReadFile(s.home + "/chess.lst");
  EXPECT_NE(list.find("g1f3"), std::string::npos) << list;
  // A file that is not there changes nothing.
  Line("get", 5, 42, "File name: ");
  LineRow("nosuchgame", 5, "Load failed");
  EXPECT_EQ(PieceAt(Rows(), "f3"), " N ");
}

// A loaded file whose last move is a king going two squares without the castling
// colour: taking it back would castle for the empty colour, so the move stays.
TEST_F(TermTest, UndoLeavesAFileMoveThatDoesNotFitItsBoard) {
  StartAtPrompt();
  const std::string head = "Black computer White Human 0\n"
                           "Castled White false Black false\n"
                           "TimeControl 0 Operator Time 0\n"
                           "White Clock 0 Moves 0\n"
                           "Black Clock 0 Moves 0\n"
                           "\n"
                           "8 ....K... 0 0 0 0 0 0 0 0\n";
  std::string ranks;
  for (int r = 7; r >= 2; r--) ranks += std::to_string(r) + " ........ 0 0 0 0 0 0 0 0\n";
  const std::string board = "1 .....rk. 0 0 0 0 0 1 1 0\n";
  const std::string tail = "  abcdefgh\n"
                           "\n"
                           "move  score depth  nodes  time flags capture color\n";
  const std::string move = "e1g1     0     1       0     1     0            \n";
  const std::string file_move = "e1g1     0     1       0     1     0\n";
  std::ofstream(s.home + "/odd") << head + ranks + board + tail + file_move;
  Line("get", 5, 42, "File name: ");
  term::TypeLine(s, "odd");
  ASSERT_TRUE(term::WaitAt(s, PieceCell("g1").row, PieceCell("g1").col, " K ")) << Dump();
  term::TypeLine(s, "undo");
  Line("save", 5, 42, "File name: ");
  Line("after", 5, 42, "Game saved on file: ");
  EXPECT_EQ(term::ReadFile(s.home + "/after"), head + ranks + board + tail + move);
  EXPECT_EQ(PieceAt(Rows(), "g1"), " K ") << Dump();
  EXPECT_EQ(PieceAt(Rows(), "e1"), "   ") << Dump();
}

// A loaded game one half-move short of the length at which the computer stops
// playing: its next move ends the game, and row 23 says so.
TEST_F(TermTest, MoveLimitEndsTheGameWithAMessage) {
  StartAtPrompt();
  std::string file = "Black Human White computer 190\n"
                     "Castled White false Black false\n"
                     "TimeControl 0 Operator Time 0\n"
                     "White Clock 0 Moves 0\n"
                     "Black Clock 0 Moves 0\n"
                     "\n"
                     "8 RNBQKBNR 0 0 0 0 0 0 0 0\n"
                     "7 PPPPPPPP 0 0 0 0 0 0 0 0\n";
  for (int r = 6; r >= 3; r--) file += std::to_string(r) + " ........ 0 0 0 0 0 0 0 0\n";
  file += "2 pppppppp 0 0 0 0 0 0 0 0\n"
          "1 rnbqkbnr 0 0 0 0 0 0 0 0\n"
          "  abcdefgh\n"
          "\n"
          "move  score depth  nodes  time flags capture color\n";
  // The moves only fill the record; the board above is what is played on.
  const char *shuffle[4] = {"g1f3", "g8f6", "f3g1", "f6g8"};
  for (int i = 0; i < 190; i++)
    file += std::string(shuffle[i % 4]) + "     0     0       0     0     0\n";
  std::ofstream(s.home + "/long") << file;
  Line("get", 5, 42, "File name: ");
  term::TypeLine(s, "long");
  ASSERT_TRUE(term::WaitAt(s, 22, 42, "Computer")) << Dump();
  Line("go", 23, 42, "Game over! Move limit reached", 30);
  EXPECT_EQ(At(Rows(), 13, 42, 11), "96:   Black") << Dump();
}

TEST_F(TermTest, TypedTextIsNeverAFormat) {
  StartAtPrompt();
  // A file name full of conversions is shown and used as it is.
  Line("save", 5, 42, "File name: ");
  Line("%s%n%x%d", 5, 42, "Game saved on file: " + s.home.substr(0, 10));
  EXPECT_TRUE(Exists(s.home + "/%s%n%x%d"));
  // At the move prompt it is a word that names nothing.
  term::TypeLine(s, "%n%n%n%s");
  Line("hint", 5, 42, "try e2e3");
}

TEST_F(TermTest, OverlongLinesAreCut) {
  StartAtPrompt();
  // Far more than any buffer holds, at the move prompt and in a setting prompt.
  term::TypeLine(s, std::string(300, 'x'));
  Line("hint", 5, 42, "try e2e3");
  Line("analysis", 5, 42, "game file= ");
  term::TypeLine(s, std::string(400, 'y'));
  Line("hint", 5, 42, "try e2e3");
  // The prompt line was not written past the screen's edge.
  EXPECT_EQ(At(Rows(), 19, 0, 5), "  P  ") << Dump();
  // The erase key takes back what it was typed over.
  term::Type(s, "e2e5");
  term::Key(s, "BSpace");
  Line("4", PieceCell("e4").row, PieceCell("e4").col, " P ");
  EXPECT_EQ(PieceAt(Rows(), "e2"), "   ");
}

TEST_F(TermTest, DebugAnswers) {
  StartAtPrompt();
  std::vector<std::string> before = Rows();
  // A first letter that names no colour: refused, the board untouched.
  Line("debug", 5, 42, "Enter piece: ");
  LineRow("xq", 5, "w or b");
  auto after = Rows();
  for (int r = 0; r < 24; r++) EXPECT_EQ(At(after, r, 0, 40), At(before, r, 0, 40)) << r;
  // A black king: a value on the top row of every square.
  Line("debug", 5, 42, "Enter piece: ");
  term::TypeLine(s, "bk");
  ASSERT_TRUE(term::WaitRow(s, 4, "Score= ")) << Dump();
  auto rows = Rows();
  int numbers = 0;
  for (int sq = 0; sq < 64; sq++) {
    std::string cell = At(rows, 3 * (7 - sq / 8), 5 * (sq % 8) + 1, 3);
    numbers += cell.find_first_of("0123456789") != std::string::npos;
  }
  EXPECT_EQ(numbers, 64) << Dump();
}

// Settings changed at the prompt, read back from the state block of help.
TEST_F(TermTest, SettingsShowInHelp) {
  StartAtPrompt();
  Line("depth", 5, 42, "depth= ");
  term::TypeLine(s, "7");
  // An answer that is no number leaves the depth as it was.
  Line("depth", 5, 42, "depth= ");
  term::TypeLine(s, "deep");
  for (const char *word : {"random", "random", "hash", "easy", "white", "Help", "help me"})
    term::TypeLine(s, word);
  ASSERT_TRUE(term::WaitAt(s, 0, 0, "CHESS command summary")) << Dump();
  CheckState(s, {{20, 9, "Computer: White"},
                 {20, 39, "Depth: 7 "},
                 {21, 9, "Opponent: Black"},
                 {21, 39, "Random: ON "},
                 {22, 39, "Transposition table: OFF"},
                 {23, 9, "Easy mode: OFF"}});
  term::Key(s, "Enter");
  ASSERT_TRUE(term::WaitAt(s, 9, 42, "Morvane display (Nov 89)")) << Dump();
}

// The speed test counts the moves one call puts in the list, ten thousand
// times: a white queen on d4 with two black pawns to take has 21 moves, two of
// them captures, and the king on e1 five more. Both figures stay on the screen.
TEST_F(TermTest, SpeedTestCountsTheGeneratedMoves) {
  StartAtPrompt();
  Line("edit", 6, 42, "Enter piece & location: ");
  for (const char *word : {"#", "Ke1", "Qd4", "c", "Ke8", "Pd5", "Pe5", "."})
    term::TypeLine(s, word);
  ASSERT_TRUE(term::WaitAt(s, 9, 42, "Morvane display (Nov 89)")) << Dump();
  Line("test", 5, 42, "MoveList row 20, CaptureList row 21", 60);
  EXPECT_EQ(At(Rows(), 20, 42, 28), "Nodes=   260000, Nodes/Sec= ") << Dump();
  EXPECT_EQ(At(Rows(), 21, 42, 28), "Nodes=    20000, Nodes/Sec= ") << Dump();
}

} // namespace
