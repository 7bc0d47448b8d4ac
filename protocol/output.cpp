// What the protocol program writes while and after it thinks.
#include <csignal>
#include <cstdio>

#include "attacks.h"
#include "board.h"
#include "eval.h"
#include "figures.h"
#include "frontend.h"
#include "moves.h"
#include "notation.h"
#include "platform/interrupt.h"
#include "rules.h"
#include "search.h"
#include "uxdsp.h"

int16_t analyze_mode, analyze_black;
int32_t resign_count, start;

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
static void ResultLine() {
  switch (GameEnded) {
  case end_mate:
    puts(EndedToMove == white ? "0-1 {Black mates}" : "1-0 {White mates}");
    break;
  case end_stalemate:
    puts("1/2-1/2 {Stalemate}");
    break;
  case end_repetition:
    puts("1/2-1/2 {Draw by repetition}");
    break;
  case end_fifty:
    puts("1/2-1/2 {Draw by fifty-move rule}");
    break;
  case end_material:
    puts("1/2-1/2 {Insufficient material}");
    break;
  case end_record_full:
    // No rule's draw, but no move can follow.
    puts("1/2-1/2 {Game too long}");
    break;
  default:
    break;
  }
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

// When no move was made (mvstr[0] is empty) the game is over: there is no move
// line, and no resignation either, only the remark and the result.
void OutputMove() {
  ChargeMoveClock();
  bool moved = mvstr[0][0] != '\0';
  if (!analyze_mode && moved && GameEnded == end_none && Resigns()) {
    puts("resign");
    flag.force = 1;
    return;
  }
  printf("%2d  %5d %4ld %d \n", Sdepth, root->score, static_cast<long>(et), NodeCnt);
  if (!analyze_mode) {
    if (moved) printf("move %s\n", mvstr[0]);
    GameRemark();
    ResultLine();
  }
  TimeControl.clock[computer] += increment;
  if (flag.post) {
    if (start) printf("Nodes= %8d, Nodes/Sec= %5d\n", NodeCnt, evrate);
    printf("Max Tree= %5d\n", MaxTree());
  }
}

void ShowResults(int16_t, uint16_t *bestline, char) {
  start = 1;
  printf("%2d  %5d %ld %ld   ", Sdepth, root->score, static_cast<long>(et),
         static_cast<long>(NodeCnt));
  for (int i = 1; i < MAXPLY && bestline[i] != 0; i++) {
    if (i == 9 || i == 17) printf("\n%26s", "");
    algbr(MoveFrom(bestline[i]), MoveTo(bestline[i]), 0);
    printf("%5s ", mvstr[0]);
  }
  putchar('\n');
}

void ShowDepth(char ch) {
  printf("\nDepth= %d%c \n", Sdepth, ch);
}

void ShowSidetoMove() {
  printf("\n%2d:   %s\n", GameCnt / 2 + 1, ColorStr[player]);
}

void ShowCurrentMove(int16_t, int16_t, int16_t) {}

void SearchStartStuff(int16_t) {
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

void GiveHint() {
  if (!LegalReply(hint)) return;
  algbr(MoveFrom(hint), MoveTo(hint), 0);
  printf("[Morvane] my guess is %s for your next move\n", mvstr[0]);
}

void ShowPostnValues() {
  int16_t score;
  ExaminePosition();
  ScorePosition(opponent, &score);
  printf("\nScore= %d\n", score);
}
