// Analysis: the position on the board searched for the side on move, without a
// move played, while the interface watches the thinking lines.
#include <cstdio>
#include <cstring>

#include "board.h"
#include "book.h"
#include "eval.h"
#include "engine.h"
#include "hash.h"
#include "helpersearch.h"
#include "lines.h"
#include "moves.h"
#include "notation.h"
#include "search.h"
#include "uxdsp.h"

uint16_t analysis_best;

// The figures move selection prints after a search for a move, which analysis
// reports in the same form.
static void PrintFigures() {
  long cs = SearchCentiseconds();
  printf("Nodes= %ld  Eval= %ld  Hash= %ld  Rate= %ld  CPU= %.2ld:%.2ld.%.2ld\n",
         static_cast<long>(SearchedNodes()), static_cast<long>(EvalNodes), static_cast<long>(HashCnt),
         static_cast<long>(evrate), cs / 6000, (cs % 6000) / 100, cs % 100);
}

// Searches until a line arrives or the search ends by itself, then reports what
// it found; the board is as it was. The book never answers: the interface asks
// for the engine's own judgement. The interface's time control is kept aside
// while the search runs without a limit, and comes back when analysis ends.
void AnalysePosition() {
  KeepTimeControl();
  AnalyzeTimeControl();
  BookLine *book = Book;
  Book = nullptr;
  ForgetContinuedSearch();
  player = SideToMove;
  // The search leaves the en passant square of its last line behind.
  int16_t ep = epsquare;
  SelectMove(SideToMove, select_ponder);
  epsquare = ep;
  Book = book;
  analysis_best =
      root->score > -9999 && root->from != root->to ? PackMove(root->from, root->to) : 0;
  ElapsedTime(timing_restart);
  PrintFigures();
  PlayedMoveText = MoveText{};
  OutputMove();
  ForgetContinuedSearch();
  fflush(stdout);
}

// xboard's periodic update request: time, nodes, depth, the root moves left and
// in all, and the one being searched. Answered at once, the search goes on.
static void StatusLine() {
  int total = TrPnt[2] - TrPnt[1];
  int current =
      current_root_move >= TrPnt[1] && current_root_move < TrPnt[2] ? current_root_move : -1;
  int left = current >= 0 ? TrPnt[2] - current - 1 : total;
  printf("stat01: %ld %ld %d %d %d", SearchCentiseconds(), static_cast<long>(SearchedNodes()), Sdepth, left,
         total);
  if (current >= 0) {
    printf(" %s", algbr(Tree[current].from, Tree[current].to, 0).coordinates());
  }
  putchar('\n');
}

void AnswerStatusRequests() {
  char line[INPUT_LINE_MAX + 1], word[4];
  while (WaitingLine(0, line, sizeof line)) {
    if (sscanf(line, "%3s", word) != 1 || strcmp(word, ".") != 0) return;
    ReadLine(line, sizeof line);
    StatusLine();
  }
}
