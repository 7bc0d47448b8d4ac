// A typed move: find the one pseudo-legal move of the side to move whose text
// forms match the word, play it if it leaves its own king safe, and record it.
#include <cstring>

#include "attacks.h"
#include "board.h"
#include "engine.h"
#include "hash.h"
#include "moves.h"
#include "notation.h"
#include "rules.h"
#include "timeman.h"

namespace {

// Kept between calls so that a move tried in mode 1 can be taken back in mode 2.
TreeNode xnode;
MoveUndo undo;
int16_t cnt, pnt;
int16_t kept_epsquare;
bool tried = false; // a mode 1 move is on the board

// A form left empty (the fourth one of a pawn move) stands for no text, so an
// empty word is no move rather than a match of every pawn move.
bool Matches(const char *s, const MoveText &text) {
  for (const char *form : text.mvstr)
    if (form[0] != '\0' && strcmp(s, form) == 0) return true;
  return false;
}

// The move list of ply 2 leaves the root list of ply 1 in front of it intact.
void FindMatches(const char *s) {
  cnt = 0;
  MoveList(opponent, 2);
  for (pnt = TrPnt[2]; pnt < TrPnt[3]; pnt++) {
    TreeNode &node = Tree[pnt];
    if (Matches(s, algbr(node.from, node.to, static_cast<int16_t>(node.flags)))) {
      cnt++;
      xnode = node;
    }
  }
}

// Rejections are reported for a typed move only. A tried move is the program's
// own guess (the pondering front ends try the expected reply), and a protocol
// line "Illegal move" then would tell the interface that its last move was
// refused.
void Reject(int16_t iop, const char *text) {
  if (iop == verify_play) ReportMessage(text);
}

// A refused move leaves the position as it was, en passant square included.
bool PlayIfSafe(int16_t iop) {
  kept_epsquare = epsquare;
  undo = MakeMove(opponent, &xnode);
  INCscore = undo.inc;
  if (!SqAtakd(PieceList[opponent][0], computer)) return true;
  UnmakeMove(opponent, &xnode, undo);
  epsquare = kept_epsquare;
  Reject(iop, look->illegal_text);
  return false;
}

void Record(uint16_t *mv) {
  int16_t f = xnode.from, t = xnode.to;
  if (reports.display) reports.display(f, t, 0, static_cast<int16_t>(xnode.flags));
  // A window kept open across a promotion could match positions before it as
  // repetitions and count its moves toward the fifty.
  if (IrreversibleMove(board[t], xnode.flags)) RecordIrreversible();
  GameRecord &rec = GameList[GameCnt];
  rec.score = rec.depth = 0;
  rec.nodes = 0;
  if (reports.clock) reports.clock(timing_restart);
  ChargeOpponentMove(opponent);
  rec.time = static_cast<int16_t>(et);
  *mv = PackMove(f, t);
  SideToMove = otherside[opponent];
}

} // namespace

MoveVerdict VerifyMove(char *s, int16_t iop, uint16_t *mv) {
  *mv = 0;
  if (iop == verify_take_back) {
    // Only a tried move is taken back, and only once.
    if (tried) {
      UnmakeMove(opponent, &xnode, undo);
      epsquare = kept_epsquare;
      tried = false;
    }
    return {verdict_no_move};
  }
  tried = false;
  FindMatches(s);
  if (cnt == 0) return {verdict_no_move};
  if (cnt > 1) {
    Reject(iop, look->ambiguous_text);
    return {verdict_refused};
  }
  // The game record has room for MAXGAMEMOVES moves; a full game takes no more.
  if (iop == verify_play && GameCnt >= MAXGAMEMOVES) {
    Reject(iop, look->illegal_text);
    return {verdict_refused};
  }
  if (!PlayIfSafe(iop)) return {verdict_refused};
  if (iop == verify_try) {
    tried = true;
    return {verdict_moved};
  }
  Record(mv);
  return {verdict_moved};
}
