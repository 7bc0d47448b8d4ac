// The game state after a new game, the derived counts and the command line.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "board.h"
#include "driver.h"
#include "editword.h"
#include "eval.h"
#include "hash.h"
#include "moves.h"
#include "numbers.h"
#include "position.h"
#include "search.h"
#include "searchthreads.h"
#include "testengine.h"
#include "variant.h"

namespace {

TEST(NewGameTest, InitialPositionAndCounts) {
  StartTestGame();
  EXPECT_EQ(PieceList[white][0], 4);
  EXPECT_EQ(PieceList[black][0], 60);
  EXPECT_EQ(PieceCnt[white], 15);
  EXPECT_EQ(PieceCnt[black], 15);
  EXPECT_EQ(mtl[white], 5610);
  EXPECT_EQ(mtl[black], 5610);
  EXPECT_EQ(pmtl[white], 800);
  EXPECT_EQ(pmtl[black], 800);
  for (int c = 0; c < 2; c++)
    for (int x = 0; x < 8; x++) EXPECT_EQ(PawnCnt[c][x], 1);
  EXPECT_EQ(epsquare, -1);
  EXPECT_EQ(GameCnt, 0);
  EXPECT_EQ(Game50, 1);
  EXPECT_EQ(hint, 0x0C14);
  EXPECT_EQ(computer, black);
  EXPECT_EQ(opponent, white);
  EXPECT_EQ(rehash, 6);
  EXPECT_EQ(Pscore[0], 12000);
  EXPECT_EQ(Tscore[0], 12000);
  // Non-king pieces stand in increasing square order, each knowing its index.
  for (int c = 0; c < 2; c++)
    for (int i = 1; i <= PieceCnt[c]; i++) {
      EXPECT_EQ(Pindex[PieceList[c][i]], i);
      if (i > 1) {
        EXPECT_LT(PieceList[c][i - 1], PieceList[c][i]);
      }
    }
}

// What the editors, the loaders and the PGN tool accept: the piece lists hold one
// king and fifteen other pieces a colour, and a piece needs a side.
TEST(PositionUsableTest, OneKingASideAndNoMoreThanSixteenPieces) {
  struct Case {
    const char *what;
    int sq;
    int16_t piece, colour;
    bool usable;
  };
  const Case cases[] = {
      {"the initial position", 0, rook, white, true},
      {"a second white king", 3, king, white, false},
      {"no black king", 60, no_piece, neutral, false},
      {"a seventeenth white piece", 28, pawn, white, false},
      {"a piece of neither side", 28, knight, neutral, false},
  };
  for (const Case &c : cases) {
    int16_t b[64], cl[64];
    memcpy(b, Stboard, sizeof b);
    memcpy(cl, Stcolor, sizeof cl);
    b[c.sq] = c.piece;
    cl[c.sq] = c.colour;
    EXPECT_EQ(PositionUsable(b, cl), c.usable) << c.what;
  }
}

// The editors' words from the initial position, White placing: what a word leaves
// on e4 and e1, the colour placed next, and how many squares it reports changed.
std::vector<int16_t> edit_changed;
TEST(EditWordTest, ClearsChangesColourAndPlaces) {
  struct Case {
    const char *word;
    int16_t e4, e4_colour, e1, side;
    size_t changed;
  };
  const Case cases[] = {
      {"Qe4", queen, white, king, white, 1},
      {"ne4", knight, white, king, white, 1},
      {"ce4", no_piece, neutral, king, black, 1}, // the colour changes, 'c' names no piece
      {"Ce1", no_piece, neutral, no_piece, black, 1},
      {"c", no_piece, neutral, king, black, 0},
      {"#", no_piece, neutral, no_piece, white, 64},
      {"#e4", no_piece, neutral, no_piece, white, 65},
      {"Pi4", no_piece, neutral, king, white, 0}, // no square of the board
      {"P", no_piece, neutral, king, white, 0},
      {"", no_piece, neutral, king, white, 0},
  };
  for (const Case &c : cases) {
    StartTestGame();
    int16_t side = white;
    edit_changed.clear();
    ApplyEditWord(c.word, &side, [](int16_t sq) { edit_changed.push_back(sq); });
    EXPECT_EQ(board[28], c.e4) << c.word;
    EXPECT_EQ(color[28], c.e4_colour) << c.word;
    EXPECT_EQ(board[4], c.e1) << c.word;
    EXPECT_EQ(side, c.side) << c.word;
    EXPECT_EQ(edit_changed.size(), c.changed) << c.word;
  }
  StartTestGame();
}

TEST(NewGameTest, ProgramDifferences) {
  struct Case { const ProgramVariant *v; int16_t depth, post; };
  const Case cases[] = {{&TerminalVariant, 29, 0}, {&ProtocolVariant, 96, 0}};
  for (const Case &c : cases) {
    flag.easy = 0;
    StartTestGame(c.v);
    EXPECT_EQ(MaxSearchDepth, c.depth) << LookOf(c.v)->name;
    EXPECT_EQ(flag.post, c.post) << LookOf(c.v)->name;
    // The terminal program's new game switches pondering off; the protocol
    // program leaves that to its start-up.
    EXPECT_EQ(flag.easy, c.v == &ProtocolVariant ? 0 : 1) << LookOf(c.v)->name;
    EXPECT_EQ(flag.hash, 1);
    EXPECT_EQ(flag.extend, 1);
    EXPECT_EQ(Awindow, 90);
    EXPECT_EQ(xwndw, 90);
  }
  StartTestGame();
}

TEST(NewGameTest, TerminalAsksForALevelOnlyWithoutTimeControl) {
  StartTestGame();
  Level = 0;
  TCflag = 0;
  NewGame();
  EXPECT_EQ(testfe::Count("select_level"), 1);
  EXPECT_EQ(testfe::Count("clear_screen"), 1);
  EXPECT_EQ(testfe::Count("display(0,0,1)"), 1);
  testfe::calls.clear();
  TCflag = 1, TCmoves = 40, TCminutes = 5;
  NewGame();
  EXPECT_EQ(testfe::Count("select_level"), 0);
  EXPECT_EQ(testfe::Count("time_control"), 1);
  TCflag = 0;
  StartTestGame();
}

TEST(NewGameTest, ProtocolSetsItsOwnBudget) {
  StartTestGame(&ProtocolVariant);
  TCflag = 1, TCmoves = 40, OperatorTime = 0;
  TimeControl.moves[white] = 40, TimeControl.clock[white] = 300;
  NewGame();
  // r = 300 / 43 = 6; 6 + 40 * 6 / 81 = 6 + 2
  EXPECT_EQ(TimeMan.ResponseTime, 8);
  EXPECT_EQ(testfe::Count("clear_screen"), 0);
  TCflag = 2;
  NewGame();
  EXPECT_EQ(TimeMan.ResponseTime, 10);
  TCflag = 0, Level = 7;
  NewGame();
  EXPECT_EQ(TimeMan.ResponseTime, 7);
  StartTestGame();
}

TEST(NewGameTest, HashKeysAreTheSameInEveryGame) {
  StartTestGame();
  HashCode first[2][7][64];
  memcpy(first, hashcode, sizeof first);
  uint32_t key = hashkey, bd = hashbd;
  NewGame();
  EXPECT_EQ(memcmp(first, hashcode, sizeof first), 0);
  EXPECT_EQ(hashkey, key);
  EXPECT_EQ(hashbd, bd);
  EXPECT_NE(hashkey, 0u);
}

TEST(InitializeStatsTest, KeysCoverPlacementOnly) {
  StartTestGame();
  int16_t side;
  ASSERT_TRUE(SetPosition("4k3/8/8/8/8/8/8/R3K2R w KQ - 0 1", &side));
  uint32_t key = hashkey;
  ASSERT_TRUE(SetPosition("4k3/8/8/8/8/8/8/R3K2R b - - 0 1", &side));
  EXPECT_EQ(hashkey, key);
  uint32_t expect = hashcode[black][king][60].key ^ hashcode[white][rook][0].key ^
                    hashcode[white][king][4].key ^ hashcode[white][rook][7].key;
  EXPECT_EQ(hashkey, expect);
  EXPECT_EQ(PieceCnt[white], 2);
  EXPECT_EQ(PieceCnt[black], 0);
  EXPECT_EQ(mtl[white], 1200 + 2 * 550);
  EXPECT_EQ(epsquare, -1);
}

// Runs the option scan over a command line given as words.
StartOptions Parse(std::vector<const char *> words) {
  words.insert(words.begin(), "morvane");
  return ParseOptions(static_cast<int>(words.size()), const_cast<char **>(words.data()));
}

TEST(OptionsTest, TimeControlAndSwitches) {
  struct Case {
    std::vector<const char *> args;
    int32_t level;
    int16_t tcflag, tcmoves;
    int32_t tcminutes;
    int16_t easy, hash, has_window, window;
  };
  const Case cases[] = {
      {{}, 0, 0, -1, -1, 1, 1, 0, 0},
      {{"5"}, 5, 0, -1, -1, 1, 1, 0, 0},
      {{"40", "5"}, 0, 1, 40, 5, 1, 1, 0, 0},
      {{"-h"}, 0, 0, -1, -1, 1, 0, 0, 0},
      {{"+h"}, 0, 0, -1, -1, 1, 1, 0, 0},
      {{"-a"}, 0, 0, -1, -1, 0, 1, 0, 0},
      {{"+a"}, 0, 0, -1, -1, 1, 1, 0, 0},
      {{"-x60"}, 0, 0, -1, -1, 1, 1, 1, 60},
      {{"-a", "-h", "-x30", "40", "5"}, 0, 1, 40, 5, 0, 0, 1, 30},
      {{"ten"}, 0, 0, -1, -1, 1, 1, 0, 0},
      // Numbers past what the clocks count are kept at the widest setting.
      {{"99999999999"}, MAX_CLOCK_SECONDS, 0, -1, -1, 1, 1, 0, 0},
      {{"99999", "99999999999"}, 0, 1, MAX_CONTROL_MOVES, MAX_CLOCK_MINUTES, 1, 1, 0, 0},
      {{"-x99999"}, 0, 0, -1, -1, 1, 1, 1, 9999},
  };
  for (const Case &c : cases) {
    TCmoves = -1, TCminutes = -1, Level = -1;
    StartOptions o = Parse(c.args);
    std::string what = c.args.empty() ? "(none)" : c.args[0];
    EXPECT_EQ(Level, c.level) << what;
    EXPECT_EQ(TCflag, c.tcflag) << what;
    EXPECT_EQ(TCmoves, c.tcmoves) << what;
    EXPECT_EQ(TCminutes, c.tcminutes) << what;
    EXPECT_EQ(OperatorTime, 0);
    EXPECT_EQ(o.easy, c.easy) << what;
    EXPECT_EQ(o.hash, c.hash) << what;
    EXPECT_EQ(o.has_window, c.has_window) << what;
    if (c.has_window) {
      EXPECT_EQ(o.window, c.window) << what;
    }
  }
}

TEST(OptionsTest, FileNamesAreBoundedCopies) {
  std::string longname(300, 'x');
  Parse({"-s", "game.sav", "-l", longname.c_str(), "10"});
  EXPECT_STREQ(savefile, "game.sav");
  EXPECT_EQ(strlen(listfile), 127u);
  EXPECT_EQ(Level, 10);
  // A trailing -s with nothing after it copies nothing.
  savefile[0] = '\0';
  Parse({"-s"});
  EXPECT_STREQ(savefile, "");
}

// --help and --version, and any word that is none of the options, stop the scan
// before a game starts; the stated options keep their meaning before them.
TEST(OptionsTest, RequestsThatStartNoGame) {
  struct Case {
    std::vector<const char *> args;
    int16_t request, hash;
  };
  const Case cases[] = {
      {{"--help"}, show_help, 1},
      {{"--version"}, show_version, 1},
      {{"-h", "--help"}, show_help, 0},
      {{"-t"}, bad_option, 1},
      {{"-c", "8", "40", "5"}, bad_option, 1},
      {{"--hash"}, bad_option, 1},
      {{"-"}, bad_option, 1},
      {{"-help"}, play_game, 0},  // the stated -h with more letters after it
      {{"-h", "40", "5"}, play_game, 0},
  };
  for (const Case &c : cases) {
    StartOptions o = Parse(c.args);
    EXPECT_EQ(o.request, c.request) << c.args.back();
    EXPECT_EQ(o.hash, c.hash) << c.args.back();
  }
}

// -t N or -tN sets the search's thread count; a count that is no whole number
// within 1 to 64 is a bad option, which leaves the count as it was.
TEST(OptionsTest, ThreadCount) {
  struct Case {
    std::vector<const char *> args;
    int16_t request, threads;
    int32_t level;
  };
  const Case cases[] = {
      {{}, play_game, 1, 0},
      {{"-t", "4"}, play_game, 4, 0},
      {{"-t8"}, play_game, 8, 0},
      {{"-t", "1", "40", "5"}, play_game, 1, 0},
      {{"-t", "64", "30"}, play_game, 64, 30},
      {{"-a", "-t", "2", "-h", "10"}, play_game, 2, 10},
      {{"-t", "0"}, bad_option, 1, -1},
      {{"-t", "65"}, bad_option, 1, -1},
      {{"-t", "-3"}, bad_option, 1, -1},
      {{"-t", "four"}, bad_option, 1, -1},
      {{"-t", "4x"}, bad_option, 1, -1},
      {{"-t", "99999999999999999999"}, bad_option, 1, -1},
      {{"-t"}, bad_option, 1, -1},
  };
  for (const Case &c : cases) {
    SetSearchThreads(1);
    Level = -1;
    StartOptions o = Parse(c.args);
    std::string what;
    for (const char *w : c.args) what += std::string(w) + " ";
    EXPECT_EQ(o.request, c.request) << what;
    EXPECT_EQ(SearchThreads, c.threads) << what;
    EXPECT_EQ(Level, c.level) << what;
  }
  SetSearchThreads(1);
}

TEST(OptionsTest, UsageNamesEveryOption) {
  look = &ProtocolLook;
  FILE *out = tmpfile(); // a stream every C library has (no open_memstream on Windows)
  ASSERT_NE(out, nullptr);
  PrintUsage(out);
  look = &TerminalLook;
  rewind(out);
  std::string usage;
  for (int c; (c = fgetc(out)) != EOF;) usage += static_cast<char>(c);
  fclose(out);
  EXPECT_EQ(usage.rfind("Usage: morvane-proto [options] [seconds | moves minutes]\n", 0), 0u);
  for (const char *option : {"-a", "+a", "-h", "+h", "-s savefile", "-l listfile", "-xN",
                             "-t N", "seconds", "moves minutes", "--help", "--version"})
    EXPECT_NE(usage.find(option), std::string::npos) << option;
}

}  // namespace

namespace {
TEST(NewGameTest, ProtocolBudgetSurvivesAnyMoveCount) {
  StartTestGame(&ProtocolVariant);
  TCflag = 1, TCmoves = 40, OperatorTime = 0;
  TimeControl.moves[white] = -3, TimeControl.clock[white] = 100;
  NewGame();  // a loaded game can carry this count; it must not divide by zero
  EXPECT_EQ(TimeMan.ResponseTime, 100 + (-3) * 100 / 81);
  TimeControl.moves[white] = -4, TimeControl.clock[white] = INT32_MIN;
  NewGame();  // nor trap when the lowest clock is divided by -1
  EXPECT_EQ(TimeMan.ResponseTime, 2041435073);
  TCflag = 0;
  StartTestGame();
}
}  // namespace
