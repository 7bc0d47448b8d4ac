// The alpha-beta search: one routine serves the full-width search and, with no
// depth left, the quiescence search that stands pat and looks at captures only.
#include "search.h"

#include <cstdlib>

#include "board.h"
#include "busymoves.h"
#include "checks.h"
#include "consistency.h"
#include "eval.h"
#include "engine.h"
#include "hash.h"
#include "moves.h"
#include "rules.h"

// A node of the search as its steps see it: the side to move, its ply and depth,
// the window (the table's bound and the moves searched raise alpha), where its
// best line goes, the repetition count its parent reads, and its static score.
struct Searcher::SearchNode {
  int16_t side, ply, depth, alpha, beta;
  uint16_t *bstline;
  int16_t *rpt;
  int16_t score;
};

// Checks, pawns about to promote and capture sequences are looked at more deeply
// than the nominal depth; with no depth left, a node whose tactics the captures
// alone would misjudge gets one ply with all moves.
int16_t Searcher::AdjustDepth(const SearchNode &n, int16_t in_check) {
  const int16_t side = n.side, ply = n.ply, depth = n.depth, score = n.score;
  const int16_t alpha = n.alpha, beta = n.beta;
  if (depth > 0) {
    if (in_check) return depth < 2 ? 2 : depth;
    bool recapture = flag.extend && ply > 2 && alpha < score && score < beta && CptrFlag[ply - 1] &&
                     CptrFlag[ply - 2];
    if (PawnThreat[ply - 1] || recapture) return static_cast<int16_t>(depth + 1);
    return depth;
  }
  if (score >= alpha && (in_check || PawnThreat[ply - 1] || (hung[side] > 1 && ply == Sdepth + 1)))
    return 1;
  // Two checks in a row by different pieces often lead to mate.
  if (score <= beta && ply >= 5 && ply <= Sdepth + 3 && ChkFlag[ply - 2] && ChkFlag[ply - 4] &&
      ChkFlag[ply - 2] != ChkFlag[ply - 4])
    return 1;
  return depth;
}

// A draw scores `contempt` for the computer and the opposite for its opponent.
int16_t Searcher::DrawScore(int16_t side) {
  return side == computer ? contempt : static_cast<int16_t>(-contempt);
}

// Plays one move of the list, searches the reply and leaves the result in the
// node, marked `exact` when it is final and `drawn` when it is a draw.
void Searcher::SearchMove(const SearchNode &n, TreeNode *node, uint16_t *childline) {
  const int16_t side = n.side, ply = n.ply, depth = n.depth, alpha = n.alpha;
  int16_t childrpt = 0;
  const MoveUndo undo = MakeMove(side, node);
  INCscore = undo.inc;
  PawnThreat[ply] = static_cast<int16_t>(node->flags & pawnthreat);
  CptrFlag[ply] = static_cast<int16_t>(node->flags & capture);
  Tscore[ply] = node->score;
  PV = node->reply;
  int16_t child_depth = depth > 1 ? static_cast<int16_t>(depth - 1) : 0;
  int16_t s = static_cast<int16_t>(-search(otherside[side], static_cast<int16_t>(ply + 1),
                                           child_depth, static_cast<int16_t>(-n.beta),
                                           static_cast<int16_t>(-alpha), childline, &childrpt));
  node->score = s;
  // A mate is final, but a score at or below alpha is only a bound: a root move
  // that failed low with a mate-sized bound is searched again next iteration.
  if (abs(s) > 9000 && s > alpha)
    node->flags |= exact;
  else if (childrpt == 1)
    node->score = static_cast<int16_t>(s / 2);
  // The reply side with no legal move and not in check is stalemated.
  bool stalemate = node->score == 9999 - ply && ChkFlag[ply] == 0;
  if (childrpt >= 2 || FiftyCount() > 99 || stalemate) {
    node->flags |= drawn | exact;
    if (!helper) DRAW = "";
    node->score = DrawScore(side);
  }
  node->reply = childline[ply + 1];
  UnmakeMove(side, node, undo);
}

