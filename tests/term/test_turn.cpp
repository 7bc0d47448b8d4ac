// Whose turn it is and what the screen says about it: moves typed for the wrong
// side, typos of moves, the names and clocks beside the board, a clock that has
// run out, the depth setting, a loaded game's en passant chance, the fifty-move
// draw, and prompts and questions that must leave the screen as they found it.
#include <chrono>
#include <cstring>
#include <fstream>
#include <thread>

#include "fixture.h"

using term::At;

namespace {

// The save file of a game from the initial position: its first line (players
// and the fifty-move count), its two clock lines, its moves.
std::string SaveFile(const std::string &players, const std::string &clocks,
                     const std::vector<std::string> &moves = {}) {
  std::string file = players + "\nCastled White false Black false\n" + clocks + "\n" +
                     "8 RNBQKBNR 0 0 0 0 0 0 0 0\n7 PPPPPPPP 0 0 0 0 0 0 0 0\n";
  for (int r = 6; r >= 3; r--) file += std::to_string(r) + " ........ 0 0 0 0 0 0 0 0\n";
  file += "2 pppppppp 0 0 0 0 0 0 0 0\n1 rnbqkbnr 0 0 0 0 0 0 0 0\n  abcdefgh\n\n"
          "move  score depth  nodes  time flags capture color\n";
  for (const std::string &m : moves) file += m + "     0     0       0     0     0\n";
  return file;
}

struct TurnCase {
  const char *name;
  std::vector<std::pair<std::string, std::string>> steps; // word, row 13 after it
  const char *word;
  const char *message;  // on row 5; empty: the move is played
  const char *side_row; // row 13 afterwards
};

class TypedMoveForASide : public TermTest, public ::testing::WithParamInterface<TurnCase> {};

TEST_P(TypedMoveForASide, IsTakenOnlyOnItsTurn) {
  const TurnCase &c = GetParam();
  StartAtPrompt();
  for (auto &[word, side] : c.steps) Line(word, 13, 42, side, 30);
  std::vector<std::string> before = Rows();
  if (c.message[0]) {
    Line(c.word, 5, 42, c.message);
    for (int r = 0; r < 24; r++) EXPECT_EQ(At(Rows(), r, 0, 40), At(before, r, 0, 40)) << r;
  } else {
    term::TypeLine(s, c.word);
  }
  ASSERT_TRUE(term::WaitAt(s, 13, 42, c.side_row)) << Dump();
}

INSTANTIATE_TEST_SUITE_P(Turns, TypedMoveForASide,
                         ::testing::Values(
                             // The computer plays White, which is on move: it waits for "go".
                             TurnCase{"ComputersSideOnMove",
                                      {{"white", " 1:   White"}},
                                      "e2e4",
                                      "Not your move!",
                                      " 1:   White"},
                             // 1. (computer) 1... e5 2. (computer), then the computer takes Black,
                             // which is on move: White's knight may not move again.
                             TurnCase{"AfterBlack",
                                      {{"white", " 1:   White"},
                                       {"go", " 1:   Black"},
                                       {"e7e5", " 2:   Black"},
                                       {"black", " 2:   Black"}},
                                      "Nf3",
                                      "Not your move!",
                                      " 2:   Black"},
                             // In force mode the user enters the move of the side on move.
                             TurnCase{"ForceMode",
                                      {{"white", " 1:   White"}, {"force", " 1:   White"}},
                                      "e2e4",
                                      "",
                                      " 1:   Black"}),
                         [](const auto &info) { return info.param.name; });

// Words written as moves that are none here are refused in so many words; other
// unknown words stay silent.
struct TypoCase {
  const char *name;
  std::vector<std::string> setup; // editor words, none for the initial position
  const char *word;
  bool reported;
};

class MoveTypo : public TermTest, public ::testing::WithParamInterface<TypoCase> {};

TEST_P(MoveTypo, IsReportedWhenItLooksLikeAMove) {
  const TypoCase &c = GetParam();
  StartAtPrompt();
  if (!c.setup.empty()) {
    term::TypeLine(s, "edit");
    for (const std::string &w : c.setup) term::TypeLine(s, w);
    ASSERT_TRUE(term::WaitAt(s, 9, 42, "Morvane display")) << Dump();
  }
  Line("hint", 5, 42, "try ");
  std::vector<std::string> before = Rows();
  term::TypeLine(s, c.word);
  // "stars" changes the board, not the message line: once the black king shows
  // it, the word before it has been dealt with.
  Line("stars", PieceCell("e8").row, PieceCell("e8").col, "*K*");
  EXPECT_EQ(At(Rows(), 5, 42, 16), c.reported ? "Illegal Move!!  " : At(before, 5, 42, 16))
      << Dump();
  EXPECT_EQ(At(Rows(), 13, 42, 11), " 1:   White") << "a move was played" << Dump();
}

INSTANTIATE_TEST_SUITE_P(
    Words, MoveTypo,
    ::testing::Values(
        TypoCase{"Capitals", {}, "E2E4", true}, TypoCase{"Dash", {}, "e2-e4", true},
        TypoCase{"PieceAndSquares", {}, "Ng1f3", true},
        TypoCase{"CaptureOfNothing", {}, "Nxd4", true},
        TypoCase{"PawnCaptureOfNothing", {}, "exd5", true},
        TypoCase{"CastlingWithZeros", {}, "0-0", true},
        // The black rook on f8 guards f1, which the king would cross.
        TypoCase{"CastlingThroughCheck", {"#", "Ke1", "Rh1", "c", "Ke8", "Rf8", "."}, "o-o", true},
        TypoCase{"NoMove", {}, "xyzzy", false}),
    [](const auto &info) { return info.param.name; });

// Rows 1 and 22 name who plays each colour beside its clock, and row 13 tells
// whose move it is, after every command that changes them.
struct RolesCase {
  const char *name;
  std::vector<std::string> words;
  const char *top, *bottom, *side_row; // rows 1, 22 and 13
};

class ScreenFollowsRoles : public TermTest, public ::testing::WithParamInterface<RolesCase> {};

TEST_P(ScreenFollowsRoles, NamesClocksAndSideToMove) {
  const RolesCase &c = GetParam();
  StartAtPrompt();
  for (const std::string &w : c.words) term::TypeLine(s, w);
  ASSERT_TRUE(term::WaitAt(s, 13, 42, c.side_row, 30)) << Dump();
  ASSERT_TRUE(term::WaitAt(s, 1, 42, c.top)) << Dump();
  ASSERT_TRUE(term::WaitAt(s, 22, 42, c.bottom)) << Dump();
  // Both clocks stand beside the names.
  EXPECT_NE(At(Rows(), 1, 59, 3).find(':'), std::string::npos) << Dump();
  EXPECT_NE(At(Rows(), 22, 59, 3).find(':'), std::string::npos) << Dump();
}

INSTANTIATE_TEST_SUITE_P(
    Commands, ScreenFollowsRoles,
    ::testing::Values(
        RolesCase{"White", {"white"}, "Human   ", "Computer", " 1:   White"},
        RolesCase{"WhiteThenBlack", {"white", "black"}, "Computer", "Human   ", " 1:   White"},
        // The user enters the moves of both sides.
        RolesCase{"Force", {"force"}, "Human   ", "Human   ", " 1:   White"},
        RolesCase{"Switch", {"switch"}, "Human   ", "Computer", " 1:   Black"},
        // Commands that clear the screen bring the whole column back.
        RolesCase{"Reverse", {"reverse"}, "Human   ", "Computer", " 1:   White"},
        RolesCase{"Bd", {"e2e4", "bd"}, "Computer", "Human   ", " 2:   White"},
        RolesCase{"New", {"e2e4", "new"}, "Computer", "Human   ", " 1:   White"},
        RolesCase{"Level", {"level", "3"}, "Computer", "Human   ", " 1:   White"},
        // The user mates: the computer's side is the one on move, with no move.
        RolesCase{"UserMates",
                  {"edit", "#", "Ke1", "Qg5", "Ra7", "c", "Kh8", ".", "g5g7"},
                  "Computer",
                  "Human   ",
                  " 1:   Black"}),
    [](const auto &info) { return info.param.name; });

// A clock that has run out: the computer still searches more than one ply, also
// when the user has sat at the prompt before handing it the move.
struct SpentCase {
  const char *name;
  int wait;         // seconds at the prompt first
  const char *word; // what hands the computer the move
};

class SpentClock : public TermTest, public ::testing::WithParamInterface<SpentCase> {};

TEST_P(SpentClock, StillGivesARealThink) {
  const SpentCase &c = GetParam();
  StartAtPrompt("60 1");
  std::ofstream(s.home + "/spent")
      << SaveFile("Black computer White Human 1", "TimeControl 1 Operator Time 0\n"
                                                  "White Clock -20 Moves 50\n"
                                                  "Black Clock -20 Moves 50\n");
  Line("get", 5, 42, "File name: ");
  term::TypeLine(s, "spent");
  Line("post", 13, 42, " 1:   White");
  std::this_thread::sleep_for(std::chrono::seconds(c.wait));
  Line(c.word, 16, 42, "My move is: ", 30);
  std::string depth = At(Rows(), 3, 42, 10);
  ASSERT_EQ(depth.rfind("Depth= ", 0), 0u) << Dump();
  EXPECT_GE(atoi(depth.c_str() + 7), 3) << Dump();
}

INSTANTIATE_TEST_SUITE_P(Clocks, SpentClock,
                         ::testing::Values(SpentCase{"AfterTheUsersMove", 0, "e2e4"},
                                           // The computer takes over White, whose
                                           // clock has run out, after a wait.
                                           SpentCase{"AfterAWaitAndSwitch", 3, "switch"}),
                         [](const auto &info) { return std::string(info.param.name); });

// A search of no ply would play nothing: depth 0 and below are read as 1.
class DepthBelowOne : public TermTest, public ::testing::WithParamInterface<const char *> {};

TEST_P(DepthBelowOne, IsReadAsOne) {
  StartAtPrompt();
  Line("depth", 5, 42, "depth= ");
  term::TypeLine(s, GetParam());
  Line("e2e4", 13, 42, " 2:   White", 30);
  EXPECT_NE(At(Rows(), 16, 54, 4), "    ") << "no move" << Dump();
  EXPECT_EQ(At(Rows(), 23, 42, 11), "           ") << Dump();
  Line("help", 0, 0, "CHESS command summary");
  EXPECT_EQ(At(Rows(), 20, 39, 9), "Depth: 1 ") << Dump();
}

INSTANTIATE_TEST_SUITE_P(Settings, DepthBelowOne, ::testing::Values("0", "-5"),
                         [](const auto &info) {
                           return std::string(info.param[0] == '-' ? "Negative" : "Zero");
                         });

// Saved right after Black's double step, the game loads with the capture en
// passant still open.
TEST_F(TermTest, GetKeepsTheEnPassantChance) {
  StartAtPrompt();
  term::TypeLine(s, "force");
  for (const char *mv : {"e2e4", "a7a6", "e4e5", "d7d5"}) term::TypeLine(s, mv);
  ASSERT_TRUE(term::WaitAt(s, 13, 42, " 3:   White")) << Dump();
  Line("save", 5, 42, "File name: ");
  Line("ep", 5, 42, "Game saved on file: ");
  term::TypeLine(s, "new");
  ASSERT_TRUE(term::WaitAt(s, PieceCell("e2").row, PieceCell("e2").col, " P ")) << Dump();
  Line("get", 5, 42, "File name: ");
  term::TypeLine(s, "ep");
  ASSERT_TRUE(term::WaitAt(s, 13, 42, " 3:   White")) << Dump();
  term::TypeLine(s, "force");
  Line("e5d6", 13, 42, " 3:   Black");
  EXPECT_EQ(PieceAt(Rows(), "d6"), " P ") << Dump();
  EXPECT_EQ(PieceAt(Rows(), "d5"), "   ") << Dump();
}

// Ninety-nine half-moves without a capture or a pawn move: the computer's next
// one ends the fifty moves, and row 23 says why the game is drawn.
TEST_F(TermTest, FiftyMoveDrawSaysWhy) {
  StartAtPrompt();
  const char *shuffle[4] = {"g1f3", "g8f6", "f3g1", "f6g8"};
  std::vector<std::string> moves;
  for (int i = 0; i < 99; i++) moves.push_back(shuffle[i % 4]);
  std::ofstream(s.home + "/fifty") << SaveFile("Black computer White Human 0",
                                               "TimeControl 0 Operator Time 0\n"
                                               "White Clock 0 Moves 0\n"
                                               "Black Clock 0 Moves 0\n",
                                               moves);
  Line("get", 5, 42, "File name: ");
  term::TypeLine(s, "fifty");
  ASSERT_TRUE(term::WaitAt(s, 13, 42, "50:   Black")) << Dump();
  Line("go", 23, 42, "Drawn game! 50 moves", 30);
}

// Setting prompts leave the message line empty once answered.
struct PromptCase {
  const char *command, *prompt, *answer;
};

class SettingPrompt : public TermTest, public ::testing::WithParamInterface<PromptCase> {};

TEST_P(SettingPrompt, ClearsItsLine) {
  const PromptCase &c = GetParam();
  StartAtPrompt();
  Line(c.command, 5, 42, c.prompt);
  Line(c.answer, 5, 42, std::string(strlen(c.prompt) + 4, ' '));
}

INSTANTIATE_TEST_SUITE_P(Prompts, SettingPrompt,
                         ::testing::Values(PromptCase{"depth", "depth= ", "7"},
                                           PromptCase{"Awindow", "Awindow= ", "50"},
                                           PromptCase{"contempt", "contempt= ", "x"},
                                           PromptCase{"analysis", "game file= ", "g1"},
                                           PromptCase{"debug", "Enter piece: ", "wq"}),
                         [](const auto &info) { return std::string(info.param.command); });

// The interrupt key at the level menu: the question covers part of the menu's
// third line, which is back once the answer is "no".
TEST_F(TermTest, AbortQuestionPutsBackWhatItCovered) {
  Start({""});
  ASSERT_TRUE(term::WaitAt(s, 16, 19, "Enter Level: ")) << Dump();
  term::Key(s, "C-c");
  ASSERT_TRUE(term::WaitAt(s, 5, 42, "Abort? ")) << Dump();
  Line("no", 5, 19, " 3.   60 moves in  30 minutes");
  EXPECT_EQ(At(Rows(), 5, 48, 10), std::string(10, ' ')) << Dump();
  Line("2", 18, 42, "Your move is? ");
}

} // namespace
