// What the protocol program writes while and after it thinks.
#include <csignal>
#include <cstdio>

#include "attacks.h"
#include "timeman.h"
#include "board.h"
#include "eval.h"
#include "figures.h"
#include "helpersearch.h"
#include "engine.h"
#include "moves.h"
#include "notation.h"
#include "platform/interrupt.h"
#include "pvline.h"
#include "rules.h"
#include "search.h"
#include "uxdsp.h"

int16_t analyze_mode, analyze_black;
int32_t resign_count, start;
int64_t search_start_ms;
int16_t current_root_move = -1;

static const char *const ColorStr[2] = {"White", "Black"};

// The interface takes "resign" as the end of the game; a lost position is given
// up once, on the third bad score of the process.
static int Resigns() {
  if (root->score > -1500) return 0;
  return ++resign_count == 3;
}

// The result line of the protocol ends the game in the interface; a text alone
// ("game is a draw", "computer mates") it may not read, and would play on while
// we wait in force mode. A draw is claimed only when the rules confirm it.
static const char *ResultReason() {
  switch (GameEnded) {
  case end_mate:
    return EndedToMove == white ? "Black mates" : "White mates";
  case end_stalemate:
    return "Stalemate";
  case end_repetition:
    return "Draw by repetition";
  case end_fifty:
    return "Draw by fifty-move rule";
  case end_material:
    return "Insufficient material";
  case end_record_full:
    return "Game too long"; // no rule's draw, but no move can follow
  default:
    return nullptr;
  }
}

static void ResultLine() {
  if (const char *reason = ResultReason())
    printf("%s {%s}\n", ResultText(GameEnded, EndedToMove), reason);
}

static void GameRemark() {
  if (root->flags & drawn) {
    puts("game is a draw");
    flag.force = 1;
  } else if (root->score > 9997) {
    puts("computer mates");
    flag.force = 1;
  } else if (root->score < -9000) {
    puts("Opponent will soon mate!");
  } else if (root->score > 9000) {
    puts("Computer will soon mate!");
  }
}

// When no move was made (its text is empty) the game is over: there is no move
// line, and no resignation either, only the remark and the result.
void OutputMove() {
  ChargeMoveClock();
  const char *played = PlayedMoveText.coordinates();
  bool moved = played[0] != '\0';
  if (!analyze_mode && moved && GameEnded == end_none && Resigns()) {
    puts("resign");
    flag.force = 1;
    return;
  }
  printf("%2d  %5d %4ld %d \n", Sdepth, InterfaceScore(root->score), SearchCentiseconds(),
         SearchedNodes());
  if (!analyze_mode) {
    if (moved) printf("move %s\n", played);
    GameRemark();
    ResultLine();
  }
  AddIncrement(computer, increment);
  if (flag.post) {
    if (start) printf("Nodes= %8d, Nodes/Sec= %5d\n", SearchedNodes(), evrate);
    printf("Max Tree= %5d\n", MaxTree());
  }
}

long SearchCentiseconds() {
  int64_t ms = MonotonicMs() - search_start_ms;
  return static_cast<long>(ms > 0 ? ms / 10 : 0);
}

// The interfaces read a mate as 100000 + N, N the moves to it (-100000 - N for
// being mated); the search counts plies, 9999 - p when our move at ply p mates.
int32_t InterfaceScore(int16_t score) {
  if (score > 9000) {
    int32_t p = 9999 - score;
    return 100000 + (p < 1 ? 1 : (p + 1) / 2);
  }
  if (score < -9000) {
    int32_t p = 9999 + score; // mated at ply p, 0 when mated already
    return -100000 - p / 2;
  }
  return score;
}

// A thinking line is shown only when the interface has asked for them (post):
// some interfaces take any line naming a square for a move. The whole line goes
// on one line, as the interfaces read only the first. The end of an iteration
// ('.') is the terminal's report: the line for it went out when its move became best.
void ShowResults(int16_t, uint16_t *bestline, char ch) {
  if (ch == '.') return;
  start = 1;
  if (!flag.post) return;
  printf("%2d  %5d %ld %ld   ", Sdepth, InterfaceScore(root->score), SearchCentiseconds(),
         static_cast<long>(SearchedNodes()));
  // A line ends with its mate: what the search left after it is no play. Nor is
  // a move the table's shortcut or a repetition left in it that does not fit.
  int16_t score = root->score;
  int last = score > 9000 ? 9999 - score : score < -9000 ? 9999 + score : MAXPLY - 1;
  uint16_t flags[MAXPLY];
  int legal = LegalLinePrefix(SideToMove, bestline + 1, MAXPLY - 1, root->flags, flags);
  for (int i = 1; i <= last && i <= legal; i++) {
    printf("%5s ", algbr(MoveFrom(bestline[i]), MoveTo(bestline[i]), 0).coordinates());
  }
  putchar('\n');
}

void ShowDepth(char ch) {
  printf("\nDepth= %d%c \n", Sdepth, ch);
}

void ShowSidetoMove() {
  printf("\n%2d:   %s\n", GameCnt / 2 + 1, ColorStr[player]);
}

// The root move being searched, for the analysis status line.
void ShowCurrentMove(int16_t pnt, int16_t, int16_t) {
  current_root_move = pnt;
}

// The thinking lines count the search's time from here.
void SearchStartStuff(int16_t) {
  search_start_ms = MonotonicMs();
  current_root_move = -1;
  CatchInterrupts(TerminateSearch);
}

void TerminateSearch(int) {
  CatchInterrupts(SIG_IGN);
  flag.timeout = 1;
  flag.bothsides = 0;
  CatchInterrupts(Die);
}

// The expected reply may belong to a position that is gone (an edit, a take-back,
// the end of the game): it is offered only while the side on move can play it.
static int LegalReply(uint16_t mv) {
  uint16_t flags;
  if (bad_position || GameCnt >= MAXGAMEMOVES) return 0;
  return LegalPackedMove(SideToMove, mv, &flags);
}

// The expected reply, or while analysing the best move found so far. After our
// own line the protocol's, which is the one the interfaces read.
void GiveHint() {
  uint16_t mv = analyze_mode && LegalReply(analysis_best) ? analysis_best : hint;
  if (!LegalReply(mv)) return;
  const MoveText text = algbr(MoveFrom(mv), MoveTo(mv), 0);
  printf("[Morvane] my guess is %s for your next move\n", text.coordinates());
  printf("Hint: %s\n", text.coordinates());
}

void ShowPostnValues() {
  int16_t score;
  ExaminePosition();
  ScorePosition(opponent, &score);
  printf("\nScore= %d\n", score);
}