void Searcher::CopyLine(uint16_t *bestline, int16_t ply, const TreeNode *node,
                        const uint16_t *childline) {
  bestline[ply] = PackMove(node->from, node->to);
  int j = ply + 1;
  for (; j < MAXPLY - 1 && childline[j]; j++) bestline[j] = childline[j];
  bestline[j] = 0;
}

// The root list is kept best first: a new best root move goes to the front and
// the moves before it shift up one place, keeping their order.
void Searcher::MoveToFront(int16_t pnt) {
  TreeNode t = Tree[pnt];
  for (int k = pnt; k > TrPnt[1]; k--) Tree[k] = Tree[k - 1];
  Tree[TrPnt[1]] = t;
}

// History and killers order the later searches of this move selection. A killer
// is not kept when it only recaptures on the square the previous move went to.
void Searcher::UpdateOrdering(const SearchNode &n, int16_t best, uint16_t m) {
  const int16_t ply = n.ply, beta = n.beta;
  int h = (n.side == black ? 4096 : 0) + MoveFrom(m) * 64 + MoveTo(m);
  if (history[h] < 150) {
    int raised = history[h] + 2 * n.depth;
    history[h] = static_cast<uint8_t>(raised > 255 ? 255 : raised);
  }
  bool has_previous = ply > 1 || GameCnt > 0;
  int previous_to = has_previous ? MoveTo(GameList[GameCnt].move) : -1;
  if (MoveTo(m) != previous_to) {
    if (best > beta && killr1[ply] != m) {
      killr2[ply] = killr1[ply];
      killr1[ply] = m;
    }
    if (best <= beta) killr3[ply] = m;
  }
  killr0[ply] = best > 9000 ? m : 0;
}

// The probe at a node below the root. Returns 1 when the node is settled, with
// its score in *result.
int Searcher::ProbeNode(SearchNode &n, int16_t *result) {
  int16_t stored;
  MV_ASSERT(KeysAgree());
  if (!ProbeTTable(n.side, n.ply, n.depth, &n.alpha, &n.beta, &stored)) return 0;
  n.bstline[n.ply] = PV;
  n.bstline[n.ply + 1] = 0;
  if (n.beta == TABLE_SETTLED) {
    *result = stored;
    return 1;
  }
  if (n.beta < n.alpha) {
    // The stored bound settles the node. Returned one below itself, a mate would
    // be announced a ply away from the one found.
    int16_t bound = static_cast<int16_t>(n.alpha + 1);
    *result = abs(bound) > 9000 ? bound : n.alpha;
    return 1;
  }
  return 0;
}

// No node is searched past the deepest ply the per-ply records hold, nor when the
// game record could not take one more trial move.
// A node whose move list might not fit on what is left of the move stack is
// treated as a leaf: a list cut short could make a position with moves look like
// mate or stalemate.
constexpr int16_t LIST_ROOM = 320;

bool Searcher::BeyondHorizon(int16_t ply) {
  int16_t horizon = static_cast<int16_t>(Sdepth + (Sdepth <= 1 ? 7 : 11));
  return ply > horizon || ply >= SEARCH_PLY_LIMIT || GameCnt + 1 >= GAMELIST_SIZE ||
         (ply > 1 && TrPnt[ply] > TREE_SIZE - LIST_ROOM);
}

// A node goes into the table only with its true value or a lower bound the table
// marks as one. A best move that merely reached alpha or beta holds a bound that
// the table would take for the exact value (with mate scores it would hand out
// mates that are not there). A node whose every move leaves the king en prise while
// it is not in check is stalemate, which only its parent scores as the draw it is.
bool Searcher::TableTakes(int16_t ply, int16_t best, int16_t alpha0, int16_t beta) {
  if (best == -(10000 - ply) && ChkFlag[ply - 1] == 0) return false;
  return best > alpha0 && best != beta;
}

