// Move selection: the book, iterative deepening with aspiration windows and the
// time each iteration may take (the budget comes from timeman.cpp), and playing and
// recording the chosen move.
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "attacks.h"
#include "board.h"
#include "book.h"
#include "timeman.h"
#include "eval.h"
#include "engine.h"
#include "hash.h"
#include "helpersearch.h"
#include "moves.h"
#include "movetext.h"
#include "rules.h"
#include "pvline.h"
#include "search.h"
#include "searchthreads.h"
#include "variant.h"

int16_t MaxSearchDepth, Awindow, Bwindow, contempt;
const char *DRAW;
MoveText PlayedMoveText;
int16_t GameEnded, EndedToMove;

// Kept from one iteration to the next and, through pondering, into the next call.
static int16_t score, alpha, beta, rpt;

// The root moves an interface allows (UCI's go searchmoves); none listed: all.
static uint16_t allowed_moves[ROOT_CHOICE_MAX];
static int16_t allowed_pieces[ROOT_CHOICE_MAX];
static int allowed_count;
static bool root_restricted; // this search's root list holds only allowed moves

void RestrictRootMoves(const uint16_t *moves, const int16_t *pieces, int n) {
  allowed_count = n < 0 ? 0 : n > ROOT_CHOICE_MAX ? ROOT_CHOICE_MAX : n;
  for (int i = 0; i < allowed_count; i++) allowed_moves[i] = moves[i], allowed_pieces[i] = pieces[i];
}

// A promotion is allowed with the piece it was listed with.
static bool Allowed(int16_t side, const TreeNode &n) {
  int16_t piece = (n.flags & promote) ? static_cast<int16_t>(n.flags & 7) : 0;
  for (int i = 0; i < allowed_count; i++)
    if (allowed_moves[i] == PackMove(n.from, n.to) && allowed_pieces[i] == piece)
      return LegalMove(side, &n) != 0;
  return false;
}

// Leaves only the allowed legal moves in the root list. A list naming no legal
// move restricts nothing: the interface still gets a move of its position.
static void KeepAllowedRootMoves(int16_t side) {
  root_restricted = false;
  if (allowed_count == 0) return;
  int16_t kept = TrPnt[1];
  for (int16_t i = TrPnt[1]; i < TrPnt[2]; i++)
    if (Allowed(side, Tree[i])) kept++;
  if (kept == TrPnt[1]) return;
  kept = TrPnt[1];
  for (int16_t i = TrPnt[1]; i < TrPnt[2]; i++)
    if (Allowed(side, Tree[i])) Tree[kept++] = Tree[i];
  TrPnt[2] = kept;
  root_restricted = true;
}

// Sorts the root list from position `first` on, best first.
static void SortRoot(int16_t first) {
  for (int16_t i = first; i < TrPnt[2]; i++) pick(i, static_cast<int16_t>(TrPnt[2] - 1));
  if (TrPnt[2] > first) BudgetAtOrdering();
}

static void ClearOrdering() {
  memset(history, 0, sizeof history);
  memset(killr0, 0, sizeof killr0);
  memset(killr1, 0, sizeof killr1);
  memset(killr2, 0, sizeof killr2);
  memset(killr3, 0, sizeof killr3);
  memset(PrVar, 0, sizeof PrVar);
}

static void StartSearch(int16_t side, int16_t iop) {
  NoteSearchRoot();
  if (reports.search_started) reports.search_started(side);
  ClearOrdering();
  TOsquare = FROMsquare = -1;
  PV = 0;
  if (iop != select_ponder) hint = 0;
  if (look->prints_search_lines) {
    char line[96];
    snprintf(line, sizeof line, "\nMove# %d    Target= %ld    Clock: %ld\n",
             TimeControl.moves[side], static_cast<long>(TimeMan.ResponseTime),
             static_cast<long>(TimeControl.clock[side]));
    ReportText(line);
  }
  rpt = 0;
  TrPnt[1] = 0;
  root = &Tree[0];
  alpha = static_cast<int16_t>(score - 90);
  beta = static_cast<int16_t>(score + 90);
  MoveList(side, 1);
  if (TrPnt[2] == TrPnt[1]) {
    // Not even a pseudo-legal move: the side is mated or stalemated, and the root
    // node must not hold a move of some earlier list.
    Tree[0] = TreeNode{0, 0, -9999, 0, exact};
    TrPnt[2] = 1;
    flag.timeout = 1;
  } else {
    KeepAllowedRootMoves(side);
    SortRoot(TrPnt[1]);
  }
  if (Book && !flag.timeout) OpeningBook(&hint);
  if (Book) flag.timeout = 1; // the book move stands first and is played unsearched
  NodeCnt = EvalNodes = HashCnt = HashAdd = 0;
  ForgetHelperNodes();
  ETnodes = variant->poll_interval;
  Zscore = 0;
  zwndw = 20;
}

