// Move texts and typed-move entry: the four forms of algbr, which words
// VerifyMove accepts, its reports and bookkeeping, the try-and-take-back modes,
// and the loader's parsing primitives.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "board.h"
#include "eval.h"
#include "hash.h"
#include "moves.h"
#include "notation.h"
#include "position.h"
#include "testengine.h"
#include "variant.h"

namespace {

// The usual initial position with White to move, so a word tried after loading it is read as
// White's.
const char *const Start = "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1";

// Load may be called again and again within a test: it starts the game anew, so a case in a loop
// does not inherit the move a former case left on the board. Verify then feeds one word to
// VerifyMove and leaves the resulting move in mv.
class MovesNotation : public ::testing::Test {
protected:
  void SetUp() override { StartTestGame(); }
  // Sets the position and makes the side to move the one whose input is awaited.
  void Load(const char *fen, const ProgramVariant *v = nullptr) {
    StartTestGame(v);
    int16_t side;
    // A fatal assertion in a helper leaves just the helper: after a bad FEN the test is marked
    // failed but goes on in the caller, with opponent and computer not set by this call.
    ASSERT_TRUE(SetPosition(fen, &side)) << fen;
    opponent = side;
    computer = otherside[side];
    // Both plies start at index 0, which makes the list of ply 1 empty until a generator fills it.
    TrPnt[1] = TrPnt[2] = 0;
    testfe::Reset();
  }
  // Copies the word into a writable buffer, cutting it at 15 characters, and returns what
  // VerifyMove returns. An iop of 0 plays the move for good, 1 tries it and leaves it on the
  // board, 2 takes the tried move back.
  int Verify(const char *word, int16_t iop = 0) {
    char buf[16];
    snprintf(buf, sizeof buf, "%s", word);
    // No test expects 0xFFFF, so a later check that mv is 0 proves that VerifyMove wrote it, on
    // refusal too.
    mv = 0xFFFF;
    return VerifyMove(buf, iop, &mv);
  }
  uint16_t mv = 0;
};

// Form 0 is the coordinates, form 1 the short text, form 2 adds the row (the origin's for a piece,
// as in N1f3, the target's for a pawn capture, as in ed5), and form 3 names the origin file of a
// piece and stays empty for a pawn. Equal squares give four empty texts.
TEST_F(MovesNotation, AlgbrForms) {
  struct Case {
    const char *fen;
    const char *f, *t;
    uint16_t flags;
    const ProgramVariant *v;
    const char *forms[4];
  };
  // The two programs differ in form 1 of castling: small letters in the terminal program, capitals
  // in the protocol one.
  const ProgramVariant *T = &TerminalVariant, *P = &ProtocolVariant;
  const Case cases[] = {
      {Start, "e2", "e4", 0, T, {"e2e4", "e4", "e4", ""}},
      {"4k3/8/8/3p4/4P3/8/8/4K3 w - - 0 1", "e4", "d5", capture, T, {"e4d5", "ed", "ed5", ""}},
      {"7k/4P3/8/8/8/8/8/K7 w - - 0 1",
       "e7",
       "e8",
       promote | queen,
       T,
       {"e7e8q", "e8q", "e8q", ""}},
      {"3r3k/4P3/8/8/8/8/8/K7 w - - 0 1",
       "e7",
       "d8",
       capture | promote | knight,
       T,
       {"e7d8n", "edn", "ed8n", ""}},
      {Start, "g1", "f3", 0, T, {"g1f3", "Nf3", "N1f3", "Ngf3"}},
      {"r3k2r/8/8/8/8/8/8/R3K2R w KQkq - 0 1",
       "e1",
       "g1",
       castling,
       T,
       {"e1g1", "o-o", "O-O", "Keg1"}},
      {"r3k2r/8/8/8/8/8/8/R3K2R w KQkq - 0 1",
       "e8",
       "c8",
       castling,
       T,
       {"e8c8", "o-o-o", "O-O-O", "Kec8"}},
      {"r3k2r/8/8/8/8/8/8/R3K2R w KQkq - 0 1",
       "e1",
       "g1",
       castling,
       P,
       {"e1g1", "O-O", "O-O", "Keg1"}},
      {"r3k2r/8/8/8/8/8/8/R3K2R w KQkq - 0 1",
       "e1",
       "c1",
       castling,
       P,
       {"e1c1", "O-O-O", "O-O-O", "Kec1"}},
      {Start, "a1", "a1", 0, T, {"", "", "", ""}},
  };
  for (const Case &c : cases) {
    Load(c.fen, c.v);
    // The piece letter is not among the arguments, so the position must be loaded first. The side
    // to move does not matter: e8c8 is asked for with White to move.
    const MoveText text = algbr(Sq(c.f), Sq(c.t), static_cast<int16_t>(c.flags));
    for (int i = 0; i < 4; i++) EXPECT_STREQ(text.mvstr[i], c.forms[i]) << c.f << c.t << " form " << i;
  }
}

// The expected moves are packed as from * 256 + to, with a1 = 0 and h8 = 63. For e2e4 that is 12
// and 28, or 0x0C and 0x1C, giving 0x0C1C; g1f3 is 6 and 21, giving 0x0615.
TEST_F(MovesNotation, WordsAcceptedFromTheInitialPosition) {
  struct Case {
    const char *word;
    int accepted;
    uint16_t move;
  };
  const Case cases[] = {
      {"e2e4", 1, 0x0C1C}, {"e4", 1, 0x0C1C},   {"g1f3", 1, 0x0615}, {"Nf3", 1, 0x0615},
      {"N1f3", 1, 0x0615}, {"Ngf3", 1, 0x0615}, {"E2E4", 0, 0},      {"e2-e4", 0, 0},
      {"Ng1f3", 0, 0},     {"e5", 0, 0},        {"Nd2", 0, 0},       {"", 0, 0},
  };
  for (const Case &c : cases) {
    Load(Start);
    EXPECT_EQ(Verify(c.word), c.accepted) << c.word;
    EXPECT_EQ(mv, c.move) << c.word;
    // An accepted word leaves one move in the game and a refused one leaves none, so the same 1 or
    // 0 serves as the expected count.
    EXPECT_EQ(GameCnt, c.accepted) << c.word;
    EXPECT_TRUE(testfe::messages.empty()) << c.word; // no match is no report
  }
}

// Each case: a position, a word, the program, and what comes of it.
TEST_F(MovesNotation, MatchingReportsAndRefusals) {
  // The knights on f3 and b1 both reach d2. Either the file or the row of the origin tells them
  // apart, so four longer words are accepted where Nd2 is not.
  const char *Knights = "4k3/8/8/8/8/5N2/8/1N2K3 w - - 0 1";
  // The bishop on b4 pins the c3 knight to the king on e1. Ne2 still counts as ambiguous with the
  // g1 knight, because matching looks at generated moves before their legality is known; Nce2
  // matches one move and is then found illegal.
  const char *Pinned = "4k3/8/8/8/1b6/2N5/8/4K1N1 w - - 0 1";
  // The text of a promotion ends in its piece letter, so e7e8 and e8 without one match nothing and
  // are refused without a report.
  const char *Promo = "3r3k/4P3/8/8/8/8/8/K7 w - - 0 1";
  // The terminal program takes both spellings because o-o is its form 1 and O-O its form 2. In the
  // protocol program both forms are capitals, which leaves o-o without a match.
  const char *Castle = "r3k2r/8/8/8/8/8/8/R3K2R w KQkq - 0 1";
  const char *BlackCastle = "r3k2r/8/8/8/8/8/8/R3K2R b KQkq - 0 1";
  const char *Capture = "4k3/8/8/3p4/4P3/8/8/4K3 w - - 0 1";
  const ProgramVariant *T = &TerminalVariant, *P = &ProtocolVariant;
  struct Case {
    const char *fen, *word;
    const ProgramVariant *v;
    int ok;
    const char *msg;
  };
  const Case cases[] = {
      {Knights, "Nd2", T, 0, "Ambiguous Move!"},
      {Knights, "Nd2", P, 0, "Ambiguous move"},
      {Knights, "Nbd2", T, 1, ""},
      {Knights, "Nfd2", T, 1, ""},
      {Knights, "N1d2", T, 1, ""},
      {Knights, "N3d2", T, 1, ""},
      {Pinned, "Ne2", T, 0, "Ambiguous Move!"},
      {Pinned, "Nce2", T, 0, "Illegal Move!!"},
      {Pinned, "Nce2", P, 0, "Illegal move"},
      {Pinned, "Nge2", T, 1, ""},
      {Promo, "e7e8q", T, 1, ""},
      {Promo, "e8q", T, 1, ""},
      {Promo, "e7e8n", T, 1, ""},
      {Promo, "e7e8", T, 0, ""},
      {Promo, "e7d8q", T, 1, ""},
      {Promo, "edq", T, 1, ""},
      {Promo, "ed8q", T, 1, ""},
      {Promo, "e8", T, 0, ""},
      {Capture, "ed", T, 1, ""},
      {Capture, "ed5", T, 1, ""},
      {Capture, "exd5", T, 0, ""},
      {Castle, "e1g1", T, 1, ""},
      {Castle, "O-O", T, 1, ""},
      {Castle, "o-o", T, 1, ""},
      {Castle, "O-O-O", T, 1, ""},
      {Castle, "o-o-o", T, 1, ""},
      {Castle, "0-0", T, 0, ""},
      {Castle, "O-O", P, 1, ""},
      {Castle, "o-o", P, 0, ""},
      {Castle, "o-o-o", P, 0, ""},
      {BlackCastle, "e8c8", P, 1, ""},
      {BlackCastle, "O-O-O", P, 1, ""},
  };
  for (const Case &c : cases) {
    Load(c.fen, c.v);
    // Saved before the word is tried, since a refused move must leave the position, the hash key
    // and the move count as they were, even when it was made on the board to test its legality.
    std::string before = PositionToFen(opponent);
    uint32_t key = hashkey;
    EXPECT_EQ(Verify(c.word), c.ok) << c.fen << " " << c.word;
    std::string shown = testfe::messages.empty() ? "" : testfe::messages.back();
    EXPECT_EQ(shown, c.msg) << c.fen << " " << c.word;
    if (!c.ok) {
      EXPECT_EQ(PositionToFen(opponent), before) << c.word;
      EXPECT_EQ(hashkey, key) << c.word;
      EXPECT_EQ(GameCnt, 0) << c.word;
    }
  }
}

TEST_F(MovesNotation, PlayedMoveIsRecordedAndCharged) {
  Load(Start);
  TimeControl.moves[white] = 40;
  TimeControl.clock[white] = 600;
  // The test clock moves on by 7 seconds after time0 is set. The move is therefore charged 7, and
  // the clock falls from 600 to 593.
  time0 = static_cast<int32_t>(testfe::now);
  testfe::now += 7;
  Game50 = 0;
  ASSERT_EQ(Verify("Nf3"), 1);
  EXPECT_EQ(mv, PackMove(Sq("g1"), Sq("f3")));
  EXPECT_EQ(GameCnt, 1);
  // The count is raised before the move is stored, so the first move of a game is in entry 1.
  EXPECT_EQ(GameList[1].move, mv);
  EXPECT_EQ(GameList[1].score, 0);
  EXPECT_EQ(GameList[1].depth, 0);
  EXPECT_EQ(GameList[1].nodes, 0);
  EXPECT_EQ(GameList[1].time, 7);
  EXPECT_EQ(TimeControl.moves[white], 39);
  EXPECT_EQ(TimeControl.clock[white], 593);
  EXPECT_EQ(time0, testfe::now); // the user's clock restarts
  EXPECT_EQ(Game50, 0);          // a knight move keeps the fifty-move window
  EXPECT_EQ(testfe::Count("display(6,21,0),0"), 1);
  EXPECT_STREQ(algbr(MoveFrom(mv), MoveTo(mv), 0).coordinates(), "g1f3");

  Load(Start, &ProtocolVariant);
  ASSERT_EQ(Verify("e4"), 1);
  EXPECT_EQ(testfe::Count("display"), 0); // the protocol program draws nothing
}

TEST_F(MovesNotation, IrreversibleMovesRestartTheFiftyMoveWindow) {
  struct Case {
    const char *fen, *word;
    int resets;
  };
  const Case cases[] = {
      {Start, "e4", 1},
      {"4k3/8/8/3p4/4P3/8/8/4K3 w - - 0 1", "ed", 1},
      {"r3k2r/8/8/8/8/8/8/R3K2R w KQkq - 0 1", "O-O", 1},
      {"7k/4P3/8/8/8/8/8/K7 w - - 0 1", "e8q", 1}, // a pawn move, though a queen arrives
      {"4k3/8/8/8/8/8/8/R3K3 w - - 0 1", "Ra5", 0},
  };
  for (const Case &c : cases) {
    Load(c.fen);
    // A move count cannot be -5, so the value tells an untouched window from one restarted at
    // GameCnt, which is 1 after the move. The 2 put into rpthash does the same for the repetition
    // table, which is cleared along with it.
    Game50 = -5;
    rpthash[white][3] = 2;
    ASSERT_EQ(Verify(c.word), 1) << c.word;
    EXPECT_EQ(Game50, c.resets ? GameCnt : -5) << c.word;
    EXPECT_EQ(rpthash[white][3], c.resets ? 0 : 2) << c.word;
  }
  Load("7k/4P3/8/8/8/8/8/K7 w - - 0 1");
  ASSERT_EQ(Verify("e7e8q"), 1);
  // The move reported back is the packed one, without the promotion piece.
  EXPECT_STREQ(algbr(MoveFrom(mv), MoveTo(mv), 0).coordinates(), "e7e8");
}

// A copy of the position tables, for "exactly as before".
std::vector<int16_t> Position() {
  std::vector<int16_t> v;
  // Appends n values starting at p. Two-dimensional tables are passed by their first element with
  // the full size, such as 2 * 8 = 16 for PawnCnt and 2 * 256 = 512 for rpthash.
  auto add = [&](const int16_t *p, size_t n) { v.insert(v.end(), p, p + n); };
  add(board, 64), add(color, 64), add(Mvboard, 64), add(PieceCnt, 2), add(&PawnCnt[0][0], 16);
  add(mtl, 2), add(pmtl, 2), add(castld, 2), add(&rpthash[0][0], 512), add(&GameCnt, 1);
  add(&epsquare, 1);
  // The 32-bit key is split into two halves to fit the vector's 16-bit elements. The piece lists
  // are not in the copy, so a changed order within them does not count as a difference.
  v.push_back(static_cast<int16_t>(hashkey)), v.push_back(static_cast<int16_t>(hashkey >> 16));
  return v;
}

// Mode 1 leaves the move on the board with GameCnt raised but returns 0 in mv and charges no time
// control. Mode 2 ignores its word, undoes that move and returns 0 whether or not there was one to
// undo.
TEST_F(MovesNotation, TryingAMoveAndTakingItBack) {
  struct Case {
    const char *fen, *word;
  };
  const Case cases[] = {
      {Start, "Nf3"},
      {"4k3/8/8/3pP3/8/8/8/4K3 w - d6 0 1", "ed6"}, // en passant, the lists rebuilt
      {"r3k2r/8/8/8/8/8/8/R3K2R w KQkq - 0 1", "O-O-O"},
      {"3r3k/4P3/8/8/8/8/8/K7 w - - 0 1", "edq"},
  };
  for (const Case &c : cases) {
    Load(c.fen);
    std::vector<int16_t> before = Position();
    int16_t time_moves = TimeControl.moves[opponent];
    ASSERT_EQ(Verify(c.word, 1), 1) << c.word;
    EXPECT_EQ(mv, 0) << c.word;
    EXPECT_EQ(GameCnt, 1) << c.word;
    EXPECT_EQ(TimeControl.moves[opponent], time_moves) << c.word; // no bookkeeping
    EXPECT_EQ(Verify("ignored", 2), 0);
    EXPECT_EQ(Position(), before) << c.word;
    EXPECT_EQ(Verify("ignored", 2), 0); // a second take-back has nothing to undo
    EXPECT_EQ(Position(), before) << c.word;
  }
}

// Mode 1 tries the program's own guess; a refusal there is silent and changes
// nothing.
TEST_F(MovesNotation, TryingARefusedMoveReportsNothing) {
  struct Case {
    const char *fen, *word;
  };
  const Case cases[] = {
      {"4k3/8/8/8/1b6/2N5/8/4K1N1 w - - 0 1", "Nce2"}, // pinned
      {"4k3/8/8/8/1b6/2N5/8/4K1N1 w - - 0 1", "Ne2"},  // ambiguous
  };
  // Both programs are tried because their wording of a report differs, and neither may show one
  // here.
  for (const ProgramVariant *v : {&TerminalVariant, &ProtocolVariant})
    for (const Case &c : cases) {
      Load(c.fen, v);
      std::vector<int16_t> before = Position();
      EXPECT_EQ(Verify(c.word, 1), 0) << c.word;
      EXPECT_TRUE(testfe::messages.empty()) << c.word;
      EXPECT_EQ(Position(), before) << c.word;
    }
}

TEST_F(MovesNotation, RefusedMoveKeepsTheEnPassantSquare) {
  Load("4k3/8/8/8/3pP3/8/8/4KR2 b - e3 0 1");
  std::vector<int16_t> before = Position();
  // The rook on f1 attacks f8 along the open file, so the move is refused as illegal. Position
  // includes epsquare, so the comparison below fails if the refusal loses e3.
  EXPECT_EQ(Verify("Kf8"), 0); // into the rook's file
  EXPECT_EQ(Position(), before);
  EXPECT_EQ(Verify("de3"), 1); // the en passant capture is still there
  EXPECT_EQ(board[Sq("e4")], no_piece);
}

TEST_F(MovesNotation, AFullGameRecordTakesNoMoreMoves) {
  Load(Start);
  // Sets the count alone, without filling GameList, which is enough to make the record look full.
  GameCnt = MAXGAMEMOVES;
  std::vector<int16_t> before = Position();
  EXPECT_EQ(Verify("e4"), 0);
  EXPECT_EQ(Position(), before);
  EXPECT_EQ(testfe::messages.back(), "Illegal Move!!");
  EXPECT_EQ(Verify("e4", 1), 1); // a trial move still fits behind the record
  // The trial must be taken back before the comparison, as the copy holds both the board and
  // GameCnt.
  Verify("", 2);
  EXPECT_EQ(Position(), before);
  // With one place left the move is still accepted, which puts the limit exactly at MAXGAMEMOVES.
  GameCnt = MAXGAMEMOVES - 1;
  EXPECT_EQ(Verify("e4"), 1);
}

// Values are from * 256 + to, so White's o-o is 4 * 256 + 6 = 1030 and Black's 60 * 256 + 62 =
// 15422; the side chooses the castling row. The promotion letter is dropped, and a word too short
// for two squares gives 0.
TEST_F(MovesNotation, ParserValues) {
  struct Case {
    const char *word;
    int16_t side;
    uint16_t want;
  };
  const Case cases[] = {
      {"e2e4", white, 3100},  {"e7e8q", white, PackMove(52, 60)},
      {"o-o", white, 1030},   {"o-o", black, 15422},
      {"o-o-o", white, 1026}, {"o-o-o", black, 15418},
      {"a1h8", black, 63},    {"e2", white, 0},
      {"", white, 0},
  };
  for (const Case &c : cases) EXPECT_EQ(parser(c.word, c.side), c.want) << c.word;
}

TEST_F(MovesNotation, SkipWordsAndBlanks) {
  char line[] = "e2e4   12 7  x";
  InPtr = line;
  skip();
  EXPECT_STREQ(InPtr, "12 7  x");
  skip();
  EXPECT_STREQ(InPtr, "7  x");
  skipb();
  EXPECT_STREQ(InPtr, "7  x"); // not on a blank: stays
  // From "7  x" the first skip reaches the x and the second the end of the line. The further call
  // after the check must not run past the terminator.
  skip();
  skip();
  EXPECT_EQ(*InPtr, '\0'); // the end of the line stops it
  skip();
  EXPECT_EQ(InPtr, line + strlen(line));
  char blanks[] = "  \tword";
  InPtr = blanks;
  skipb();
  EXPECT_STREQ(InPtr, "\tword"); // only the space is a blank
}

// Which words count as moves, legal or not: a person types more forms than an
// interface sends, and no command word of either front end takes the shape.
TEST(MoveShape, TypedAndSentForms) {
  // The last two fields are the results expected under moves_typed and moves_sent. The two long
  // rows of plus signs differ by one sign, and that one more takes the word out of the sent shape
  // while it still counts as typed.
  const struct {
    const char *word;
    int typed, sent;
  } cases[] = {
      {"e2e4", 1, 1},        {"E2E4", 1, 1},      {"e2-e4", 1, 1},     {"e7xe8=Q", 1, 1},
      {"e7e8k", 0, 1},       {"Nf3", 1, 1},       {"nf3", 1, 0},       {"Ng1f3", 1, 1},
      {"exd5", 1, 1},        {"e:d5", 1, 0},      {"axb8=Q+", 1, 1},   {"e8Q", 1, 1},
      {"O-O", 1, 1},         {"o-o-o", 1, 1},     {"0-0", 1, 1},       {"O-o", 1, 0},
      {"Nf3!?", 1, 0},       {"Qh4#", 1, 1},      {"e4+++++++++++++", 1, 1},
      {"e4++++++++++++++", 1, 0},                 {"hint", 0, 0},      {"bk", 0, 0},
      {"sd", 0, 0},          {"e9", 0, 0},        {"i2i4", 0, 0},      {"", 0, 0},
  };
  for (const auto &c : cases) {
    EXPECT_EQ(MoveShaped(c.word, moves_typed), c.typed) << c.word;
    EXPECT_EQ(MoveShaped(c.word, moves_sent), c.sent) << c.word;
  }
}

} // namespace