// The move at `pnt` beat the best so far: it becomes the best, its line the
// node's line, and at the root the front of the list. Returns its score.
int16_t Searcher::TakeBetterMove(SearchNode &n, int16_t pnt, const uint16_t *childline,
                                 int16_t *pbst) {
  const int16_t ply = n.ply, depth = n.depth;
  TreeNode *node = &Tree[pnt];
  int16_t s = node->score;
  // A move that raises alpha gains the remaining depth, so that of two equal
  // scores the one found with more depth left wins.
  if (depth > 0 && s > n.alpha && !(node->flags & exact)) {
    s = static_cast<int16_t>(s + depth);
    node->score = s;
  }
  if (s > n.alpha) n.alpha = s;
  *pbst = pnt;
  CopyLine(n.bstline, ply, node, childline);
  if (ply == 1) {
    if (s > Tree[TrPnt[1]].score) {
      MoveToFront(pnt);
      *pbst = TrPnt[1];
    }
    if (Sdepth > 2 && !helper)
      ReportThinking(s, n.bstline, s > n.beta ? '+' : s < n.alpha ? '-' : '&');
  }
  return s;
}

// How often a helper tells the game's search how many nodes it has searched.
constexpr int32_t PUBLISH_INTERVAL = 4096;

void Searcher::PublishNodes() {
  nodes_seen->store(NodeCnt, std::memory_order_relaxed);
  publish_at = NodeCnt + PUBLISH_INTERVAL;
}

// Searches the move at `pnt` of the node's list, unless its result is final, and
// takes it when it beats the best so far. Returns false once the search stops.
bool Searcher::TryListMove(SearchNode &n, int16_t pnt, uint16_t *childline, bool marks,
                           int16_t *best, int16_t *pbst) {
  TreeNode *node = &Tree[pnt];
  if (!(node->flags & exact)) {
    const uint32_t mark = marks ? BusyMoveKey(hashkey, n.side, ListedMove(*node)) : 0;
    if (marks) MarkMoveBusy(mark);
    SearchMove(n, node, childline);
    if (marks) ClearMoveBusy(mark);
  }
  if (node->score > *best && !Stopped()) *best = TakeBetterMove(n, pnt, childline, pbst);
  // The clock and the front end are the game's; a helper only reports its count.
  if (helper) {
    if (NodeCnt > publish_at) PublishNodes();
  } else if (NodeCnt > ETnodes) {
    ClockCheck();
  }
  return !Stopped();
}

// A helper leaves a move that another thread is searching for later, except the
// first of a node's list, whose result every thread needs before the rest, and a
// move whose result is final, which costs nothing.
bool Searcher::PutsOff(const SearchNode &n, int16_t pnt) {
  if (!helper || pnt == TrPnt[n.ply] || (Tree[pnt].flags & exact)) return false;
  return MoveIsBusy(BusyMoveKey(hashkey, n.side, ListedMove(Tree[pnt])));
}

// The most moves of one node a helper puts off; any further busy move it searches
// in its turn.
constexpr int PUT_OFF_ROOM = 32;

// Where the move a helper put off stands now: the root's list moves a new best
// move to the front, so the places of the moves before it shift.
int16_t Searcher::PlaceOf(int16_t ply, uint32_t listed) {
  for (int16_t pnt = TrPnt[ply]; pnt < TrPnt[ply + 1]; pnt++)
    if (ListedMove(Tree[pnt]) == listed) return pnt;
  MV_ASSERT(false);
  return TrPnt[ply];
}

