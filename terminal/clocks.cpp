// Clocks: the time a move takes, the time limit of a search, the node rate and
// the clock of the side to move on the screen. Whole seconds of the wall clock.
#include <curses.h>

#include "board.h"
#include "timeman.h"
#include "clocktext.h"
#include "engine.h"
#include "nuxdsp.h"
#include "search.h"
#include "variant.h"

// The screen's clock follows the poll of the search: between two seconds the
// time manager only schedules the next poll, after a new second it is redrawn.
void ElapsedTime(int16_t iop) {
  // An interrupt the computer's thinking did not catch ends the thinking, and the
  // question is put at the next prompt: a "yes" in the middle of a search would
  // list the search's trial moves as if they had been played.
  if (AbortPending()) flag.timeout = 1;
  if (pondering && iop != timing_restart && KeyWaiting()) flag.timeout = 1;
  int32_t now = WallSeconds();
  if (!PollSearchClock(now, now - time0, iop)) return;
  if (et == 0) evrate = 0; // no rate before the move's first second
  UpdateClocks();
}

// A new search counts from the start of its move. `et` still holds the last
// measurement (the user's time before "go", or the computer's previous move in a
// both-sides game) until the search first polls the clock, after fifty nodes: a
// first iteration smaller than that would otherwise end the thinking at once.
void StartSearchClock() {
  et = WallSeconds() - time0;
  if (et < 0) et = 0;
}

// The clock stands on the row of its player's name.
static void DrawClock(int16_t side, int32_t elapsed) {
  char text[32];
  ClockText(text, sizeof text, elapsed, TCflag, TimeControl.clock[side]);
  mvwprintw(stdscr, (side == white) != (flag.reverse != 0) ? 22 : 1, 59, "%s", text);
}

void UpdateClocks() {
  DrawClock(player == black ? black : white, et);
  if (flag.post) ShowNodeCnt(NodeCnt, evrate);
  wrefresh(stdscr);
}

// The seconds of side's last recorded move; the sides' moves alternate.
static int32_t LastMoveTime(int16_t side) {
  int16_t i = side == SideToMove ? GameCnt - 1 : GameCnt;
  return i > 0 ? GameList[i].time : 0;
}

// Both clocks at once, for a full redraw and a change of roles: the side on
// move's counts the time this move has taken so far, the other's shows what its
// last move left. They do not run while nobody calls.
void ShowClocks() {
  int32_t running = WallSeconds() - time0;
  if (running < 0) running = 0;
  for (int16_t side = white; side <= black; side++) {
    int32_t elapsed = side == SideToMove ? running : TCflag ? 0 : LastMoveTime(side);
    DrawClock(side, elapsed);
  }
  wrefresh(stdscr);
}

void SetTimeControl() {
  StartUserControl();
  ElapsedTime(timing_restart);
}

void ShowNodeCnt(int32_t nodes, int32_t rate) {
  mvwprintw(stdscr, 20, INFO_COL, "Nodes= %8ld, Nodes/Sec= %5ld", static_cast<long>(nodes),
            static_cast<long>(rate));
  ClrEoln();
}
