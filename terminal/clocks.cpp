// Clocks: the time a move takes, the time limit of a search, the node rate and
// the clock of the side to move on the screen. Whole seconds only.
#include <curses.h>

#include <ctime>

#include "board.h"
#include "clocktext.h"
#include "frontend.h"
#include "nuxdsp.h"
#include "search.h"
#include "variant.h"

static int32_t Now() {
  return static_cast<int32_t>(time(nullptr));
}

static int stop_on_key = 0;

void StopThinkingOnKey(int on) {
  stop_on_key = on;
}

void ElapsedTime(int16_t iop) {
  // An interrupt the computer's thinking did not catch ends the thinking, and the
  // question is put at the next prompt: a "yes" in the middle of a search would
  // list the search's trial moves as if they had been played.
  if (AbortPending()) flag.timeout = 1;
  if (stop_on_key && iop != 1 && KeyWaiting()) flag.timeout = 1;
  et = Now() - time0;
  if (et < 0) et = 0;
  if (et <= et0 && iop != 1) {
    ETnodes += variant->poll_interval;
    return;
  }
  // The first iteration is never cut short by the clock.
  if (et > ResponseTime + ExtraTime && Sdepth > 1) flag.timeout = 1;
  et0 = et;
  if (iop == 1) {
    time0 = Now();
    et0 = 0;
  }
  evrate = et > 0 && et + ft > 0 ? NodeCnt / (et + ft) : 0;
  ETnodes = NodeCnt + variant->poll_interval;
  UpdateClocks();
}

void UpdateClocks() {
  int16_t side = player == black ? black : white;
  char text[32];
  ClockText(text, sizeof text, et, TCflag, TimeControl.clock[side]);
  // The clock stands on the row of its player's name.
  int y = (side == white) != (flag.reverse != 0) ? 22 : 1;
  mvwprintw(stdscr, y, 59, "%s", text);
  if (flag.post) ShowNodeCnt(NodeCnt, evrate);
  wrefresh(stdscr);
}

void SetTimeControl() {
  if (TCflag) {
    TimeControl.moves[white] = TimeControl.moves[black] = TCmoves;
    TimeControl.clock[white] = TimeControl.clock[black] = 60 * TCminutes;
  } else {
    TimeControl.moves[white] = TimeControl.moves[black] = 0;
    TimeControl.clock[white] = TimeControl.clock[black] = 0;
    Level = 60 * TCminutes;
  }
  ElapsedTime(1);
}

void ShowNodeCnt(int32_t nodes, int32_t rate) {
  mvwprintw(stdscr, 20, INFO_COL, "Nodes= %8ld, Nodes/Sec= %5ld", static_cast<long>(nodes),
            static_cast<long>(rate));
  ClrEoln();
}