static int16_t Clamp(int v) {
  return static_cast<int16_t>(v < -30000 ? -30000 : v > 30000 ? 30000 : v);
}

static void KeepPrincipalVariation() {
  for (int i = 1; i <= Sdepth; i++) killr0[i] = PrVar[i];
}

// The score of the second root move, or a lost score when there is none.
static int16_t SecondScore() {
  return TrPnt[2] - TrPnt[1] > 1 ? Tree[TrPnt[1] + 1].score : static_cast<int16_t>(-12000);
}

// An exact best root move ends the search, unless it is a mate longer than the
// iteration is deep: such a mate came through the table or an extension, and a
// deeper iteration may find a shorter one. Playing on towards whichever mate the
// first shallow iteration happens upon need not bring any mate closer.
static bool RootSettled() {
  return (root->flags & exact) && (root->score <= 9000 || 9999 - root->score <= Sdepth);
}

// After an iteration: the window and the time of the next, and whether to stop.
static void EndIteration(int16_t second) {
  ExtraTimeAfterIteration(score, second);
  // Every other move losing ends the search, unless the interface chose the moves
  // and wants each one's score and line (a single one among them).
  bool others_lost = second < -9000 && !root_restricted;
  if (RootSettled() || others_lost || IterationBudgetSpent()) {
    flag.timeout = 1;
  } else {
    Tscore[0] = score;
    Zscore = Zscore == 0 ? score : static_cast<int16_t>((Zscore + score) / 2);
  }
  beta = Clamp(score + Bwindow);
  zwndw = static_cast<int16_t>(abs(Zscore / 12) + 20);
  alpha = Clamp((score < Zscore ? score : Zscore) - Awindow - zwndw);
}

static void ReportDepth(char ch) {
  if (reports.depth) reports.depth(ch);
}

static int16_t DeepestIteration() {
  return MaxSearchDepth < DEEPEST_ITERATION ? MaxSearchDepth : DEEPEST_ITERATION;
}

// Returns the depth of the last iteration it completed.
static int16_t Iterate(int16_t side) {
  int16_t limit = DeepestIteration(), completed = Sdepth;
  while (!flag.timeout && Sdepth < limit) {
    Sdepth++;
    NoteMainIteration(Sdepth);
    ReportDepth(' ');
    score = search(side, 1, Sdepth, alpha, beta, PrVar, &rpt);
    KeepPrincipalVariation();
    // An interrupted iteration returns no real score: nothing to search again.
    if (score < alpha && !flag.timeout) {
      ReportDepth('-');
      ExtraTimeAfterFailLow();
      score = search(side, 1, Sdepth, -10000, score, PrVar, &rpt);
    }
    if (score > beta && !(root->flags & exact) && !flag.timeout) {
      ReportDepth('+');
      ExtraTimeAfterFailHigh();
      score = search(side, 1, Sdepth, score, 10000, PrVar, &rpt);
    }
    score = root->score;
    if (!flag.timeout) completed = Sdepth;
    if (variant->input_ends_search && reports.stop_asked && reports.stop_asked()) flag.timeout = 1;
    if (!flag.timeout) SortRoot(static_cast<int16_t>(TrPnt[1] + 1));
    if (reports.thinking) reports.thinking(score, PrVar, '.');
    KeepPrincipalVariation();
    EndIteration(SecondScore());
  }
  return completed;
}

// Mate, stalemate, repetition and no mating material, as the front ends report them.
// These are the search's findings; PlayMove confirms them before the game ends.
static void RecogniseOutcome(int16_t side) {
  score = root->score;
  if (rpt > 1) {
    root->flags |= drawn;
    DRAW = look->repetition_text;
  }
  if (score < -12000) {
    root->flags |= drawn;
    DRAW = "Score";
  }
  if (NoMatingMaterial()) {
    root->flags |= drawn;
    DRAW = "No pieces";
  }
  if (score == -9999 && !SqAtakd(PieceList[side][0], otherside[side])) {
    root->flags |= drawn;
    DRAW = "No moves";
  }
  if (GameCnt >= MAXGAMEMOVES) { // the game record is full
    root->flags |= drawn;
    DRAW = "Game too long";
  }
}