// The best-first loop over the node's list; returns its best score. The moves a
// helper put off are searched after the rest.
int16_t Searcher::SearchList(SearchNode &n, bool cut_armed, int16_t best) {
  const int16_t ply = n.ply, depth = n.depth, beta = n.beta;
  uint16_t childline[MAXPLY];
  int16_t pbst = TrPnt[ply];
  if (best > n.alpha) n.alpha = best;
  int16_t alpha0 = n.alpha; // the bound the moves must beat for an exact value
  const bool marks = marks_moves && depth >= BUSY_MOVE_DEPTH;
  uint32_t later[PUT_OFF_ROOM];
  int put_off = 0, taken_up = 0;
  int16_t next = TrPnt[ply];
  while (best < beta) {
    int16_t pnt;
    if (next < TrPnt[ply + 1]) {
      pnt = next++;
      if (ply > 1) {
        if (!helper) BudgetAtOrdering();
        pick_generated(pnt, static_cast<int16_t>(TrPnt[ply + 1] - 1));
      }
      const TreeNode *node = &Tree[pnt];
      // A capture that cannot bring the score up to alpha is not worth trying.
      if (cut_armed && n.score + node->score < n.alpha) break;
      if (ply == 1) {
        if (!helper && flag.post) ReportCurrentMove(pnt, node->from, node->to);
        if (pnt > TrPnt[1] && !helper) ExtraTimeBeforeRootMove(best, n.alpha, node->score);
      }
      if (marks && put_off < PUT_OFF_ROOM && PutsOff(n, pnt)) {
        later[put_off++] = ListedMove(*node);
        continue;
      }
    } else if (taken_up < put_off) {
      pnt = PlaceOf(ply, later[taken_up++]);
    } else {
      break;
    }
    childline[ply + 1] = 0;
    if (!TryListMove(n, pnt, childline, marks, &best, &pbst))
      return static_cast<int16_t>(-Tscore[ply - 1]);
  }
  uint16_t m = PackMove(Tree[pbst].from, Tree[pbst].to);
  if (flag.hash && ply <= Sdepth && *n.rpt == 0 && best == n.alpha &&
      TableTakes(ply, best, alpha0, beta)) {
    MV_ASSERT(KeysAgree());
    PutInTTable(n.side, ply, best, depth, n.alpha, beta, m);
  }
  if (depth > 0) UpdateOrdering(n, best, m);
  return best;
}

int16_t Searcher::search(int16_t side, int16_t ply, int16_t depth, int16_t alpha, int16_t beta,
                         uint16_t *bstline, int16_t *rpt) {
  MV_ASSERT(side == white || side == black);
  MV_ASSERT(ply >= 1 && ply <= SEARCH_PLY_LIMIT);
  // A table's lower bound may raise a node's alpha to exactly its beta: its moves
  // are then searched in an empty window, never in an inverted one.
  MV_ASSERT(alpha <= beta);
  MV_ASSERT(depth >= 0 && depth <= DEEPEST_ITERATION);
  MV_ASSERT(bstline != nullptr && rpt != nullptr);
  NodeCnt++;
  *rpt = 0;
  if (ply <= Sdepth + 3 && rpthash[side][hashkey & 0xFF] > 0) repetition(rpt);
  if (ply > 1 && *rpt == 1) return 0;
  int16_t slk = 0, in_check = 0;
  int16_t score = evaluate(side, ply, alpha, beta, INCscore, &slk, &in_check);
  if (score > 9000) { // the previous move left its king en prise
    bstline[ply] = 0;
    return score;
  }
  SearchNode n{side, ply, depth, alpha, beta, bstline, rpt, score};
  n.depth = AdjustDepth(n, in_check);
  int16_t settled;
  if (n.depth > 0 && ply > 1 && flag.hash && ProbeNode(n, &settled)) return settled;
  if (BeyondHorizon(ply)) return score;
  if (n.depth <= 0 && score > n.beta) return score;
  if (ply > 1) {
    if (n.depth > 0)
      MoveList(side, ply);
    else
      CaptureList(side, ply);
  }
  if (TrPnt[ply] == TrPnt[ply + 1]) return score;
  if (n.depth > 0) return SearchList(n, false, -12000);
  bool cut_armed = ply > Sdepth + 1 && ChkFlag[ply - 2] == 0 && slk == 0;
  return SearchList(n, cut_armed, score);
}
