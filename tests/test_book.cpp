// The opening book: reading the file, following the game, the random choice and
// the book file shipped with the program.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <sstream>

#include "random.h"
#include "readfile.h"
#include "test_search_fixture.h"

using namespace searchtest;

namespace {

constexpr const char *kStart = "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1";

// A program table that reads its book from one given file.
struct BookProgram {
  ProgramVariant program;
  const char *files[2];
  BookProgram(const std::string &path, const ProgramVariant &base) : program(base) {
    files[0] = path.c_str();
    files[1] = nullptr;
    program.book_files = files;
  }
};

class BookTest : public ::testing::Test {
protected:
  void SetUp() override { FreeOpenings(); }
  // Other tests start their games without a book; the sanitizer build reports a
  // list that is dropped rather than freed.
  void TearDown() override { FreeOpenings(); }

  // Writes `text` as a book file and loads it in a new game of `base`.
  void Load(const std::string &text, const ProgramVariant &base = TerminalVariant) {
    // Tests may run in parallel processes: each writes its own file.
    path_ = testing::TempDir() + "book_test_" + std::to_string(getpid()) + ".book";
    FILE *f = fopen(path_.c_str(), "wb");
    ASSERT_NE(f, nullptr);
    fwrite(text.data(), 1, text.size(), f);
    fclose(f);
    LoadFrom(path_, base);
  }

  void LoadFrom(const std::string &path, const ProgramVariant &base) {
    path_ = path;
    program_ = std::make_unique<BookProgram>(path_, base);
    StartTestGame(&program_->program, LookOf(&base));
    GetOpenings(); // frees the book read before
    Book = BKBook;
    MaxSearchDepth = 3;
    Level = 1000;
  }

  // The stored variations in the order of the file.
  static std::vector<std::string> Variations() {
    std::vector<std::string> out;
    for (BookLine *b = BKBook; b; b = b->next) {
      std::string s;
      for (const uint16_t *m = b->variation; *m; m++) s += (s.empty() ? "" : " ") + Text(*m);
      out.insert(out.begin(), s);
    }
    return out;
  }

  // The root list of the side to move, as move selection leaves it for the book.
  static void RootList(int16_t side) {
    TrPnt[1] = 0;
    MoveList(side, 1);
    for (int i = TrPnt[1]; i < TrPnt[2]; i++) pick(static_cast<int16_t>(i), TrPnt[2] - 1);
  }