static void PrintSearchFigures() {
  char line[160];
  snprintf(line, sizeof line,
           "Nodes= %ld  Eval= %ld  Hash= %ld  Rate= %ld  CPU= %.2ld:%.2ld.%.2ld\n",
           static_cast<long>(SearchedNodes()), static_cast<long>(EvalNodes),
           static_cast<long>(HashCnt), static_cast<long>(evrate), static_cast<long>(cputimer / 6000),
           static_cast<long>((cputimer % 6000) / 100), static_cast<long>(cputimer % 100));
  ReportText(line);
}

// Only a legal move is played. The first root move can be illegal: without a
// searched score (no legal move, or a search stopped before it finished the
// first), or when the search's repetition shortcut scored the position after it
// as a draw before finding the king left en prise. The best legal move of the
// list is put in front then. Returns 0 when there is none.
static int LegalRoot(int16_t side) {
  if (root->score >= -9998 && LegalMove(side, root)) return 1;
  for (int16_t i = TrPnt[1]; i < TrPnt[2]; i++) {
    if (!LegalMove(side, &Tree[i])) continue;
    TreeNode t = Tree[i];
    Tree[i] = *root;
    *root = t;
    score = root->score;
    return 1;
  }
  return 0;
}

// Plays the chosen move and records it; returns 0 when no move is made: with no
// legal move, on a threefold repetition already on the board (the draw is
// claimed instead, where the program claims draws), or with the game record full.
static bool RootPlayable(int16_t side) {
  bool repeated = variant->claims_repetition && rpt > 2 && TimesRepeated(side) >= 3;
  return LegalRoot(side) && !repeated && GameCnt < MAXGAMEMOVES;
}

static int MakeRootMove(int16_t side) {
  if (!RootPlayable(side)) {
    PlayedMoveText = MoveText{};
    return 0;
  }
  INCscore = MakeMove(side, root).inc;
  SideToMove = otherside[side];
  PlayedMoveText = algbr(root->from, root->to, static_cast<int16_t>(root->flags));
  return 1;
}

static const char *DrawText(int16_t end) {
  switch (end) {
  case end_repetition:
    return look->repetition_text;
  case end_stalemate:
    return "No moves";
  case end_material:
    return "No pieces";
  case end_fifty:
    return "50 moves";
  default:
    return "";
  }
}

// The search's draws and mates are approximations (its repetition count ignores
// the side to move, castling and en passant, and its fifty-move test does not see
// a pawn move or capture at the root). Before the game is declared over, the
// position now on the board, `to_move` to move, is checked against the rules: a
// draw they do not confirm is not claimed and the game goes on.
static void ConfirmOutcome(int16_t to_move, int moved) {
  GameEnded = end_none;
  EndedToMove = to_move;
  const uint16_t not_drawn = static_cast<uint16_t>(~drawn);
  if (moved && score <= 9997 && !(root->flags & drawn)) return;
  int16_t end = RuleOutcome(to_move);
  if (end == end_mate) {
    root->flags &= not_drawn;
    GameEnded = end;
  } else if (end != end_none && ((root->flags & drawn) || !moved)) {
    root->flags |= drawn;
    DRAW = DrawText(end);
    GameEnded = end;
  } else if (moved) {
    root->flags &= not_drawn;
  } else {
    // Without a move and without a rule's end the game record is full: the game
    // stays declared drawn, as no further move can be recorded.
    GameEnded = end_record_full;
  }
}

static void RecordMove() {
  if (IrreversibleMove(board[root->to], root->flags)) RecordIrreversible();
  GameRecord &g = GameList[GameCnt];
  g.score = score;
  g.depth = Sdepth;
  g.nodes = SearchedNodes();
  g.time = static_cast<int16_t>(et);
  g.flags = root->flags;
}

static void PlayMove(int16_t side) {
  if (!Book) hint = PrVar[2];
  if (reports.clock) reports.clock(timing_restart);
  if (look->prints_search_lines) PrintSearchFigures();
  if (GameCnt >= MAXGAMEMOVES) flag.mate = 1;
  int moved = MakeRootMove(side);
  ConfirmOutcome(moved ? otherside[side] : side, moved);
  if (reports.move_played) reports.move_played();
  if (score == -9999 || score == 9998) flag.mate = 1;
  if (flag.mate) hint = 0;
  if (moved) RecordMove();
  ChargeComputerMove(side);
  if ((root->flags & drawn) && flag.bothsides) flag.mate = 1;
  // Without a move the game is over (a repetition claimed, mate or stalemate), or
  // the other side would simply move twice.
  if (!moved && GameEnded != end_none) flag.mate = 1;
  if (GameCnt >= variant->game_end_moves) flag.mate = 1;
  player = otherside[side];
  ForgetContinuedSearch();
  fflush(stdout);
}

