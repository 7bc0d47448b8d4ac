// Writing games out: the save file and the move list, their exact text, their
// messages in both programs and their failures.
#include <unistd.h>

#include "test_gamefile.h"
#include "variant.h"

namespace gamefile_test {
namespace {

using Messages = std::vector<std::string>;

TEST_F(GameFileTest, NewGameSavesSeventeenLines) {
  Save("new.game");
  EXPECT_EQ(ReadAll(Path("new.game")), Join(kNewGameSave));
}

TEST_F(GameFileTest, SaveReportsAsEachProgramDoes) {
  struct Case {
    const ProgramVariant *v;
    Messages tail;
  };
  const std::string p = Path("chess.000");
  // The messages are compared whole, so each round depends on StartTestGame leaving the message
  // list empty. The protocol program's empty tail means that a successful save there adds nothing
  // after "Saving".
  for (const Case &c :
       {Case{&TerminalVariant, {"Game saved on file: " + p}}, Case{&ProtocolVariant, {}}}) {
    StartTestGame(c.v);
    // Called directly because the Save helper would queue a word and so bypass the default name.
    SaveGame(); // no word typed: the default name
    Messages want = {"File name: ", "Saving " + p};
    want.insert(want.end(), c.tail.begin(), c.tail.end());
    EXPECT_EQ(testfe::messages, want) << LookOf(c.v)->name;
    EXPECT_TRUE(std::filesystem::exists(p));
  }
}

// Line 1 names the players by colour and carries Game50; loading it into a game
// with the other roles gives the saved roles back.
TEST_F(GameFileTest, PlayersLineRoundTrips) {
  struct Case {
    int16_t computer, game50;
    const char *line;
  };
  for (const Case &c : {Case{black, 1, "Black computer White Human 1"},
                        Case{white, 23, "Black Human White computer 23"}}) {
    computer = c.computer;
    opponent = otherside[c.computer];
    Game50 = c.game50;
    Save("roles");
    EXPECT_EQ(Lines(ReadAll(Path("roles")))[0], c.line);
    computer = otherside[c.computer];
    opponent = c.computer;
    Game50 = 99;
    Load("roles");
    EXPECT_EQ(computer, c.computer) << c.line;
    EXPECT_EQ(opponent, otherside[c.computer]) << c.line;
    EXPECT_EQ(Game50, c.game50) << c.line;
  }
}

TEST_F(GameFileTest, StateLinesCarryCastlingAndClocks) {
  castld[black] = 1;
  TCflag = 1;
  OperatorTime = 2;
  // The initializer gives the move counts first and then the clocks, White before Black in each
  // pair. The file prints the clock first, so White's 38 and 1790 become "Clock 1790 Moves 38".
  TimeControl = {{38, 40}, {1790, 1800}};
  Save("state");
  auto lines = Lines(ReadAll(Path("state")));
  ASSERT_GE(lines.size(), 5u);
  EXPECT_EQ(lines[1], "Castled White false Black true");
  EXPECT_EQ(lines[2], "TimeControl 1 Operator Time 2");
  EXPECT_EQ(lines[3], "White Clock 1790 Moves 38");
  EXPECT_EQ(lines[4], "Black Clock 1800 Moves 40");
}

// Initializers follow the field order of GameRecord, where time is fourth and nodes last, while
// the file prints nodes before time: 4 and 1234 in the plain move come out as "1234     4". Flags
// are written as a decimal number. The colour column names the captured piece's side for a capture
// but the castling side for castling. Blank columns are padded, so the trailing spaces count.
TEST_F(GameFileTest, MoveLines) {
  struct Case {
    const char *what;
    GameRecord g;
    const char *line;
  };
  const Case cases[] = {
      {"plain",
       {Mv("e2e4"), 15, 3, 4, no_piece, neutral, 0, 1234},
       "e2e4    15     3    1234     4     0            "},
      {"capture",
       {Mv("e4d5"), -20, 5, 11, pawn, black, capture, 56789},
       "e4d5   -20     5   56789    11   512   P   Black"},
      {"promotion",
       {Mv("e7e8"), 900, 2, 0, no_piece, neutral, promote | queen, 10},
       "e7e8q   900     2      10     0    13            "},
      {"castling",
       {Mv("e1g1"), 0, 1, 1, no_piece, white, castling, 0},
       "e1g1     0     1       0     1    16       White"},
      {"en passant",
       {Mv("e5d6"), 8, 4, 2, no_piece, neutral, capture | enpassant, 321},
       "e5d6     8     4     321     2   544            "},
  };
  GameCnt = 0;
  // GameCnt is the index of the last record and the first move sits at 1, hence the increment
  // before the store. The board is never moved, so these lines come from the records alone.
  for (const Case &c : cases) GameList[++GameCnt] = c.g;
  Save("moves");
  auto lines = Lines(ReadAll(Path("moves")));
  // Stops the test before the loop could index past the end; the moves follow the 17 lines a new
  // game has.
  ASSERT_EQ(lines.size(), 17u + std::size(cases));
  for (size_t i = 0; i < std::size(cases); i++)
    EXPECT_EQ(lines[17 + i], cases[i].line) << cases[i].what;
}

TEST_F(GameFileTest, SaveFailures) {
  struct Case {
    const char *what;
    const char *home; // null: HOME unset
    std::string word;
    Messages want;
  };
  // Has to outlive the cases, which keep only a pointer to its characters.
  const std::string missing = dir + "/no/such/dir";
  std::vector<Case> cases = {
      {"directory missing",
       missing.c_str(),
       "g",
       {"File name: ", "Saving " + missing + "/g", "Not saved"}},
      {"HOME unset",
       nullptr,
       "no-such-dir-for-tests/g",
       {"File name: ", "Saving /no-such-dir-for-tests/g", "Not saved"}},
      // One character past the path buffer: refused, not cut into a shorter name.
      {"path too long",
       dir.c_str(),
       std::string(256 - dir.size() - 1, 'x'),
       {"File name: ", "Not saved"}},
  };
  // This device opens normally but fails each write with "no space", so the error shows up only
  // after "Saving" has been reported. Not every system has it.
  if (access("/dev/full", W_OK) == 0)
    cases.push_back(
        {"disk full", "/dev", "full", {"File name: ", "Saving /dev/full", "Not saved"}});
  for (const Case &c : cases) {
    if (c.home)
      setenv("HOME", c.home, 1);
    else
      unsetenv("HOME");
    testfe::messages.clear();
    Save(c.word);
    EXPECT_EQ(testfe::messages, c.want) << c.what;
  }
  // Only the overlong name was tried with HOME at this directory, so a file here would mean the
  // name had been cut and written.
  EXPECT_TRUE(std::filesystem::is_empty(dir)) << "a refused save left a file";
}

TEST_F(GameFileTest, LongestPathThatFitsIsSaved) {
  // With the slash this makes a path of exactly 255 characters: a 19-character directory gives 19
  // + 1 + 235. One more is the refused case above.
  std::string word(255 - dir.size() - 1, 'y');
  Save(word);
  EXPECT_EQ(testfe::messages.back(), "Game saved on file: " + Path(word));
  EXPECT_EQ(ReadAll(Path(word)), Join(kNewGameSave));
}

TEST_F(GameFileTest, ListFileText) {
  struct Case {
    const char *what;
    std::vector<GameRecord> moves;
    std::string text;
  };
  // Two column groups, because a line of the list holds a move by each side. Odd records begin a
  // new line and even ones continue it, so the third move below stands alone on the second line.
  const std::string head = "morvane\n"
                           "       score  depth   nodes  time         "
                           "       score  depth   nodes  time\n";
  const Case cases[] = {
      {"no moves", {}, head + "\n\n"},
      {"three moves",
       {{Mv("e2e4"), 0, 0, 3, no_piece, neutral, 0, 0},
        {Mv("e7e5"), -10, 4, 5, no_piece, neutral, 0, 2500},
        {Mv("g1f3"), 25, 6, 12, no_piece, neutral, 0, 123456}},
       head + "\n e2e4      0      0       0     3          e7e5    -10      4    2500     5"
              "\n g1f3     25      6  123456    12\n\n"},
      // The list shows the squares only, whatever the flags say.
      {"promotion",
       {{Mv("b7b8"), 0, 0, 0, no_piece, neutral, promote | queen, 0}},
       head + "\n b7b8      0      0       0     0\n\n"},
  };
  for (const Case &c : cases) {
    GameCnt = 0;
    for (const GameRecord &g : c.moves) GameList[++GameCnt] = g;
    ListGame();
    // Each round writes the same file again, so the short promotion text also shows that nothing
    // of the longer list before it remains.
    EXPECT_EQ(ReadAll(Path("chess.lst")), c.text) << c.what;
  }
}

TEST_F(GameFileTest, ListMessages) {
  struct Case {
    const char *what;
    std::string home;
    Messages want;
  };
  std::vector<Case> cases = {
      {"written", dir, {"Writing ~/chess.lst", "~/chess.lst written"}},
      {"directory missing", dir + "/none", {"Cannot write ~/chess.lst"}},
      {"path too long", dir + "/" + std::string(250, 'z'), {"Cannot write ~/chess.lst"}},
  };
  const std::string full = dir + "/full";
  if (access("/dev/full", W_OK) == 0) {
    std::filesystem::create_directory(full);
    // The list's file name is fixed, so pointing HOME at /dev would not reach the device; a link
    // with that name does.
    std::filesystem::create_symlink("/dev/full", full + "/chess.lst");
    cases.push_back({"disk full", full, {"Writing ~/chess.lst", "Cannot write ~/chess.lst"}});
  }
  for (const Case &c : cases) {
    setenv("HOME", c.home.c_str(), 1);
    testfe::messages.clear();
    ListGame();
    EXPECT_EQ(testfe::messages, c.want) << c.what;
  }
}

} // namespace
} // namespace gamefile_test