  std::string path_;
  std::unique_ptr<BookProgram> program_;
};

TEST_F(BookTest, ReadsVariationsFromTheFile) {
  struct Case {
    const char *name, *text;
    std::vector<std::string> expected;
  } cases[] = {
      {"one variation", "e2e4 e7e5 g1f3\n\n", {"e2e4 e7e5 g1f3"}},
      {"no empty line at the end", "e2e4 e7e5 g1f3\n", {}},
      {"no line end at all", "e2e4 e7e5 g1f3", {}},
      {"over three lines", "e2e4\ne7e5\ng1f3 b8c6\n\n", {"e2e4 e7e5 g1f3 b8c6"}},
      {"leading and repeated spaces", "   e2e4   e7e5\n\n", {"e2e4 e7e5"}},
      // "e2e4<tab>e7e5" is read as e2e4, so g1f3 would be Black's move.
      {"a tab is not a separator", "e2e4\te7e5 g1f3\n\n", {"e2e4"}},
      {"comments and short tokens end a variation",
       "; heading\ne2e4 e7e5 ! note\nd2d4 d7d5\n- x\nc2c4\n\n",
       {"e2e4 e7e5", "d2d4 d7d5", "c2c4"}},
      {"carriage returns", "e2e4 e7e5\r\ng1f3\r\n\r\nd2d4\r\n\r\n", {"e2e4 e7e5 g1f3", "d2d4"}},
      {"promotion letter ignored",
       "a2a4 b7b5 a4b5 a7a6 b5a6 c8b7 a6b7 b8c6 b7a8q\n\n",
       {"a2a4 b7b5 a4b5 a7a6 b5a6 c8b7 a6b7 b8c6 b7a8"}},
      {"White castles short",
       "e2e4 e7e5 g1f3 b8c6 f1c4 f8c5 d2d3 g8f6 o-o d7d6\n\n",
       {"e2e4 e7e5 g1f3 b8c6 f1c4 f8c5 d2d3 g8f6 e1g1 d7d6"}},
      {"Black castles short",
       "e2e4 e7e5 g1f3 g8f6 f1c4 f8c5 d2d3 o-o\n\n",
       {"e2e4 e7e5 g1f3 g8f6 f1c4 f8c5 d2d3 e8g8"}},
      {"both castle long",
       "d2d4 d7d5 b1c3 b8c6 c1f4 c8f5 d1d2 d8d7 o-o-o o-o-o\n\n",
       {"d2d4 d7d5 b1c3 b8c6 c1f4 c8f5 d1d2 d8d7 e1c1 e8c8"}},
      // A token that names no squares ends the stored part of its variation.
      {"upper-case castling is not a move",
       "e2e4 e7e5 g1f3 b8c6 O-O g8f6\n\n",
       {"e2e4 e7e5 g1f3 b8c6"}},
      {"squares off the board", "e2e4 e7e9 g1f3\n\nd2d4\n\n", {"e2e4", "d2d4"}},
      // So does a move that is not legal where the variation has come.
      {"no such move", "e2e5 e7e5\n\nd2d4 d7d5 d4d5\n\n", {"d2d4 d7d5"}},
      {"king into check", "f2f3 e7e5 g2g4 d8h4 e1f2\n\n", {"f2f3 e7e5 g2g4 d8h4"}},
      {"check not answered", "e2e4 f7f6 d1h5 a7a6\n\n", {"e2e4 f7f6 d1h5"}},
      {"castling through the bishop", "e2e4 e7e5 o-o\n\n", {"e2e4 e7e5"}},
      {"each variation from the start", "e2e4 e7e5\n\ne2e4 c7c5\n\n",
       {"e2e4 e7e5", "e2e4 c7c5"}},
  };
  for (const Case &c : cases) {
    Load(c.text);
    EXPECT_EQ(Variations(), c.expected) << c.name;
  }
}

// The variations are played out to check them; the game on the board stays.
TEST_F(BookTest, ReadingLeavesTheGameAsItWas) {
  StartTestGame();
  int16_t side = white;
  const char *fen = "r3k2r/ppp2ppp/8/3pP3/8/8/PPP2PPP/R3K2R w KQkq d6 0 1";
  ASSERT_TRUE(SetPosition(fen, &side));
  epsquare = 43;
  GameCnt = 3;
  GameList[1].move = GameList[2].move = GameList[3].move = 0x0102;
  std::string before = PositionToFen(white);
  std::vector<uint16_t> list;
  for (int i = 0; i < 12; i++) list.push_back(GameList[i].move);
  path_ = testing::TempDir() + "book_test_" + std::to_string(getpid()) + ".book";
  std::ofstream(path_, std::ios::binary) << "e2e4 e7e5 g1f3 b8c6\n\n";
  program_ = std::make_unique<BookProgram>(path_, TerminalVariant);
  variant = &program_->program;
  GetOpenings();
  variant = &TerminalVariant;
  EXPECT_EQ(Variations(), std::vector<std::string>{"e2e4 e7e5 g1f3 b8c6"});
  EXPECT_EQ(PositionToFen(white), before);
  EXPECT_EQ(epsquare, 43);
  EXPECT_EQ(GameCnt, 3);
  for (int i = 0; i < 12; i++) EXPECT_EQ(GameList[i].move, list[i]) << i;
}

TEST_F(BookTest, LongVariationIsCutToTheReadersRoom) {
  std::string text;
  for (int i = 0; i < 40; i++) text += "g1f3 g8f6 f3g1 f6g8 ";
  text += "\n\n";
  for (const ProgramVariant *base : {&TerminalVariant, &ProtocolVariant}) {
    Load(text, *base);
    ASSERT_EQ(Variations().size(), 1u);
    std::istringstream moves(Variations()[0]);
    const char *cycle[] = {"g1f3", "g8f6", "f3g1", "f6g8"};
    int n = 0;
    for (std::string m; moves >> m; n++) ASSERT_EQ(m, cycle[n % 4]) << n;
    EXPECT_EQ(n, base->book_variation_moves) << LookOf(base)->name;
  }
}

TEST_F(BookTest, MissingFileIsReportedByEachProgram) {
  for (const ProgramVariant *base : {&TerminalVariant, &ProtocolVariant}) {
    LoadFrom(testing::TempDir() + "no-such-dir/none.book", *base);
    EXPECT_EQ(Book, nullptr);
    if (base == &ProtocolVariant) {
      EXPECT_EQ(testfe::Count("message"), 0);
      EXPECT_EQ(testfe::messages, std::vector<std::string>{"\nwarning: can't find book.\n"});
    } else {
      EXPECT_EQ(testfe::calls, std::vector<std::string>{"message:warning: can't find book."});
    }
  }
}

// A name that is no regular file, or a file larger than any book, counts as no
// book: the warning comes at once (a FIFO without a writer, /dev/zero never ends).
TEST_F(BookTest, OnlyAFileOfBoundedSizeIsRead) {
  const std::string dir = testing::TempDir() + "book_odd_" + std::to_string(getpid());
  ASSERT_EQ(mkdir(dir.c_str(), 0700), 0);
  const std::string fifo = dir + "/fifo", huge = dir + "/huge";
  ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
  std::string padded = "e2e4 e7e5\n\n"; // empty lines carry no move
  padded.resize(BOOK_FILE_LIMIT + 1, '\n');
  std::ofstream(huge, std::ios::binary) << padded;
  for (const std::string &path : {dir, fifo, std::string("/dev/zero"), huge}) {
    LoadFrom(path, TerminalVariant);
    EXPECT_EQ(Book, nullptr) << path;
    EXPECT_EQ(testfe::calls, std::vector<std::string>{"message:warning: can't find book."})
        << path;
  }
  padded.pop_back();
  std::ofstream(huge, std::ios::binary | std::ios::trunc) << padded;
  LoadFrom(huge, TerminalVariant);
  EXPECT_EQ(Variations(), std::vector<std::string>{"e2e4 e7e5"});
  unlink(fifo.c_str());
  unlink(huge.c_str());
  rmdir(dir.c_str());
}

TEST_F(BookTest, BookMoveIsPlayedWithoutSearching) {
  Load("e2e4 e7e5 g1f3\n\n");
  computer = white;
  opponent = black;
  SelectMove(white, 1);
  EXPECT_EQ(LastMove(), "e2e4");
  EXPECT_EQ(hint, Move("e7e5"));
  EXPECT_EQ(testfe::Count("depth"), 0);
  EXPECT_EQ(NodeCnt, 0);
  EXPECT_NE(Book, nullptr);
}

TEST_F(BookTest, BookFollowsTheGameAndLeavesItForGood) {
  struct Case {
    const char *first;
    const char *reply; // null: the book is left and the move searched
  } cases[] = {{"e2e4", "e7e5"}, {"d2d4", nullptr}};
  for (const Case &c : cases) {
    Load("e2e4 e7e5 g1f3\n\n");
    Play(white, {c.first});
    computer = black;
    SelectMove(black, 1);
    if (c.reply) {
      EXPECT_EQ(LastMove(), c.reply);
      EXPECT_EQ(hint, Move("g1f3"));
      EXPECT_EQ(testfe::Count("depth"), 0);
      continue;
    }
    EXPECT_EQ(Book, nullptr) << c.first;
    EXPECT_GT(testfe::Count("depth"), 0);
    EXPECT_EQ(GameCnt, 2);
    NewGame(); // a new game takes the book up again
    EXPECT_NE(Book, nullptr);
    EXPECT_EQ(Book, BKBook);
  }
}

TEST_F(BookTest, GameWithoutABookMoveSwitchesTheBookOff) {
  struct Case {
    const char *name;
    std::vector<const char *> moves;
    bool edited; // the position was set up by hand: no game record to follow
  } cases[] = {
      {"variation played to its end", {"e2e4", "e7e5"}, false},
      {"position set up by hand", {}, true},
  };
  for (const Case &c : cases) {
    Load("e2e4 e7e5\n\n");
    Play(white, c.moves);
    int16_t side = c.moves.size() % 2 ? black : white;
    if (c.edited) GameCnt = -1;
    RootList(side);
    uint16_t h = 1234;
    BookChoice(&h);
    EXPECT_EQ(Book, nullptr) << c.name;
    if (!c.edited) {
      EXPECT_EQ(h, 0) << c.name;
    }
    GameCnt = 0;
  }
}

// Each matching variation counts once: two of three start with e2e4.
TEST_F(BookTest, ContinuationSharedByMoreVariationsIsChosenMoreOften) {
  Load("e2e4 e7e5\n\ne2e4 c7c5\n\nd2d4 d7d5\n\n");
  const int draws = 600;
  int e4 = 0, d4 = 0;
  for (int seed = 1; seed <= draws; seed++) {
    Book = BKBook;
    RootList(white);
    SeedRandom(static_cast<uint32_t>(seed));
    uint16_t h = 0;
    BookChoice(&h);
    ASSERT_NE(Book, nullptr);
    EXPECT_EQ(Tree[0].score, 0);
    uint16_t first = PackMove(Tree[0].from, Tree[0].to);
    e4 += first == Move("e2e4");
    d4 += first == Move("d2d4");
  }
  EXPECT_EQ(e4 + d4, draws);
  EXPECT_GT(e4, draws * 55 / 100);
  EXPECT_LT(e4, draws * 78 / 100);
}

// The variations the file holds: runs of move tokens ended by an empty line, a
// comment or a one-character token. One still open at the end counts too, so
// that a lost last variation shows.
int CountVariations(std::istream &in) {
  int count = 0;
  bool open = false;
  auto end = [&] {
    count += open;
    open = false;
  };
  for (std::string line; std::getline(in, line);) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    std::istringstream tokens(line);
    bool any = false;
    for (std::string t; tokens >> t;) {
      any = true;
      if (t[0] == ';' || t[0] == '!' || t.size() == 1) {
        end();
        break;
      }
      open = true;
    }
    if (!any) end();
  }
  end();
  return count;
}

TEST_F(BookTest, ShippedBookHoldsOnlyLegalVariations) {
  const std::string path = MORVANE_SOURCE_DIR "/morvane.book";
  std::ifstream in(path);
  if (!in) GTEST_SKIP() << "no book file at " << path;
  int written = CountVariations(in);
  LoadFrom(path, TerminalVariant);
  std::vector<std::string> stored = Variations();
  EXPECT_EQ(static_cast<int>(stored.size()), written);
  for (const std::string &v : stored) {
    int16_t side = white;
    ASSERT_TRUE(SetPosition(kStart, &side));
    std::istringstream moves(v);
    for (std::string m; moves >> m; side = otherside[side]) {
      char buf[8];
      snprintf(buf, sizeof buf, "%s", m.c_str());
      opponent = side;
      computer = otherside[side];
      uint16_t mv = 0;
      ASSERT_TRUE(VerifyMove(buf, 0, &mv)) << m << " in " << v;
    }
  }
}

} // namespace
