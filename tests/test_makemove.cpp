// Making and unmaking moves: what each kind of move changes, and that taking it
// back restores the position, with the documented exceptions (epsquare, the order
// of a piece list after a capture, the promotion counts).
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "board.h"
#include "eval.h"
#include "hash.h"
#include "moves.h"
#include "position.h"
#include "testengine.h"

namespace {

// The position tables that UnmakeMove puts back exactly, piece lists included.
struct Tables {
  uint32_t hashkey, hashbd;
  // Each array must be at least as large as the engine table of the same name, because Now copies
  // by the size of the engine's table.
  int16_t board[64], color[64], Mvboard[64], Pindex[64], PieceList[2][16], PieceCnt[2];
  int16_t PawnCnt[2][8], mtl[2], pmtl[2], castld[2], rpthash[2][256], svalue[64], GameCnt;
};

Tables Now() {
  Tables t;
  // The struct ends in padding after GameCnt that no copy below fills. Without this clearing, the
  // byte comparison could call two equal positions different.
  memset(&t, 0, sizeof t);
  memcpy(t.board, board, sizeof board);
  memcpy(t.color, color, sizeof color);
  memcpy(t.Mvboard, Mvboard, sizeof Mvboard);
  // Pindex means nothing on an empty square, where a stale value may stay.
  for (int sq = 0; sq < 64; sq++) t.Pindex[sq] = board[sq] != no_piece ? Pindex[sq] : -1;
  memcpy(t.PieceList, PieceList, sizeof PieceList);
  memcpy(t.PieceCnt, PieceCnt, sizeof PieceCnt);
  memcpy(t.PawnCnt, PawnCnt, sizeof PawnCnt);
  memcpy(t.mtl, mtl, sizeof mtl);
  memcpy(t.pmtl, pmtl, sizeof pmtl);
  memcpy(t.castld, castld, sizeof castld);
  memcpy(t.rpthash, rpthash, sizeof rpthash);
  memcpy(t.svalue, svalue, sizeof svalue);
  t.GameCnt = GameCnt;
  t.hashkey = hashkey;
  t.hashbd = hashbd;
  return t;
}

// Compares byte for byte, so the order of a piece list counts, and so do list entries beyond
// PieceCnt.
bool operator==(const Tables &a, const Tables &b) {
  return memcmp(&a, &b, sizeof a) == 0;
}

// Holds one move at a time: Make keeps the node and the undo record that Unmake hands back, so a
// second Make before Unmake would lose the first move's record.
class MovesMake : public ::testing::Test {
protected:
  int16_t side = white;
  MoveUndo undo{-9, -9, -9, -9, -9};
  TreeNode node{};
  void SetUp() override {
    StartTestGame();
    memset(svalue, 0, sizeof svalue);
  }
  // Also sets side from the FEN, which Make then moves for. A failed ASSERT_TRUE leaves only this
  // helper; the calling test goes on.
  void Load(const char *fen) { ASSERT_TRUE(SetPosition(fen, &side)) << fen; }
  // The flags are passed on as given, so the caller must name the kind of move itself, such as
  // capture or castling.
  void Make(const char *f, const char *t, uint16_t flags) {
    node = TreeNode{Sq(f), Sq(t), 0, 0, flags};
    undo = MakeMove(side, &node);
  }
  void Unmake() { UnmakeMove(side, &node, undo); }
};

TEST_F(MovesMake, PawnDoubleStepAndBack) {
  Tables before = Now();
  Make("e2", "e4", 0);
  EXPECT_EQ(epsquare, Sq("e3"));
  EXPECT_EQ(PawnCnt[white][4], 1);
  EXPECT_EQ(Mvboard[Sq("e2")], 1);
  EXPECT_EQ(memcmp(rpthash, before.rpthash, sizeof rpthash), 0); // a pawn move is not counted
  EXPECT_EQ(GameCnt, 1);
  // The from square is in the high byte and the to square in the low one: e2 is 12 (0x0C) and e4
  // is 28 (0x1C).
  EXPECT_EQ(GameList[1].move, 0x0C1C);
  EXPECT_EQ(GameList[1].capture, no_piece);
  EXPECT_EQ(GameList[1].color, neutral);
  EXPECT_EQ(GameList[1].flags, 0);
  EXPECT_EQ(FROMsquare, Sq("e2"));
  EXPECT_EQ(TOsquare, Sq("e4"));
  EXPECT_EQ(board[Sq("e4")], pawn);
  EXPECT_EQ(PieceList[white][Pindex[Sq("e4")]], Sq("e4"));
  Unmake();
  EXPECT_TRUE(Now() == before);
  // Tables has no epsquare, so the comparison above says nothing about it.
  EXPECT_EQ(epsquare, -1);
}

TEST_F(MovesMake, ReversibleMoveCountsTheRepetitionKey) {
  // Taken before the move, because the count goes up under the position being left, indexed by the
  // low eight bits of its key.
  uint32_t key = hashkey;
  int16_t was = rpthash[white][key & 255];
  Tables before = Now();
  Make("g1", "f3", 0);
  EXPECT_EQ(rpthash[white][key & 255], was + 1);
  EXPECT_NE(hashkey, key);
  Unmake();
  EXPECT_EQ(rpthash[white][key & 255], was);
  EXPECT_TRUE(Now() == before);
}

// The pawn-structure part of INCscore when a pawn capture changes its file, plus
// the positional value of the captured piece.
TEST_F(MovesMake, PawnCaptureScoresTheFileChange) {
  struct Case {
    const char *why;
    const char *fen;
    const char *f, *t;
    int16_t svalue_t;
    int want;
  };
  // "Beyond" is the next file in the direction of the capture: c for e4xd5, f for Black's d4xe3. A
  // second pawn on the new file costs 15, while leaving one behind on the old file gains 15. The
  // knight capture has no pawn term, so only the victim's 7 remains.
  const Case cases[] = {
      {"no pawn beyond", "4k3/8/8/3p4/4P3/8/8/4K3 w - - 0 1", "e4", "d5", 0, -15},
      {"pawn beyond on c", "4k3/8/8/3p4/4P3/8/2P5/4K3 w - - 0 1", "e4", "d5", 0, 0},
      {"doubles up", "4k3/8/8/3p4/4P3/8/3P4/4K3 w - - 0 1", "e4", "d5", 0, -15},
      {"undoubles", "4k3/8/8/3p4/4P3/4P3/8/4K3 w - - 0 1", "e4", "d5", 0, 15},
      {"to the edge", "4k3/8/8/p7/1P6/8/8/4K3 w - - 0 1", "b4", "a5", 0, -15},
      {"black pawn", "4k3/5p2/8/8/3p4/4P3/8/4K3 b - - 0 1", "d4", "e3", 0, 0},
      {"victim's value", "4k3/8/8/3p4/4P3/8/2P5/4K3 w - - 0 1", "e4", "d5", 7, 7},
      {"a piece capture", "4k3/8/8/3p4/8/4N3/8/4K3 w - - 0 1", "e3", "d5", 7, 7},
  };
  for (const Case &c : cases) {
    Load(c.fen);
    // Cleared again after Load, so that the destination's entry is the only positional value that
    // can enter undo.inc.
    memset(svalue, 0, sizeof svalue);
    svalue[Sq(c.t)] = c.svalue_t;
    Tables before = Now();
    Make(c.f, c.t, capture);
    EXPECT_EQ(undo.inc, c.want) << c.why;
    EXPECT_EQ(undo.captured, pawn) << c.why;
    EXPECT_EQ(undo.to_value, c.svalue_t) << c.why;
    Unmake();
    EXPECT_EQ(memcmp(PawnCnt, before.PawnCnt, sizeof PawnCnt), 0) << c.why;
    EXPECT_EQ(hashkey, before.hashkey) << c.why;
  }
}

TEST_F(MovesMake, PromotionAndBack) {
  Load("3r3k/4P3/8/8/8/8/8/K7 w - - 0 1");
  svalue[Sq("e7")] = 20;
  HasQueen[white] = 0;
  Tables before = Now();
  int16_t mtl0 = mtl[white], pmtl0 = pmtl[white];
  Make("e7", "e8", promote | queen);
  EXPECT_EQ(board[Sq("e8")], queen);
  EXPECT_EQ(PawnCnt[white][4], 0);
  EXPECT_EQ(pmtl[white], pmtl0 - 100);
  // The queen's 1100 comes in and the pawn's 100 goes out. For the knight below it is 350 - 100 =
  // 250.
  EXPECT_EQ(mtl[white], mtl0 + 1000);
  EXPECT_EQ(HasQueen[white], 1);
  EXPECT_EQ(undo.inc, -20); // the pawn's positional value is gone
  Unmake();
  EXPECT_EQ(HasQueen[white], 1); // recounted by the next search, not here
  EXPECT_TRUE(Now() == before);

  // Capturing promotion to a knight: the rook leaves Black's list and comes back.
  Make("e7", "d8", capture | promote | knight);
  EXPECT_EQ(board[Sq("d8")], knight);
  EXPECT_EQ(mtl[white], mtl0 + 250);
  EXPECT_EQ(mtl[black], 1200);
  // The pawn leaves file e and is not counted on file d, although the capture ends there.
  EXPECT_EQ(PawnCnt[white][3] + PawnCnt[white][4], 0);
  Unmake();
  // The lists match as well, because the rook is Black's only piece besides the king: the end of
  // the list is its old place.
  EXPECT_TRUE(Now() == before);
}

TEST_F(MovesMake, EnPassantRebuildsTheListsInSquareOrder) {
  Load("4k3/8/8/2pPp3/8/8/8/4K2R w - e6 0 1");
  Make("d5", "e6", capture | enpassant);
  EXPECT_EQ(board[Sq("e5")], no_piece);
  EXPECT_EQ(color[Sq("e5")], neutral);
  EXPECT_EQ(board[Sq("e6")], pawn);
  // The record describes the destination square, and e6 was empty; the captured pawn stood on e5.
  EXPECT_EQ(GameList[GameCnt].capture, no_piece);
  EXPECT_EQ(GameList[GameCnt].color, neutral);
  // PieceCnt leaves out the king, which sits at index 0, so the c5 pawn alone makes 1. The
  // material is 1200 for the king plus 100.
  EXPECT_EQ(PieceCnt[black], 1);
  EXPECT_EQ(mtl[black], 1300);
  EXPECT_EQ(PawnCnt[white][3], 0);
  EXPECT_EQ(PawnCnt[white][4], 1);
  EXPECT_EQ(PieceList[white][1], Sq("h1"));
  EXPECT_EQ(PieceList[white][2], Sq("e6"));
  Unmake();
  EXPECT_EQ(board[Sq("e5")], pawn);
  EXPECT_EQ(color[Sq("e5")], black);
  EXPECT_EQ(board[Sq("d5")], pawn);
  EXPECT_EQ(board[Sq("e6")], no_piece);
  // Rebuilt again from the board: c5 before e5, h1 before d5.
  EXPECT_EQ(PieceList[black][1], Sq("c5"));
  EXPECT_EQ(PieceList[black][2], Sq("e5"));
  EXPECT_EQ(PieceList[white][1], Sq("h1"));
  EXPECT_EQ(PieceList[white][2], Sq("d5"));
  EXPECT_EQ(mtl[black], 1400);
}

TEST_F(MovesMake, CastlingAndBack) {
  Load("r3k2r/8/8/8/8/8/8/R3K2R w KQkq - 0 1");
  struct Case {
    int16_t who;
    const char *kf, *kt, *rf, *rt;
  };
  const Case cases[] = {{white, "e1", "g1", "h1", "f1"},
                        {white, "e1", "c1", "a1", "d1"},
                        {black, "e8", "g8", "h8", "f8"},
                        {black, "e8", "c8", "a8", "d8"}};
  for (const Case &c : cases) {
    // The position is not loaded again: each case relies on the Unmake before it having restored
    // the board.
    side = c.who;
    Tables before = Now();
    Make(c.kf, c.kt, castling);
    EXPECT_EQ(board[Sq(c.kt)], king) << c.kt;
    EXPECT_EQ(board[Sq(c.rt)], rook) << c.kt;
    EXPECT_EQ(board[Sq(c.kf)], no_piece) << c.kt;
    EXPECT_EQ(board[Sq(c.rf)], no_piece) << c.kt;
    EXPECT_EQ(PieceList[c.who][0], Sq(c.kt));
    EXPECT_EQ(PieceList[c.who][Pindex[Sq(c.rt)]], Sq(c.rt));
    EXPECT_EQ(castld[c.who], 1);
    EXPECT_EQ(Mvboard[Sq(c.kf)], 1);
    EXPECT_EQ(Mvboard[Sq(c.rf)], 1);
    EXPECT_EQ(GameList[GameCnt].color, c.who);
    EXPECT_EQ(GameList[GameCnt].capture, no_piece);
    // Builds the key afresh from the occupied squares. An error in updating hashkey that Unmake
    // cancels would pass the comparison with before, but not this one.
    uint32_t key = 0;
    for (int sq = 0; sq < 64; sq++)
      if (board[sq]) key ^= hashcode[color[sq]][board[sq]][sq].key;
    EXPECT_EQ(key, hashkey) << c.kt;
    Unmake();
    EXPECT_TRUE(Now() == before) << c.kt;
  }
}

TEST_F(MovesMake, CapturedPieceReturnsAtTheEndOfItsList) {
  Load("r3k1n1/8/8/8/8/8/8/R3K3 w - - 0 1");
  // The rook has to come before the knight, or its return at the end of the list would change
  // nothing visible.
  ASSERT_EQ(PieceList[black][1], Sq("a8"));
  ASSERT_EQ(PieceList[black][2], Sq("g8"));
  int16_t disturbed = Mvboard[Sq("a8")];
  Make("a1", "a8", capture);
  EXPECT_EQ(PieceCnt[black], 1);
  EXPECT_EQ(PieceList[black][1], Sq("g8")); // the gap is closed, order kept
  EXPECT_EQ(Pindex[Sq("g8")], 1);
  EXPECT_EQ(mtl[black], 1200 + 350);
  EXPECT_EQ(Mvboard[Sq("a8")], disturbed + 1);
  Unmake();
  EXPECT_EQ(PieceCnt[black], 2);
  EXPECT_EQ(PieceList[black][1], Sq("g8"));
  EXPECT_EQ(PieceList[black][2], Sq("a8"));
  EXPECT_EQ(Pindex[Sq("a8")], 2);
  EXPECT_EQ(board[Sq("a8")], rook);
  EXPECT_EQ(color[Sq("a8")], black);
  EXPECT_EQ(Mvboard[Sq("a8")], disturbed);
  // The same 2100 as before the capture, which had left 1550: only the list order differs.
  EXPECT_EQ(mtl[black], 1200 + 350 + 550);
}

} // namespace
