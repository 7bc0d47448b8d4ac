// Move generation and ordering: the lists, their scores and flags, castling
// rights, pick, the guard of the move stack, and perft counts over positions rich
// in castling, en passant and promotion.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "attacks.h"
#include "board.h"
#include "eval.h"
#include "hash.h"
#include "moves.h"
#include "position.h"
#include "search.h"
#include "testengine.h"
#include "variant.h"

namespace {

std::string MoveText(const TreeNode &n) {
  return SquareName(n.from) + SquareName(n.to);
}

// The list of a ply as "e2e4 d2d4 ...".
std::string ListText(int ply) {
  std::string s;
  for (int i = TrPnt[ply]; i < TrPnt[ply + 1]; i++) s += (s.empty() ? "" : " ") + MoveText(Tree[i]);
  return s;
}

void ClearOrdering() {
  memset(history, 0, sizeof history);
  memset(killr0, 0, sizeof killr0);
  memset(killr1, 0, sizeof killr1);
  memset(killr2, 0, sizeof killr2);
  memset(killr3, 0, sizeof killr3);
  memset(svalue, 0, sizeof svalue);
  PV = 0;
  TOsquare = -1;
  TrPnt[1] = 0;
}

class MovesGen : public ::testing::Test {
protected:
  int16_t side = white;
  void SetUp() override {
    StartTestGame();
    ClearOrdering();
  }
  void Load(const char *fen) { ASSERT_TRUE(SetPosition(fen, &side)) << fen; }
  // Plays the generated move with this text for `who`, as the search would.
  void Play(int16_t who, const char *mv) {
    MoveList(who, 1);
    for (int i = TrPnt[1]; i < TrPnt[2]; i++)
      if (MoveText(Tree[i]) == mv) {
        MakeMove(who, &Tree[i]);
        return;
      }
    FAIL() << "no move " << mv;
  }
};

TEST_F(MovesGen, InitialPositionOrderAndScores) {
  MoveList(white, 1);
  EXPECT_EQ(ListText(1), "h2h3 h2h4 g2g3 g2g4 f2f3 f2f4 e2e3 e2e4 d2d3 d2d4 c2c3 c2c4 b2b3 b2b4 "
                         "a2a3 a2a4 g1f3 g1h3 b1a3 b1c3");
  for (int i = TrPnt[1]; i < TrPnt[2]; i++) {
    EXPECT_EQ(Tree[i].score, -20000) << MoveText(Tree[i]);
    EXPECT_EQ(Tree[i].flags, 0) << MoveText(Tree[i]);
    EXPECT_EQ(Tree[i].reply, 0) << MoveText(Tree[i]);
  }
}

TEST_F(MovesGen, BonusesOfKillersHistoryAndRecapture) {
  Load("4k3/8/8/3p4/4P3/2N5/8/4K3 w - - 0 1");
  PV = 1;
  killr0[3] = PackMove(Sq("c3"), Sq("b5"));
  killr1[3] = PackMove(Sq("c3"), Sq("a4"));
  killr2[3] = PackMove(Sq("c3"), Sq("e2"));
  killr3[3] = PackMove(Sq("e1"), Sq("d2"));
  killr1[1] = PackMove(Sq("e1"), Sq("f2"));
  history[Sq("c3") * 64 + Sq("d1")] = 7;        // White's half
  history[4096 + Sq("c3") * 64 + Sq("b1")] = 9; // Black's half: no effect
  TOsquare = Sq("d5");
  MoveList(white, 3);
  struct Case {
    const char *mv;
    int score;
  };
  const Case cases[] = {
      {"c3b5", -18000},
      {"c3a4", -19940},
      {"c3e2", -19950},
      {"e1d2", -19960},
      {"e1f2", -19970},
      {"c3d1", -19993},
      {"c3b1", -20000},
      {"e4d5", -20000 + 500 + 100 - 1}, // recapture on the square just moved to
      {"c3d5", -20000 + 500 + 100 - 2}, // the cheaper attacker first
  };
  for (const Case &c : cases) {
    bool found = false;
    for (int i = TrPnt[3]; i < TrPnt[4]; i++)
      if (MoveText(Tree[i]) == c.mv) {
        found = true;
        EXPECT_EQ(Tree[i].score, c.score) << c.mv;
      }
    EXPECT_TRUE(found) << c.mv;
  }
  EXPECT_EQ(Swag0, killr0[3]);
  EXPECT_EQ(Swag4, killr1[1]);
  PV = 0; // without a principal variation the first killer gets nothing
  MoveList(white, 3);
  EXPECT_EQ(Swag0, 0);
}

struct NodeWant {
  const char *mv;
  uint16_t flags;
  int score;
};

void ExpectList(int ply, const std::vector<NodeWant> &want) {
  ASSERT_EQ(TrPnt[ply + 1] - TrPnt[ply], static_cast<int>(want.size())) << ListText(ply);
  for (size_t k = 0; k < want.size(); k++) {
    const TreeNode &n = Tree[TrPnt[ply] + k];
    EXPECT_EQ(MoveText(n), want[k].mv) << k;
    EXPECT_EQ(n.flags, want[k].flags) << want[k].mv << " node " << k;
    EXPECT_EQ(n.score, want[k].score) << want[k].mv << " node " << k;
  }
}

TEST_F(MovesGen, PromotionGivesFourNodesAndCaptureListTheQueenOnly) {
  Load("3r3k/4P3/8/8/8/8/8/K7 w - - 0 1");
  MoveList(white, 1);
  std::vector<NodeWant> want = {
      {"e7e8", 0x000D, -19200}, {"e7e8", 0x000A, -19400}, {"e7e8", 0x000C, -19450},
      {"e7e8", 0x000B, -19500}, {"e7d8", 0x020D, -18651}, {"e7d8", 0x020A, -18851},
      {"e7d8", 0x020C, -18901}, {"e7d8", 0x020B, -18951}, {"a1b1", 0, -20000},
      {"a1a2", 0, -20000},      {"a1b2", 0, -20000}};
  ExpectList(1, want);
  CaptureList(white, 1);
  ExpectList(1, {{"e7d8", 0x020D, 1100}, {"e7e8", 0x000D, 1100}});
}

// The capture list in generation order: pieces as listed, each slider's rays in
// walking order, on each ray only the nearest piece and only an enemy one; pieces
// with nothing to take, even behind a blocker, add nothing.
TEST_F(MovesGen, CaptureListTakesTheNearestPieceOfEachRayInWalkingOrder) {
  struct Case {
    const char *fen, *list;
  };
  const Case cases[] = {
      // Queen d4: d6 before d8, nothing behind its own f6, down the board to b2
      // and e3; the knight on c2 also takes e3.
      {"k2r4/6n1/3p1P2/8/n2Q4/4p3/1bN5/R6K w - - 0 1",
       "a1a4:346 c2e3:98 d4d6:95 d4a4:345 d4e3:95 d4b2:350 f6g7:349"},
      // Rooks and bishops of both kinds of ray, a king that takes.
      {"r3k2r/1b4b1/8/3pP3/2B2R2/8/1q3n2/R3K2R w KQkq - 0 1",
       "e1f2:344 a1a8:546 h1h8:546 c4d5:97 f4f2:346"},
      // Black to move: rays going down the board, a knight behind a rook.
      {"4k3/8/2n5/1P1b4/1R2r3/8/BQ2P2N/4K3 b - - 0 1", "e4b4:546 e4e2:96 d5a2:352 c6b4:548"},
      // A pawn about to promote with nothing to take still queens by its push.
      {"4k3/P7/8/8/8/8/8/4K3 w - - 0 1", "a7a8:1100"},
      {"4k3/8/8/8/8/8/7p/K7 b - - 0 1", "h2h1:1100"},
      // Nothing to take anywhere.
      {"4k3/pppppppp/8/8/8/8/PPPPPPPP/4K3 w - - 0 1", ""},
  };
  for (const Case &c : cases) {
    Load(c.fen);
    CaptureList(side, 1);
    std::string got;
    for (int i = TrPnt[1]; i < TrPnt[2]; i++) {
      got += (got.empty() ? "" : " ") + MoveText(Tree[i]) + ":" + std::to_string(Tree[i].score);
      EXPECT_EQ(GenScore[i], Tree[i].score) << c.fen << " node " << i;
    }
    EXPECT_EQ(got, c.list) << c.fen;
  }
}

TEST_F(MovesGen, PawnArrivingOnTheSeventhRowIsAThreat) {
  Load("3rk3/8/4P3/8/8/3p4/8/K7 w - - 0 1");
  MoveList(white, 1);
  ExpectList(1, {{"e6e7", pawnthreat, -19400},
                 {"a1b1", 0, -20000},
                 {"a1a2", 0, -20000},
                 {"a1b2", 0, -20000}});
  Load("4k3/8/8/8/8/3p4/2N5/K7 b - - 0 1");
  MoveList(black, 1);
  EXPECT_EQ(Tree[TrPnt[1]].flags, pawnthreat);               // d3d2
  EXPECT_EQ(Tree[TrPnt[1] + 1].flags, capture | pawnthreat); // d3c2
  EXPECT_EQ(Tree[TrPnt[1] + 1].score, -20000 + 350 - 1 + 600);
}

TEST_F(MovesGen, EnPassantOnlyFromMoveList) {
  Load("4k3/3p4/8/4P3/8/8/8/4K3 b - - 0 1");
  Play(black, "d7d5");
  EXPECT_EQ(epsquare, Sq("d6"));
  MoveList(white, 2);
  ASSERT_GE(TrPnt[3] - TrPnt[2], 2);
  EXPECT_EQ(MoveText(Tree[TrPnt[2] + 1]), "e5d6");
  EXPECT_EQ(Tree[TrPnt[2] + 1].flags, capture | enpassant);
  EXPECT_EQ(Tree[TrPnt[2] + 1].score, -20000); // lands on an empty square
  CaptureList(white, 2);
  EXPECT_EQ(TrPnt[3], TrPnt[2]);
}

// epsquare left from a double step of the side that is given the move again
// (or a stray one in a set-up position) offers no capture of a pawn not there.
TEST_F(MovesGen, NoEnPassantWithoutThePawnBehindTheSquare) {
  struct Case {
    const char *fen;
    int16_t who;
  };
  const Case cases[] = {
      {"4k3/8/8/8/4P3/8/3P4/4K3 w - e3 0 1", white}, // White's own double step
      {"4k3/8/8/3PN3/8/8/8/4K3 w - e6 0 1", white},  // a knight behind e6, not a pawn
      {"4k3/8/8/3P4/8/8/8/4K3 w - e6 0 1", white},   // nothing behind e6
  };
  for (const Case &c : cases) {
    Load(c.fen);
    MoveList(c.who, 1);
    for (int i = TrPnt[1]; i < TrPnt[2]; i++)
      EXPECT_FALSE(Tree[i].flags & enpassant) << c.fen << " " << MoveText(Tree[i]);
  }
}

// The castling moves MoveList offers, in order.
std::string Castlings(int16_t side) {
  MoveList(side, 1);
  std::string s;
  for (int i = TrPnt[1]; i < TrPnt[2]; i++)
    if (Tree[i].flags & castling) s += (s.empty() ? "" : " ") + MoveText(Tree[i]);
  return s;
}

TEST_F(MovesGen, CastlingRights) {
  // Moves are "w e1f1" / "b g2h1"; the castlings listed are those of the side to
  // move in the FEN.
  struct Case {
    const char *why;
    const char *fen;
    std::vector<const char *> moves;
    const char *want;
  };
  const Case cases[] = {
      {"both free", "4k3/8/8/8/8/8/8/R3K2R w KQ - 0 1", {}, "e1g1 e1c1"},
      {"black both", "r3k2r/8/8/8/8/8/8/4K3 b kq - 0 1", {}, "e8g8 e8c8"},
      {"king went and came back", "4k3/8/8/8/8/8/8/R3K2R w KQ - 0 1", {"w e1f1", "w f1e1"}, ""},
      {"rook captured and replaced",
       "4k3/7R/8/8/8/8/6b1/R3K2R w KQ - 0 1",
       {"b g2h1", "w h7h1"},
       "e1c1"},
      {"knight on b1", "4k3/8/8/8/8/8/8/RN2K2R w KQ - 0 1", {}, "e1g1"},
      {"in check", "4r1k1/8/8/8/8/8/8/R3K2R w KQ - 0 1", {}, ""},
      {"passing square attacked", "5rk1/8/8/8/8/8/8/R3K2R w KQ - 0 1", {}, "e1c1"},
      {"destination attacked", "2r3k1/8/8/8/8/8/8/R3K2R w KQ - 0 1", {}, "e1g1"},
      {"rook square and b1 attacked", "br2k3/8/8/8/8/8/8/R3K2R w KQ - 0 1", {}, "e1g1 e1c1"},
  };
  for (const Case &c : cases) {
    Load(c.fen);
    int16_t who = side;
    for (const char *mv : c.moves) Play(mv[0] == 'w' ? white : black, mv + 2);
    EXPECT_EQ(Castlings(who), c.want) << c.why;
  }
  Load("4k3/8/8/8/8/8/8/R3K2R w KQ - 0 1");
  castld[white] = 1;
  EXPECT_EQ(Castlings(white), "") << "already castled";
}

TEST_F(MovesGen, PickBringsTheFirstOfTheBestToTheFront) {
  const int16_t scores[] = {5, 9, 3, 9, -4};
  for (int i = 0; i < 5; i++)
    Tree[i] = TreeNode{static_cast<int16_t>(i), static_cast<int16_t>(10 + i), scores[i],
                       static_cast<uint16_t>(100 + i), static_cast<uint16_t>(i)};
  pick(0, 4);
  EXPECT_EQ(Tree[0].from, 1);
  EXPECT_EQ(Tree[0].to, 11);
  EXPECT_EQ(Tree[0].score, 9);
  EXPECT_EQ(Tree[0].reply, 101);
  EXPECT_EQ(Tree[0].flags, 1);
  EXPECT_EQ(Tree[1].from, 0); // the displaced node takes the winner's place
  EXPECT_EQ(Tree[1].reply, 100);
  pick(1, 4);
  EXPECT_EQ(Tree[1].from, 3);
  pick(4, 4);
  EXPECT_EQ(Tree[4].from, 4);
}

// The search's selection reads the generated scores eight at a time, and the last
// part of a list together with scores already seen; it must choose as pick does,
// the first of the highest, over lists short and long, with the best anywhere and
// ties everywhere, pick after pick down the whole list.
TEST_F(MovesGen, PickGeneratedChoosesAsPickDoes) {
  const std::vector<std::vector<int16_t>> lists = {
      {7},
      {3, 3},
      {1, 2, 3, 4, 5, 6, 7, 8},
      {8, 7, 6, 5, 4, 3, 2, 1, 9},
      {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 5},
      {-20000, -19990, -20000, -19990, -18000, -20000, -19990, -18000, -20000, -18000},
      {4, 1, 4, 1, 4, 1, 4, 1, 4, 1, 6, 1, 6, 1, 6, 1, 6, 1, 6, 1, 2, 9, 2, 9, 2},
      {-32768, 32767, -32768, 32767, 0, 0, 0, 0, 0, 32767, -32768},
  };
  for (const auto &scores : lists) {
    const int16_t base = 40, last = static_cast<int16_t>(base + scores.size() - 1);
    auto fill = [&] {
      for (size_t i = 0; i < scores.size(); i++) {
        Tree[base + i] = TreeNode{static_cast<int16_t>(i), 0, scores[i], 0, 0};
        GenScore[base + i] = scores[i];
      }
    };
    fill();
    std::vector<int16_t> order;
    for (int16_t p = base; p <= last; p++) {
      pick(p, last);
      order.push_back(Tree[p].from);
    }
    fill();
    for (int16_t p = base; p <= last; p++) {
      pick_generated(p, last);
      EXPECT_EQ(Tree[p].from, order[p - base]) << "pick " << p - base << " of " << scores.size();
    }
    for (int16_t i = base; i <= last; i++) EXPECT_EQ(GenScore[i], Tree[i].score) << i - base;
  }
}

TEST_F(MovesGen, OrderingInTheProtocolProgramResetsTheBudget) {
  StartTestGame(&ProtocolVariant);
  TreeNode rootnode{};
  struct Case {
    int16_t tcflag;
    int32_t level, clock, moves;
    int16_t tcmoves, optime, sdepth, rootscore;
    int32_t ft;
    int32_t want;
  };
  const Case cases[] = {
      {0, 10, 0, 0, 0, 0, 0, 0, 0, 10},    {0, 0, 0, 0, 0, 0, 0, 0, 0, 1}, // never below one second
      {1, 0, 600, 37, 40, 2, 0, 0, 0, 18}, // r = 600/40 - 2 = 13; 13 + 37*13/81
      {2, 0, 600, 0, 0, 5, 0, 0, 0, 15},   // 600/30 - 5
      {0, 10, 0, 0, 0, 0, 3, 50, 4, 6},    // a good root score lets the ponder time go
      {0, 10, 0, 0, 0, 0, 3, -50, 4, 10},
  };
  for (const Case &c : cases) {
    TCflag = c.tcflag, Level = c.level, TimeControl.clock[white] = c.clock;
    TimeControl.clock[black] = 99999, TimeControl.moves[white] = static_cast<int16_t>(c.moves);
    TCmoves = c.tcmoves, OperatorTime = c.optime, Sdepth = c.sdepth, ft = c.ft;
    rootnode.score = c.rootscore;
    root = &rootnode;
    Zscore = 0, zwndw = 20;
    flag.timeout = 1, TimeMan.ExtraTime = 33;
    BudgetAtOrdering();
    EXPECT_EQ(TimeMan.ResponseTime, c.want) << "TCflag " << c.tcflag << " Sdepth " << c.sdepth;
    EXPECT_EQ(flag.timeout, 0);
    EXPECT_EQ(TimeMan.ExtraTime, 0);
  }
  StartTestGame();
  flag.timeout = 1, TimeMan.ExtraTime = 33, TimeMan.ResponseTime = 77;
  BudgetAtOrdering();
  EXPECT_EQ(flag.timeout, 1);
  EXPECT_EQ(TimeMan.ExtraTime, 33);
  EXPECT_EQ(TimeMan.ResponseTime, 77);
  root = nullptr;
  ForgetContinuedSearch();
}

// Nine queens and a king have about 200 moves; generating them with the stack
// nearly full, or at the deepest ply, must stop at the ends of the tables.
TEST_F(MovesGen, GeneratorsStopAtTheEndOfTheStack) {
  Load("QQQQQQQQ/8/8/8/8/8/Q7/K6k w - - 0 1");
  MoveList(white, 1);
  int full = TrPnt[2] - TrPnt[1];
  ASSERT_GT(full, 100);
  for (int ply : {5, MAXPLY}) {
    Tree[TREE_SIZE - 31].from = 77; // last node of the list below
    TrPnt[ply] = TREE_SIZE - 30;
    MoveList(white, static_cast<int16_t>(ply));
    EXPECT_EQ(TrPnt[ply + 1], TREE_SIZE) << ply;
    EXPECT_EQ(Tree[TREE_SIZE - 31].from, 77);
    TrPnt[ply] = TREE_SIZE;
    CaptureList(white, static_cast<int16_t>(ply));
    EXPECT_EQ(TrPnt[ply + 1], TREE_SIZE);
  }
  int16_t saved = TrPnt[MAXPLY + 1];
  MoveList(white, MAXPLY + 1); // no list of that ply exists
  CaptureList(white, MAXPLY + 1);
  EXPECT_EQ(TrPnt[MAXPLY + 1], saved);
  // A promotion with room for two of its four nodes keeps the best two.
  Load("8/4P3/8/8/8/8/8/K6k w - - 0 1");
  TrPnt[7] = TREE_SIZE - 2;
  MoveList(white, 7);
  EXPECT_EQ(TrPnt[8], TREE_SIZE);
  EXPECT_EQ(Tree[TREE_SIZE - 2].flags, promote | queen);
  EXPECT_EQ(Tree[TREE_SIZE - 1].flags, promote | knight);
}

// A copy of everything UnmakeMove restores; the piece lists are compared as sets
// because a captured piece comes back at the end of its list.
struct State {
  uint64_t onlist[2];
  uint32_t hashkey, hashbd;
  int16_t board[64], color[64], Mvboard[64], PieceCnt[2], PawnCnt[2][8], mtl[2], pmtl[2];
  int16_t castld[2], GameCnt;
};

void Capture(State &s) {
  memset(&s, 0, sizeof s);
  memcpy(s.board, board, sizeof board);
  memcpy(s.color, color, sizeof color);
  memcpy(s.Mvboard, Mvboard, sizeof Mvboard);
  memcpy(s.PieceCnt, PieceCnt, sizeof PieceCnt);
  memcpy(s.PawnCnt, PawnCnt, sizeof PawnCnt);
  memcpy(s.mtl, mtl, sizeof mtl);
  memcpy(s.pmtl, pmtl, sizeof pmtl);
  memcpy(s.castld, castld, sizeof castld);
  s.GameCnt = GameCnt, s.hashkey = hashkey, s.hashbd = hashbd;
  for (int c = 0; c < 2; c++) {
    s.onlist[c] = 0;
    for (int i = 0; i <= PieceCnt[c]; i++) s.onlist[c] |= uint64_t{1} << PieceList[c][i];
  }
}

bool ListsConsistent() {
  for (int c = 0; c < 2; c++) {
    if (board[PieceList[c][0]] != king) return false;
    for (int i = 0; i <= PieceCnt[c]; i++)
      if (Pindex[PieceList[c][i]] != i || color[PieceList[c][i]] != c) return false;
  }
  return true;
}

bool KeysFromBoard() {
  uint32_t k = 0, b = 0;
  for (int sq = 0; sq < 64; sq++)
    if (board[sq] != no_piece)
      k ^= hashcode[color[sq]][board[sq]][sq].key, b ^= hashcode[color[sq]][board[sq]][sq].bd;
  return k == hashkey && b == hashbd;
}

bool Same(const State &a, const State &b) {
  return memcmp(&a, &b, sizeof a) == 0;
}

// Counts leaves as the perft program does, checking after every make that the
// keys match the board and after every take-back that all is restored.
int64_t CheckedPerft(int16_t side, int16_t ply, int depth) {
  MoveList(side, ply);
  int64_t total = 0;
  for (int i = TrPnt[ply]; i < TrPnt[ply + 1]; i++) {
    State before{}, after{};
    Capture(before);
    MoveUndo undo = MakeMove(side, &Tree[i]);
    EXPECT_TRUE(KeysFromBoard()) << MoveText(Tree[i]);
    if (!SqAtakd(PieceList[side][0], otherside[side]))
      total +=
          depth == 1 ? 1 : CheckedPerft(otherside[side], static_cast<int16_t>(ply + 1), depth - 1);
    UnmakeMove(side, &Tree[i], undo);
    Capture(after);
    if (!Same(before, after) || !ListsConsistent()) {
      ADD_FAILURE() << "not restored after " << MoveText(Tree[i]) << " in " << PositionToFen(side);
      return -1;
    }
  }
  return total;
}

TEST_F(MovesGen, PerftCountsWithEveryMoveCheckedAndTakenBack) {
  struct Case {
    const char *fen;
    int depth;
    int64_t nodes;
  };
  const Case cases[] = {
      {"rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1", 4, 197281},
      {"r3k2r/p1ppqpb1/bn2pnp1/3PN3/1p2P3/2N2Q1p/PPPBBPPP/R3K2R w KQkq -", 3, 97862},
      {"8/2p5/3p4/KP5r/1R3p1k/8/4P1P1/8 w - -", 5, 674624},
      {"r3k2r/Pppp1ppp/1b3nbN/nP6/BBP1P3/q4N2/Pp1P2PP/R2Q1RK1 w kq - 0 1", 4, 422333},
      {"rnbq1k1r/pp1Pbppp/2p5/8/2B5/8/PPP1NnPP/RNBQK2R w KQ - 1 8", 3, 62379},
  };
  for (const Case &c : cases) {
    Load(c.fen);
    EXPECT_EQ(CheckedPerft(side, 1, c.depth), c.nodes) << c.fen;
  }
}

} // namespace
