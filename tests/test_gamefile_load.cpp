// Reading saved games back: the round trip of a game with every kind of move, the
// take-back of a loaded game, the failures, and files that are damaged or hostile.
#include "hash.h"
#include "moves.h"
#include "numbers.h"
#include "position.h"
#include "readfile.h"
#include "search.h"
#include "test_gamefile.h"
#include "variant.h"

namespace gamefile_test {
namespace {

using Messages = std::vector<std::string>;

// What a take-back must restore exactly.
struct Position {
  std::vector<int16_t> board, color, mvboard;
  int16_t castled[2], mtl[2], count;
  uint32_t key;
  bool operator==(const Position &) const = default;
};

Position Here() {
  return {{board, board + 64},
          {color, color + 64},
          {Mvboard, Mvboard + 64},
          {castld[0], castld[1]},
          {mtl[0], mtl[1]},
          GameCnt,
          hashkey};
}

struct Step {
  int16_t side;
  const char *move;
  uint16_t flags;
};

// Black's double step allows an en passant capture; both sides castle, and White
// promotes once with a capture and once without.
const char *const kStart = "r3k2r/1P1p2p1/8/4P3/8/8/5P2/R3K2R b KQkq - 0 1";
const Step kGame[] = {
    {black, "d7d5", 0},        {white, "e5d6", capture | enpassant},
    {black, "e8g8", castling}, {white, "b7a8", capture | promote | queen},
    {black, "f8f2", capture},  {white, "e1c1", castling},
    {black, "g7g5", 0},        {white, "d6d7", 0},
    {black, "g5g4", 0},        {white, "d7d8", promote | knight},
};

// Plays kGame and fills in what the committing code adds; returns the position
// before each move.
std::vector<Position> PlayGame() {
  int16_t side;
  EXPECT_TRUE(SetPosition(kStart, &side));
  std::vector<Position> before;
  for (const Step &s : kGame) {
    before.push_back(Here());
    TreeNode node{Sq(s.move), Sq(s.move + 2), 0, 0, s.flags};
    MakeMove(s.side, &node);
    GameRecord &g = GameList[GameCnt];
    g.score = static_cast<int16_t>(-35 * GameCnt);
    g.depth = GameCnt;
    g.nodes = 1000 * GameCnt + 7;
    g.time = static_cast<int16_t>(GameCnt + 2);
  }
  Game50 = 7;
  TCflag = 1;
  OperatorTime = 3;
  TimeControl = {{12, 11}, {250, 180}};
  computer = white;
  opponent = black;
  return before;
}

TEST_F(GameFileTest, RoundTripGivesBackTheWholeGame) {
  std::vector<Position> before = PlayGame();
  GameState saved = Snapshot();
  Save("round.game");

  StartTestGame();
  for (int i = 1; i <= 20; i++) GameList[i] = {0xFFFF, -1, -1, -1, -1, -1, 0xFFFF, -1};
  Load("round.game");
  GameState loaded = Snapshot();
  EXPECT_EQ(loaded.board, saved.board);
  EXPECT_EQ(loaded.color, saved.color);
  EXPECT_EQ(loaded.mvboard, saved.mvboard);
  EXPECT_EQ(loaded.misc, saved.misc); // GameCnt, Game50, sides, castld, clocks, key
  for (int i = 1; i <= GameCnt; i++) EXPECT_EQ(loaded.list[i], saved.list[i]) << "move " << i;
  EXPECT_EQ(testfe::messages, (Messages{"File name: ", "Loading " + Path("round.game")}));
  EXPECT_EQ(testfe::Count("display(0,0,1),0"), 1);

  // Every move can be taken back from the loaded record alone.
  for (int i = GameCnt; i >= 1; i--) {
    const GameRecord &g = GameList[i];
    TreeNode node{MoveFrom(g.move), MoveTo(g.move), 0, 0, g.flags};
    UnmakeMove(color[node.to], &node, MoveUndo{g.capture, g.color, 0, 0, 0});
    EXPECT_TRUE(Here() == before[i - 1]) << "after taking back move " << i;
  }
}

// A game saved right after a pawn's double step may be answered en passant once
// it is loaded again; after any other move it may not.
TEST_F(GameFileTest, LoadKeepsTheEnPassantChance) {
  struct Case {
    size_t moves; // of kGame, played before the save
    const char *ep;
  } cases[] = {{1, "d6"}, {2, nullptr}, {7, "g6"}, {8, nullptr}};
  for (const Case &c : cases) {
    SCOPED_TRACE(c.moves);
    int16_t side;
    ASSERT_TRUE(SetPosition(kStart, &side));
    for (size_t i = 0; i < c.moves; i++) {
      TreeNode node{Sq(kGame[i].move), Sq(kGame[i].move + 2), 0, 0, kGame[i].flags};
      MakeMove(kGame[i].side, &node);
    }
    Save("ep.game");
    StartTestGame();
    Load("ep.game");
    ASSERT_EQ(GameCnt, static_cast<int16_t>(c.moves));
    EXPECT_EQ(epsquare, c.ep ? Sq(c.ep) : -1);
  }
}

TEST_F(GameFileTest, NewGameFileLoadsWithNoMoves) {
  WriteAll(Path("new.game"), Join(kNewGameSave));
  PlayGame();
  Sdepth = 4;
  rpthash[white][17] = 2;
  Load("new.game");
  EXPECT_EQ(GameCnt, 0);
  EXPECT_EQ(PositionToFen(white), "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1");
  EXPECT_EQ(computer, black);
  EXPECT_EQ(Sdepth, 0);
  EXPECT_EQ(rpthash[white][17], 0);
  EXPECT_EQ(PieceCnt[white], 15);
  EXPECT_EQ(mtl[black], 5610);
}

TEST_F(GameFileTest, ProtocolLoadDoesNotRedraw) {
  StartTestGame(&ProtocolVariant);
  WriteAll(Path("chess.000"), Join(kNewGameSave));
  GetGame(); // no word typed: the default name
  EXPECT_EQ(testfe::messages, (Messages{"File name: ", "Loading " + Path("chess.000")}));
  EXPECT_EQ(testfe::Count("display"), 0);
}

std::vector<std::string> WithLine(std::vector<std::string> lines, size_t n, const std::string &l) {
  lines[n - 1] = l;
  return lines;
}

std::string NewGameWithMoves(int n, const char *a = "g1f3", const char *b = "f3g1") {
  auto lines = kNewGameSave;
  for (int i = 0; i < n; i++)
    lines.push_back(std::string(i % 2 ? b : a) + "     0     0       0     0     0            ");
  return Join(lines);
}

std::string Garbage(size_t n, uint32_t seed) {
  std::string s;
  for (size_t i = 0; i < n; i++) {
    seed = seed * 1103515245u + 12345u;
    s += static_cast<char>(seed >> 16);
  }
  return s;
}

// Each of these reports "Load failed" and leaves the game exactly as it was.
TEST_F(GameFileTest, DamagedFilesChangeNothing) {
  const auto &g = kNewGameSave;
  std::vector<std::string> first10(g.begin(), g.begin() + 10);
  const std::pair<const char *, std::string> cases[] = {
      {"empty", ""},
      {"cut in the board", Join(first10)},
      {"cut inside a move", Join(g) + "e2"},
      {"binary garbage", Garbage(3000, 7)},
      {"garbage after the header", Join(g) + Garbage(3000, 11)},
      {"one move too many", NewGameWithMoves(MAXGAMEMOVES + 1)},
      {"square off the board", Join(g) + "z9z9     0     0       0     0     0\n"},
      {"rank off the board", Join(g) + "e2e9     0     0       0     0     0\n"},
      {"move to its own square", Join(g) + "e2e2     0     0       0     0     0\n"},
      {"no white king", Join(WithLine(g, 14, "1 rnbq.bnr 0 0 0 0 0 0 0 0"))},
      {"two black kings", Join(WithLine(g, 8, "7 PPPPKPPP 0 0 0 0 0 0 0 0"))},
      {"17 white pieces", Join(WithLine(g, 11, "4 ....p... 0 0 0 0 0 0 0 0"))},
      {"20 black pawns", Join(WithLine(WithLine(g, 9, "6 PPPPPPPP"), 10, "5 PPPP...."))},
      {"negative Game50", Join(WithLine(g, 1, "Black computer White Human -5"))},
  };
  PlayGame();
  GameState before = Snapshot();
  for (const auto &[what, text] : cases) {
    WriteAll(Path("bad"), text);
    testfe::messages.clear();
    testfe::calls.clear();
    Load("bad");
    EXPECT_EQ(testfe::messages, (Messages{"File name: ", "Loading " + Path("bad"), "Load failed"}))
        << what;
    EXPECT_EQ(testfe::Count("display"), 0) << what;
    GameState after = Snapshot();
    ExpectSame(before, after);
    if (HasFailure()) FAIL() << what;
  }
}

TEST_F(GameFileTest, LoadFailuresBeforeReading) {
  struct Case {
    const char *what;
    std::string word;
    Messages want;
  };
  const std::string too_long(256 - dir.size(), 'x'); // HOME, "/" and this: 257
  const Case cases[] = {
      {"no such file", "missing", {"File name: ", "Loading " + Path("missing"), "Load failed"}},
      {"path too long", too_long, {"File name: ", "Load failed"}},
  };
  // A file named as the name cut to fit must not be the one loaded.
  WriteAll(Path(too_long.substr(0, 254 - dir.size())), Join(kNewGameSave));
  PlayGame();
  GameState before = Snapshot();
  for (const Case &c : cases) {
    testfe::messages.clear();
    Load(c.word);
    EXPECT_EQ(testfe::messages, c.want) << c.what;
    ExpectSame(before, Snapshot());
  }
}

// Only a regular file no larger than the biggest save file is read; anything else
// is refused at once and changes nothing.
TEST_F(GameFileTest, OnlyAFileOfBoundedSizeIsRead) {
  std::vector<std::string> refused = OddFiles(dir);
  std::string padded = Join(kNewGameSave); // blank lines after it are no moves
  padded.resize(SAVE_FILE_LIMIT + 1, '\n');
  WriteAll(Path("huge"), padded);
  refused.push_back(Path("huge"));
  PlayGame();
  GameState before = Snapshot();
  for (const std::string &path : refused) {
    testfe::messages.clear();
    Load(path.substr(dir.size() + 1));
    EXPECT_EQ(testfe::messages, (Messages{"File name: ", "Loading " + path, "Load failed"})) << path;
    ExpectSame(before, Snapshot());
  }
  padded.pop_back();
  WriteAll(Path("full"), padded);
  testfe::messages.clear();
  Load("full");
  EXPECT_EQ(testfe::messages, (Messages{"File name: ", "Loading " + Path("full")}));
  EXPECT_EQ(GameCnt, 0);
}

// Within its lines the loader stays lenient: what it cannot read leaves a value as
// atoi gives it or a square as it was, and a file cut in its move list gives the
// moves before the cut.
TEST_F(GameFileTest, LenientReading) {
  const auto &g = kNewGameSave;
  std::vector<std::string> first14(g.begin(), g.begin() + 14);
  std::string crlf;
  for (const std::string &l : Lines(NewGameWithMoves(3))) crlf += l + "\r\n";
  struct Case {
    const char *what;
    std::string text;
    int16_t moves;
    std::function<void()> check;
  };
  const Case cases[] = {
      {"ends after the board", Join(first14), 0, [] {}},
      {"cut after a move's score", Join(g) + "g1f3    25", 1,
       [] { EXPECT_EQ(GameList[1].score, 25); }},
      {"longest move list", NewGameWithMoves(MAXGAMEMOVES), MAXGAMEMOVES,
       [] { EXPECT_EQ(GameList[MAXGAMEMOVES].move, Mv("f3g1")); }},
      {"blank lines after the moves", NewGameWithMoves(2) + "\n   \n\n", 2, [] {}},
      {"DOS line ends", crlf, 3, [] { EXPECT_EQ(GameList[3].move, Mv("g1f3")); }},
      {"malformed numbers", Join(WithLine(g, 1, "Black computer White Human 12abc")), 0,
       [] { EXPECT_EQ(Game50, 12); }},
      // Clocks, move counts and the operator time are kept to what the clocks count.
      {"clock numbers out of range",
       Join(WithLine(WithLine(WithLine(g, 3, "TimeControl 1 Operator Time -5"), 4,
                              "White Clock 99999999999 Moves 99999"),
                     5, "Black Clock -2147483648 Moves -40000")),
       0,
       [] {
         EXPECT_EQ(TimeControl.clock[white], MAX_CLOCK_SECONDS);
         EXPECT_EQ(TimeControl.moves[white], MAX_CONTROL_MOVES);
         EXPECT_EQ(TimeControl.clock[black], -MAX_CLOCK_SECONDS);
         EXPECT_EQ(TimeControl.moves[black], -MAX_CONTROL_MOVES);
         EXPECT_EQ(OperatorTime, 0);
       }},
      // The line is longer than the line buffer; the next line is still line 2.
      {"overlong line",
       Join(WithLine(WithLine(g, 1, g[0] + std::string(400, ' ') + "x"), 2,
                     "Castled White true Black false")),
       0, [] { EXPECT_EQ(castld[white], 1); }},
      // The loaded game had moved e2e4: '?' leaves e2 empty as it was.
      {"unknown board letters", Join(WithLine(WithLine(g, 13, "2 pppp?ppp"), 11, "4 ....p...")), 0,
       [] { EXPECT_EQ(BoardFen(), "rnbqkbnr/pppppppp/8/8/4P3/8/PPPP1PPP/RNBQKBNR"); }},
      {"castling words",
       Join(g) + "o-o     0     0       0     0    16       White\n" +
           "o-o-o     0     0       0     0    16       Black\n",
       2,
       [] {
         EXPECT_EQ(GameList[1].move, Mv("e1g1")); // the side that is not the computer's
         EXPECT_EQ(GameList[2].move, Mv("e1c1"));
         EXPECT_EQ(GameList[2].color, black);
       }},
  };
  for (const Case &c : cases) {
    StartTestGame();
    TreeNode e4{Sq("e2"), Sq("e4"), 0, 0, 0};
    MakeMove(white, &e4);
    WriteAll(Path("lenient"), c.text);
    Load("lenient");
    EXPECT_EQ(testfe::messages.back(), "Loading " + Path("lenient")) << c.what;
    EXPECT_EQ(GameCnt, c.moves) << c.what;
    c.check();
    if (HasFailure()) FAIL() << c.what;
  }
}

} // namespace
} // namespace gamefile_test
