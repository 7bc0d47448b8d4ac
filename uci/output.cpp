// What the UCI program writes while and after it thinks: info lines from the
// engine's own reports, and the bestmove line.
#include <cstdio>
#include <cstring>

#include "board.h"
#include "book.h"
#include "helpersearch.h"
#include "moves.h"
#include "movetext.h"
#include "pvline.h"
#include "rules.h"
#include "search.h"
#include "uci.h"

namespace {

constexpr size_t PV_ROOM = 6 * MAXPLY + 1;
char last_pv[PV_ROOM]; // the line of the last report, for the report with the move

// A mate score counts plies to the mate (9999 - p: our move at ply p mates; the
// negative for being mated); the protocol counts moves.
void ScoreText(int16_t score, char *out, size_t room) {
  if (score > 9000) {
    int p = 9999 - score;
    snprintf(out, room, "mate %d", p < 1 ? 1 : (p + 1) / 2);
  } else if (score < -9000) {
    int p = 9999 + score;
    snprintf(out, room, "mate %d", p < 2 ? -1 : -(p / 2));
  } else {
    snprintf(out, room, "cp %d", score);
  }
}

// The principal variation in coordinate form, as far as it is legal from the
// position on the board (the root's, while the search runs): the search's line
// may go on past a mate or into a move the table's shortcut left behind. The
// first move's flags give its promotion piece.
void PvText(const uint16_t *line, uint16_t first_flags, char *out, size_t room) {
  LegalLineText(SideToMove, line + 1, MAXPLY - 1, first_flags, out, room);
}

// Depth, score, the time and nodes so far, and the line.
void Report(int16_t score, const char *bound, const char *pv) {
  char s[32];
  ScoreText(score, s, sizeof s);
  long long ms = SearchMs();
  const int32_t nodes = SearchedNodes();
  long long nps = ms > 0 ? static_cast<long long>(nodes) * 1000 / ms : 0;
  printf("info depth %d score %s%s time %lld nodes %d nps %lld%s%s\n", Sdepth, s, bound, ms,
         nodes, nps, pv[0] ? " pv " : "", pv);
}

} // namespace

void ShowDepth(char ch) {
  if (ch == ' ') printf("info depth %d\n", Sdepth);
}

// A root move has become the best: its line, with the bound the score is when it
// fell outside the window. The end of an iteration ('.') is no new line.
void ShowResults(int16_t score, uint16_t *bestline, char ch) {
  if (ch == '.') return;
  uint16_t flags = Tree[TrPnt[1]].flags;
  PvText(bestline, flags, last_pv, sizeof last_pv);
  Report(score, ch == '+' ? " lowerbound" : ch == '-' ? " upperbound" : "", last_pv);
}

// The expected reply (legal after the move: the engine has checked) is offered
// for pondering only when it continues the line the move was found with.
void BestMove(const SearchResult &found) {
  const char *best = found.best_text;
  WaitUntilTold();
  if (!found.best) {
    last_pv[0] = '\0';
    puts("bestmove 0000");
    return;
  }
  bool line_fits = Book != nullptr || PrVar[1] == found.best;
  const char *ponder = line_fits && found.ponder ? found.ponder_text : "";
  // The report of the last iteration, or the move and reply alone.
  char pv[PV_ROOM];
  if (strncmp(last_pv, best, strlen(best)) == 0 && last_pv[strlen(best)] <= ' ')
    snprintf(pv, sizeof pv, "%s", last_pv);
  else
    snprintf(pv, sizeof pv, "%s%s%s", best, ponder[0] ? " " : "", ponder);
  last_pv[0] = '\0';
  Report(found.score, "", pv);
  if (ponder[0])
    printf("bestmove %s ponder %s\n", best, ponder);
  else
    printf("bestmove %s\n", best);
}
