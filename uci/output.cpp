// What the UCI program writes while and after it thinks: info lines from the
// engine's own reports, and the bestmove line.
#include <cstdio>
#include <cstring>

#include "board.h"
#include "book.h"
#include "frontend.h"
#include "moves.h"
#include "movetext.h"
#include "pieceletters.h"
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

// The principal variation in coordinate form. The packed moves carry no promotion
// piece, so the line is followed on a copy of the board: a pawn reaching the last
// rank becomes what the first move's flags say, and a queen further on, as the
// search tries first. The line ends at a move that does not fit the board.
void PvText(const uint16_t *line, uint16_t first_flags, char *out, size_t room) {
  int16_t bd[64], co[64];
  memcpy(bd, board, sizeof bd);
  memcpy(co, color, sizeof co);
  int16_t side = SideToMove;
  out[0] = '\0';
  size_t n = 0;
  for (int i = 1; i < MAXPLY && line[i] != 0 && n + 7 < room; i++) {
    int16_t f = MoveFrom(line[i]), t = MoveTo(line[i]);
    if (f > 63 || t > 63 || co[f] != side || co[t] == side) break;
    int16_t piece = bd[f];
    char text[6] = {static_cast<char>('a' + column(f)),
                    static_cast<char>('1' + row(f)),
                    static_cast<char>('a' + column(t)),
                    static_cast<char>('1' + row(t)),
                    0,
                    0};
    if (piece == pawn && (row(t) == 0 || row(t) == 7)) {
      piece = i == 1 && (first_flags & promote) ? static_cast<int16_t>(first_flags & 7) : queen;
      text[4] = LowerPieceLetters[piece];
    }
    if (piece == pawn && column(f) != column(t) && co[t] == neutral)
      bd[locn(row(f), column(t))] = no_piece, co[locn(row(f), column(t))] = neutral;
    if (piece == king && (t - f == 2 || f - t == 2)) {
      int16_t rf = t > f ? f + 3 : f - 4, rt = t > f ? f + 1 : f - 1;
      bd[rt] = bd[rf], co[rt] = co[rf], bd[rf] = no_piece, co[rf] = neutral;
    }
    bd[t] = piece, co[t] = side, bd[f] = no_piece, co[f] = neutral;
    n += static_cast<size_t>(snprintf(out + n, room - n, "%s%s", n ? " " : "", text));
    side = otherside[side];
  }
}

// Depth, score, the time and nodes so far, and the line.
void Report(int16_t score, const char *bound, const char *pv) {
  char s[32];
  ScoreText(score, s, sizeof s);
  long long ms = SearchMs();
  long long nps = ms > 0 ? static_cast<long long>(NodeCnt) * 1000 / ms : 0;
  printf("info depth %d score %s%s time %lld nodes %d nps %lld%s%s\n", Sdepth, s, bound, ms,
         NodeCnt, nps, pv[0] ? " pv " : "", pv);
}

} // namespace

void ShowDepth(char ch) {
  if (ch == ' ') printf("info depth %d\n", Sdepth);
}

// A root move has become the best: its line, with the bound the score is when it
// fell outside the window.
void ShowResults(int16_t score, uint16_t *bestline, char ch) {
  uint16_t flags = Tree[TrPnt[1]].flags;
  PvText(bestline, flags, last_pv, sizeof last_pv);
  Report(score, ch == '+' ? " lowerbound" : ch == '-' ? " upperbound" : "", last_pv);
}

// The move has been made on the board. The expected reply is offered for
// pondering only when it is legal in the position after the move.
void OutputMove() {
  char best[sizeof mvstr[0]];
  snprintf(best, sizeof best, "%s", mvstr[0]);
  WaitUntilTold();
  if (!best[0]) {
    last_pv[0] = '\0';
    puts("bestmove 0000");
    return;
  }
  position_changed = 1;
  uint16_t mine = PackMove(root->from, root->to), flags = 0;
  bool line_fits = Book != nullptr || PrVar[1] == mine;
  char ponder[8] = "";
  if (line_fits && LegalPackedMove(SideToMove, hint, &flags)) {
    algbr(MoveFrom(hint), MoveTo(hint), static_cast<int16_t>(flags));
    snprintf(ponder, sizeof ponder, "%s", mvstr[0]);
  }
  // The report of the last iteration, or the move and reply alone.
  char pv[PV_ROOM];
  if (strncmp(last_pv, best, strlen(best)) == 0 && last_pv[strlen(best)] <= ' ')
    snprintf(pv, sizeof pv, "%s", last_pv);
  else
    snprintf(pv, sizeof pv, "%s%s%s", best, ponder[0] ? " " : "", ponder);
  last_pv[0] = '\0';
  Report(root->score, "", pv);
  if (ponder[0])
    printf("bestmove %s ponder %s\n", best, ponder);
  else
    printf("bestmove %s\n", best);
  snprintf(mvstr[0], sizeof mvstr[0], "%s", best);
}