// Searches the position; false when the front end has abandoned the search.
static bool ChooseMove(int16_t side, int16_t iop) {
  flag.timeout = 0;
  if (iop != select_ponder) player = side;
  AimAt(MoveBudget(side, iop));
  ExaminePosition();
  // Counts of hung pieces left by the last search must not shift the first window.
  hung[white] = hung[black] = 0;
  ScorePosition(side, &score);
  if (reports.side_to_move) reports.side_to_move();
  if (!Game().ContinuesSearch()) StartSearch(side, iop);
  // The helpers search while the game's search iterates, and end with it, however
  // it ends: a search already settled (a book move, no move) starts none.
  if (SearchThreads > 1 && !flag.timeout) StartHelperSearch(side, DeepestIteration());
  int16_t completed = Iterate(side);
  StopHelperSearch();
  TakeDeeperHelperResult(completed);
  RecogniseOutcome(side);
  if (iop == select_ponder) return true; // pondering plays nothing and keeps its depth
  // The interface has changed the game meanwhile and expects no move; it also
  // ends playing both sides, as the interrupt does, so that its line is read.
  if (reports.abandoned && reports.abandoned()) {
    hint = 0;
    ForgetContinuedSearch();
    flag.bothsides = 0;
    return false;
  }
  return true;
}

void SelectMove(int16_t side, int16_t iop) {
  if (ChooseMove(side, iop) && iop == select_play) PlayMove(side);
}

static void CopyText(char *to, size_t room, const MoveText &text) {
  snprintf(to, room, "%s", text.coordinates());
}

// The move found, named and its expected reply checked on the board after it: the
// move is made for that and taken back (SearchOnly puts the position back whole).
static void FoundMove(int16_t side, SearchResult *r) {
  if (!Book) hint = PrVar[2];
  if (!RootPlayable(side)) return;
  r->best = PackMove(root->from, root->to);
  r->best_flags = root->flags;
  r->score = root->score;
  const int16_t inc = INCscore;
  const MoveUndo undo = MakeMove(side, root);
  INCscore = undo.inc;
  CopyText(r->best_text, sizeof r->best_text,
           algbr(root->from, root->to, static_cast<int16_t>(root->flags)));
  uint16_t flags = 0;
  if (hint && LegalPackedMove(otherside[side], hint, &flags)) {
    r->ponder = hint;
    CopyText(r->ponder_text, sizeof r->ponder_text,
             algbr(MoveFrom(hint), MoveTo(hint), static_cast<int16_t>(flags)));
  }
  UnmakeMove(side, root, undo);
  INCscore = inc;
}

// What the search played, named as it was played.
static void PlayedMove(SearchResult *r) {
  if (!PlayedMoveText.coordinates()[0]) return;
  r->best = PackMove(root->from, root->to);
  r->best_flags = root->flags;
  r->score = root->score;
  r->ponder = hint;
  CopyText(r->best_text, sizeof r->best_text, PlayedMoveText);
}

static_assert(search_play == select_play && search_ponder == select_ponder);

// Searches without playing: the caller keeps its position exactly. Taking a move
// back clears the en passant square, and a capture taken back puts its piece at
// the end of its side's list, where the next search's move generation would meet
// it in another order; the last move's squares are the evaluation's too.
static SearchResult SearchOnly(int16_t side) {
  SearchResult r;
  const PositionTables kept = position_tables;
  const int16_t from = FROMsquare, to = TOsquare;
  if (ChooseMove(side, search_only)) FoundMove(side, &r);
  position_tables = kept;
  FROMsquare = from;
  TOsquare = to;
  return r;
}

SearchResult SearchPosition(int16_t side, SearchPlay play) {
  if (play == search_only) return SearchOnly(side);
  SearchResult r;
  if (!ChooseMove(side, play)) return r;
  if (play == search_play) {
    PlayMove(side);
    PlayedMove(&r);
  }
  if (play == search_ponder) r.score = root->score;
  return r;
}

void StopSearch() {
  flag.timeout = 1;
}
