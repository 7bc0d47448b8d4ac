// The attack test against a plain walk of the board's rays, over every square and
// both colours of many positions: those met in play below rich positions, and
// those of a move tried on the board alone, the way the rules try one.
#include <gtest/gtest.h>

#include <string>

#include "attacks.h"
#include "board.h"
#include "fen.h"
#include "moves.h"
#include "position.h"
#include "tables.h"
#include "testengine.h"

namespace {

// Is there a piece of kind k and colour side one step `off` away from mailbox m?
bool StepHolds(int m, int off, int16_t k, int16_t side) {
  int u = nunmap[m + off];
  return u >= 0 && board[u] == k && color[u] == side;
}

// Does a slider of colour side (kind k or a queen) stand first along `off` from m?
bool RayHolds(int m, int off, int16_t k, int16_t side) {
  for (int mm = m + off; nunmap[mm] >= 0; mm += off) {
    int u = nunmap[mm];
    if (color[u] == neutral) continue;
    return color[u] == side && (board[u] == k || board[u] == queen);
  }
  return false;
}

// The answer from the board alone: every piece found by stepping out from sq.
bool Attacked(int sq, int16_t side) {
  int m = Mailbox(sq), back = side == white ? -10 : 10;
  if (StepHolds(m, back - 1, pawn, side) || StepHolds(m, back + 1, pawn, side)) return true;
  for (int off : {8, -8, 12, -12, 19, -19, 21, -21})
    if (StepHolds(m, off, knight, side)) return true;
  for (int off : {1, -1, 10, -10, 9, -9, 11, -11})
    if (StepHolds(m, off, king, side)) return true;
  for (int off : {9, -9, 11, -11})
    if (RayHolds(m, off, bishop, side)) return true;
  for (int off : {1, -1, 10, -10})
    if (RayHolds(m, off, rook, side)) return true;
  return false;
}

// The first square where SqAtakd disagrees on the attacks of side, empty when
// none does.
std::string Disagreement(int16_t side) {
  for (int16_t sq = 0; sq < 64; sq++)
    if ((SqAtakd(sq, side) != 0) != Attacked(sq, side))
      return "square " + std::to_string(sq) + " by " + (side == white ? "white" : "black");
  return "";
}

// Makes the capture on the board squares only, as a trial of its legality does,
// and compares the attacks of the other colour there: the captured piece is
// still in that colour's sets. (The mover's own king is found through its list,
// which the trial leaves behind.)
void CompareOnTrial(int16_t side, const TreeNode &node) {
  int16_t f = node.from, t = node.to, bf = board[f], bt = board[t], ct = color[t];
  board[t] = bf, color[t] = side;
  board[f] = no_piece, color[f] = neutral;
  std::string where = Disagreement(otherside[side]);
  board[f] = bf, color[f] = side;
  board[t] = bt, color[t] = ct;
  EXPECT_EQ(where, "") << "trial of " << f << "-" << t << " in " << PositionToFen(side);
}

// Compares in this position and in every one below it to `depth` plies.
void CompareBelow(int16_t side, int16_t ply, int depth) {
  EXPECT_EQ(Disagreement(white) + Disagreement(black), "") << PositionToFen(side);
  if (depth == 0) return;
  MoveList(side, ply);
  for (int i = TrPnt[ply]; i < TrPnt[ply + 1]; i++) {
    TreeNode node = Tree[i];
    if (color[node.to] == otherside[side]) CompareOnTrial(side, node);
    MoveUndo undo = MakeMove(side, &node);
    if (!SqAtakd(PieceList[side][0], otherside[side]))
      CompareBelow(otherside[side], static_cast<int16_t>(ply + 1), depth - 1);
    UnmakeMove(side, &node, undo);
  }
}

TEST(Attacks, SqAtakdAgreesWithTheBoardsRays) {
  StartTestGame();
  const char *fens[] = {
      "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1",
      "r3k2r/p1ppqpb1/bn2pnp1/3PN3/1p2P3/2N2Q1p/PPPBBPPP/R3K2R w KQkq - 0 1",
      "8/2p5/3p4/KP5r/1R3p1k/8/4P1P1/8 w - - 0 1",
      "r3k2r/Pppp1ppp/1b3nbN/nP6/BBP1P3/q4N2/Pp1P2PP/R2Q1RK1 w kq - 0 1",
      // Three queens a side after promotions, and more about to come.
      "4k2q/PQ5P/8/2Qq4/5Q2/8/p5qp/4K3 w - - 0 1",
      // The kings a step from touching, pawns on the edge files and about to promote.
      "8/P6p/8/3k1K2/8/8/p6P/8 w - - 0 1",
      // Sliders lined up behind each other and behind the kings.
      "q2r2k1/1b6/8/3Q4/8/5B2/6K1/R2R4 b - - 0 1",
  };
  for (const char *fen : fens) {
    int16_t side;
    ASSERT_TRUE(SetPosition(fen, &side)) << fen;
    TrPnt[1] = 0;
    CompareBelow(side, 1, 2);
  }
}

// A position refused because the side not on move is in check goes on the board
// for the test and comes off again: the sets must follow it back.
TEST(Attacks, SqAtakdAgreesAfterARefusedPosition) {
  StartTestGame();
  int16_t side;
  ASSERT_TRUE(SetPosition("4k3/8/8/8/8/8/8/R3K3 w - - 0 1", &side));
  const char *why = nullptr;
  ASSERT_FALSE(SetFenPosition("4k3/8/8/8/8/8/4q3/4K2R b - - 0 1", &why));
  EXPECT_EQ(Disagreement(white) + Disagreement(black), "");
}

} // namespace
