// Setting up the position file that a chess interface writes.
#include <unistd.h>

#include "hash.h"
#include "moves.h"
#include "readfile.h"
#include "search.h"
#include "test_gamefile.h"
#include "variant.h"

namespace gamefile_test {
namespace {

using Messages = std::vector<std::string>;

// After 1. e4 e5: upper case is White here, the reverse of the save file.
const std::string kAfterE4E5 = "xboard\n"
                               "not read\n"
                               "not read\n"
                               "r n b q k b n r\n"
                               "p p p p . p p p\n"
                               ". . . . . . . .\n"
                               ". . . . p . . .\n"
                               ". . . . P . . .\n"
                               ". . . . . . . .\n"
                               "P P P P . P P P\n"
                               "R N B Q K B N R\n";

class XGameTest : public GameFileTest {
protected:
  // A game in progress that a load would visibly replace: Black's knight has left
  // b8, the computer plays White and a search has run.
  void SetUp() override {
    GameFileTest::SetUp();
    TreeNode n{Sq("b8"), Sq("c6"), 0, 0, 0};
    MakeMove(black, &n);
    computer = white;
    opponent = black;
    Sdepth = 5;
    rpthash[black][9] = 1;
    testfe::calls.clear();
  }
  void XLoad(const std::string &name) {
    testfe::words = {name};
    GetXGame();
  }
};

TEST_F(XGameTest, PositionFileGivesANewGameWithItsPosition) {
  WriteAll(Path("pos"), kAfterE4E5);
  XLoad(Path("pos"));
  EXPECT_EQ(BoardFen(), "rnbqkbnr/pppp1ppp/8/4p3/4P3/8/PPPP1PPP/RNBQKBNR");
  EXPECT_EQ(GameCnt, 0);
  EXPECT_EQ(computer, black);
  EXPECT_EQ(Mvboard[Sq("b8")], 0);
  EXPECT_EQ(Sdepth, 0);
  EXPECT_EQ(PieceCnt[black], 15);
  EXPECT_EQ(testfe::messages, (Messages{"File name: ", "Loading " + Path("pos")}));
}

TEST_F(XGameTest, DefaultNameInTheCurrentDirectory) {
  char old[4096];
  ASSERT_NE(getcwd(old, sizeof old), nullptr);
  ASSERT_EQ(chdir(dir.c_str()), 0);
  WriteAll("xboard.position.read", kAfterE4E5);
  GetXGame(); // no word typed
  EXPECT_EQ(chdir(old), 0);
  EXPECT_EQ(testfe::messages.back(), "Loading xboard.position.read");
  EXPECT_EQ(BoardFen(), "rnbqkbnr/pppp1ppp/8/4p3/4P3/8/PPPP1PPP/RNBQKBNR");
}

// Ranks after the end of a short file are those of the new game.
TEST_F(XGameTest, ShortFileKeepsTheNewGameBelowItsRanks) {
  WriteAll(Path("pos"), "xboard\n\n\n. . . . k . . .\n. . . . . . . .\n");
  XLoad(Path("pos"));
  EXPECT_EQ(BoardFen(), "4k3/8/8/8/8/8/PPPPPPPP/RNBQKBNR");
}

TEST_F(XGameTest, WithoutTheXboardLineOnlyANewGameStarts) {
  std::string text = kAfterE4E5;
  text[0] = 'X';
  WriteAll(Path("pos"), text);
  XLoad(Path("pos"));
  EXPECT_EQ(BoardFen(), "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR");
  EXPECT_EQ(computer, black);
  EXPECT_EQ(Sdepth, 5); // the steps after reading the position are not taken
}

TEST_F(XGameTest, MissingFileOnlyRebuildsTheState) {
  XLoad(Path("missing"));
  EXPECT_EQ(testfe::messages, (Messages{"File name: ", "Loading " + Path("missing")}));
  EXPECT_EQ(BoardFen(), "r1bqkbnr/pppppppp/2n5/8/8/8/PPPPPPPP/RNBQKBNR");
  EXPECT_EQ(GameCnt, 1);
  EXPECT_EQ(computer, white);
  EXPECT_EQ(Sdepth, 0);
  EXPECT_EQ(rpthash[black][9], 0);
  EXPECT_EQ(testfe::Count("display(0,0,1),0"), 1);
}

TEST_F(XGameTest, ProtocolProgramDoesNotRedraw) {
  variant = &ProtocolVariant;
  look = &ProtocolLook;
  WriteAll(Path("pos"), kAfterE4E5);
  XLoad(Path("pos"));
  EXPECT_EQ(testfe::Count("display"), 0);
  EXPECT_EQ(BoardFen(), "rnbqkbnr/pppp1ppp/8/4p3/4P3/8/PPPP1PPP/RNBQKBNR");
}

// A position the engine cannot hold is refused before the new game starts.
TEST_F(XGameTest, UnusablePositionsChangeNothing) {
  const std::pair<const char *, std::string> cases[] = {
      {"no kings", "xboard\n\n\n. . . . . . . .\n\n\n\n\n\n\n. . . . . . . .\n"},
      {"17 white pieces", "xboard\n\n\n\n\n\n. . . . P . . .\n"},
      {"two black kings", "xboard\n\n\nk . . . k . . .\n"},
  };
  GameState before = Snapshot();
  for (const auto &[what, text] : cases) {
    WriteAll(Path("pos"), text);
    testfe::messages.clear();
    testfe::calls.clear();
    XLoad(Path("pos"));
    EXPECT_EQ(testfe::messages, (Messages{"File name: ", "Loading " + Path("pos"), "Load failed"}))
        << what;
    EXPECT_EQ(testfe::calls, std::vector<std::string>{}) << what;
    ExpectSame(before, Snapshot());
    EXPECT_EQ(Sdepth, 5) << what;
  }
}

// A name that is no position file is refused at once, before the new game.
TEST_F(XGameTest, OnlyAFileOfBoundedSizeIsRead) {
  std::vector<std::string> refused = OddFiles(dir);
  refused.push_back("/dev/zero");
  std::string padded = kAfterE4E5; // nothing after the eighth rank is read
  padded.resize(POSITION_FILE_LIMIT + 1, '\n');
  WriteAll(Path("huge"), padded);
  refused.push_back(Path("huge"));
  GameState before = Snapshot();
  for (const std::string &path : refused) {
    testfe::messages.clear();
    testfe::calls.clear();
    XLoad(path);
    EXPECT_EQ(testfe::messages, (Messages{"File name: ", "Loading " + path, "Load failed"})) << path;
    EXPECT_EQ(testfe::calls, std::vector<std::string>{}) << path;
    ExpectSame(before, Snapshot());
  }
  padded.pop_back();
  WriteAll(Path("full"), padded);
  XLoad(Path("full"));
  EXPECT_EQ(BoardFen(), "rnbqkbnr/pppp1ppp/8/4p3/4P3/8/PPPP1PPP/RNBQKBNR");
}

TEST_F(XGameTest, NameTooLongIsNotOpened) {
  const std::string name = dir + "/" + std::string(256 - dir.size(), 'n'); // 257 characters
  WriteAll(name.substr(0, 255), kAfterE4E5); // what a cut name would open
  XLoad(name);
  EXPECT_EQ(testfe::messages, (Messages{"File name: "}));
  EXPECT_EQ(BoardFen(), "r1bqkbnr/pppppppp/2n5/8/8/8/PPPPPPPP/RNBQKBNR");
}

} // namespace
} // namespace gamefile_test
