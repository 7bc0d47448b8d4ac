// Positions from an interface's FEN: the castling rights and the en passant
// square reach the engine's state (the moves it allows), and a refused FEN leaves
// the game exactly as it was.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "fen.h"
#include "rules.h"
#include "test_search_fixture.h"

using namespace searchtest;

namespace {

// Whether `move` is a legal move of the side on move after the FEN.
bool Allows(const char *fen, const char *move) {
  // Bare kings with no castling rights and no en passant square come first, so a right or capture
  // found below must stem from the FEN under test.
  StartPosition("4k3/8/8/8/8/8/8/4K3 w - - 0 1", 1);
  const char *why = nullptr;
  EXPECT_TRUE(SetFenPosition(fen, &why)) << fen << ": " << (why ? why : "");
  uint16_t flags;
  return LegalPackedMove(SideToMove, Move(move), &flags);
}

// Rows differ in one field at a time: with "Qkq" White loses e1g1 but keeps e1c1, and d4e3 is
// legal only while the FEN names e3.
TEST(Fen, CastlingRightsAndEnPassantReachTheMoves) {
  const char *rooks = "r3k2r/pppppppp/8/8/8/8/PPPPPPPP/R3K2R";
  const struct {
    std::string fen;
    const char *move;
    bool allowed;
  } cases[] = {
      {std::string(rooks) + " w KQkq - 0 1", "e1g1", true},
      {std::string(rooks) + " w KQkq - 0 1", "e1c1", true},
      {std::string(rooks) + " w Qkq - 0 1", "e1g1", false},
      {std::string(rooks) + " w Qkq - 0 1", "e1c1", true},
      {std::string(rooks) + " w kq - 0 1", "e1c1", false},
      {std::string(rooks) + " b KQk - 0 1", "e8g8", true},
      {std::string(rooks) + " b KQk - 0 1", "e8c8", false},
      {std::string(rooks) + " b - - 0 1", "e8g8", false},
      {"rnbqkbnr/ppp1pppp/8/8/3pP3/8/PPPP1PPP/RNBQKBNR b KQkq e3 0 3", "d4e3", true},
      {"rnbqkbnr/ppp1pppp/8/8/3pP3/8/PPPP1PPP/RNBQKBNR b KQkq - 0 3", "d4e3", false},
      {"rnbqkbnr/pp1ppppp/8/2pP4/8/8/PPP1PPPP/RNBQKBNR w KQkq c6 0 3", "d5c6", true},
  };
  for (const auto &c : cases)
    EXPECT_EQ(Allows(c.fen.c_str(), c.move), c.allowed) << c.fen << " " << c.move;
}

// The lenient reading of an interface's FEN: stale rights and en passant squares
// are dropped, X-FEN's file letters name the usual rooks, and what stays wrong is
// still refused. A case gives the FEN, whether it is taken, and the rights and en
// passant square the position then has (as PositionToFen writes them).
TEST(Fen, TheLenientReadingDropsWhatTheBoardCannotHave) {
  const struct {
    const char *fen;
    bool taken;
    const char *rights_and_ep; // the FEN's third and fourth fields afterwards
  } cases[] = {
      {"4k3/8/8/8/8/8/8/4K2R w KQkq - 0 1", true, "K -"},
      {"r3k2r/8/8/8/8/8/8/R3K2R w KQkk - 0 1", true, "KQk -"},
      {"r3k2r/8/8/8/8/8/8/R3K2R w HAha - 0 1", true, "KQkq -"},
      {"r3k2r/8/8/8/8/8/8/R3K2R w Hq - 0 1", true, "Kq -"},
      {"r3k2r/8/8/8/8/8/8/R3K2R w KKQ - 0 1", true, "KQ -"},
      {"4k3/8/8/8/8/8/8/4K3 w - - 0 0", true, "- -"},
      {"rnbqkbnr/pppppppp/8/8/4P3/8/PPPP1PPP/RNBQKBNR b KQkq e3 0 1", true, "KQkq -"},
      {"rnbqkbnr/ppp1pppp/8/8/3pP3/8/PPPP1PPP/RNBQKBNR b KQkq e3 0 3", true, "KQkq e3"},
      {"4k3/8/8/8/8/8/8/4K3 w - e6 0 1", true, "- -"},
      {"r3k2r/8/8/8/8/8/8/R3K2R w BGbg - 0 1", false, ""},
      {"r3k2r/8/8/8/8/8/8/R3K2R w KQkq e9 0 1", false, ""},
      {"4k3/8/8/8/8/8/8/4K3 w - - 0 -1", false, ""},
      {"R3k3/8/8/8/8/8/8/4K3 w - - 0 1", false, ""},
  };
  for (const auto &c : cases) {
    StartPosition("4k3/8/8/8/8/8/8/4K3 w - - 0 1", 1);
    const char *why = nullptr;
    ASSERT_EQ(SetFenPosition(c.fen, &why, fen_lenient), c.taken) << c.fen;
    if (!c.taken) continue;
    std::string fen = PositionToFen(SideToMove);
    std::string fields = fen.substr(fen.find(' ') + 3);
    EXPECT_EQ(fields.substr(0, fields.size() - 4), c.rights_and_ep) << c.fen;
  }
  // The strict reading still refuses what the lenient one forgives.
  const char *why = nullptr;
  EXPECT_FALSE(SetFenPosition("4k3/8/8/8/8/8/8/4K2R w KQkq - 0 1", &why));
  EXPECT_FALSE(SetFenPosition("r3k2r/8/8/8/8/8/8/R3K2R w HAha - 0 1", &why));
  EXPECT_FALSE(SetFenPosition("4k3/8/8/8/8/8/8/4K3 w - - 0 0", &why));
}

// A board an edit can leave: the engine must play on from it, and the tests of
// how it copes set such boards up. What the tables cannot hold stays refused.
TEST(Fen, TheEditReadingTakesWhatAnEditCanLeave) {
  const struct {
    const char *fen;
    bool edit, lenient;
  } cases[] = {
      {"4k2P/8/8/8/8/8/8/4K3 w - - 0 1", true, false},   // a pawn on the last rank
      {"4k3/8/8/8/8/8/2n5/R3K3 b Q - 0 1", true, false}, // the side not on move in check
      {"4k3/8/8/8/8/8/8/4K2R w KQkq - 0 1", true, true}, // rights dropped as leniently
      {"4k3/8/8/8/8/8/8/8 w - - 0 1", false, false},     // no white king
      {"4k3/8/8/8/8/8/8/4K3 w", false, false},           // fields missing
      // Seventeen black pieces: more than the piece list holds.
      {"rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNnQKBNR w - - 0 1", false, false},
  };
  for (const auto &c : cases) {
    const char *why = nullptr;
    StartPosition("4k3/8/8/8/8/8/8/4K3 w - - 0 1", 1);
    EXPECT_EQ(SetFenPosition(c.fen, &why, fen_edit), c.edit) << c.fen;
    StartPosition("4k3/8/8/8/8/8/8/4K3 w - - 0 1", 1);
    EXPECT_EQ(SetFenPosition(c.fen, &why, fen_lenient), c.lenient) << c.fen;
  }
}

TEST(Fen, SetsSideAndStartsARecord) {
  StartPosition("4k3/8/8/8/8/8/8/4K3 w - - 0 1", 1);
  Play(white, {"e1e2", "e8e7"});
  const char *why;
  ASSERT_TRUE(SetFenPosition("8/8/4k3/8/8/4K3/8/8 b - - 12 40", &why));
  EXPECT_EQ(SideToMove, black);
  EXPECT_EQ(GameCnt, 0);
  EXPECT_EQ(Game50, 1);
  EXPECT_EQ(FiftyBefore, 0);
  EXPECT_EQ(PieceList[white][0], 20);
  EXPECT_EQ(PieceList[black][0], 44);
  EXPECT_EQ(epsquare, -1);
}

// The reasons themselves are the transcripts' business; here, that nothing moved.
TEST(Fen, ARefusedFenChangesNothing) {
  // In order: empty text, no kings, e3 without a pawn on e4, a K right without a rook on h1, Black
  // in check with White to move, a surplus word, a negative move count.
  const char *refused[] = {
      "",
      "8/8/8/8/8/8/8/8 w - - 0 1",
      "4k3/8/8/8/8/8/8/4K3 w - e3 0 1",
      "4k3/8/8/8/8/8/8/R3K3 w K - 0 1",
      "R3k3/8/8/8/8/8/8/4K3 w - - 0 1",
      "4k3/8/8/8/8/8/8/4K3 w - - 0 1 extra",
      "4k3/8/8/8/8/8/8/4K3 w - - -1 1",
  };
  for (const char *fen : refused) {
    // Set anew for each FEN, with castling rights, an en passant square and Black to move, so that
    // a reset of any of them would show.
    StartPosition("r3k2r/pppppppp/8/8/4P3/8/PPPP1PPP/R3K2R b KQkq e3 0 1", 1);
    int16_t bd[64], co[64], mv[64], pl[2][16];
    memcpy(bd, board, sizeof bd);
    memcpy(co, color, sizeof co);
    memcpy(mv, Mvboard, sizeof mv);
    memcpy(pl, PieceList, sizeof pl);
    int16_t ep = epsquare, side = SideToMove, count = GameCnt;
    uint32_t key = hashkey;
    // Cleared on each pass, so a non-null value proves that this very refusal gave a reason.
    const char *why = nullptr;
    EXPECT_FALSE(SetFenPosition(fen, &why)) << fen;
    EXPECT_NE(why, nullptr) << fen;
    EXPECT_EQ(memcmp(bd, board, sizeof bd), 0) << fen;
    EXPECT_EQ(memcmp(co, color, sizeof co), 0) << fen;
    EXPECT_EQ(memcmp(mv, Mvboard, sizeof mv), 0) << fen;
    EXPECT_EQ(memcmp(pl, PieceList, sizeof pl), 0) << fen;
    EXPECT_EQ(epsquare, ep) << fen;
    EXPECT_EQ(SideToMove, side) << fen;
    EXPECT_EQ(GameCnt, count) << fen;
    EXPECT_EQ(hashkey, key) << fen;
  }
}

} // namespace
