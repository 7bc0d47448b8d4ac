// The engine's side of the seam to the front ends: the program's tables and the
// callbacks the running front end has registered.
#include "engine.h"

#include "board.h"
#include "book.h"
#include "helpersearch.h"
#include "search.h"
#include "timeman.h"
#include "variant.h"

const ProgramVariant *variant;
const FrontEndLook *look;
EngineReports reports;

void EngineStart(const ProgramVariant *v, const FrontEndLook *l, const EngineReports &r) {
  variant = v;
  look = l;
  reports = r;
}

void ClockCheck() {
  // A helper that completed the last iteration has settled the search.
  if (HelperReachedLimit()) flag.timeout = 1;
  if (reports.clock) reports.clock(timing_check);
}

void ReportCurrentMove(int16_t pnt, int16_t f, int16_t t) {
  if (reports.current_move) reports.current_move(pnt, f, t);
}

void ReportThinking(int16_t score, uint16_t *line, char ch) {
  if (reports.thinking) reports.thinking(score, line, ch);
}

void EngineNewGame() {
  NewGame();
}

void EngineUseSettings(const GameSettings &settings) {
  if (!settings.book) Book = nullptr;
  AimAtLevel(settings.seconds_per_move);
  ft = cputimer = evrate = 0;
  flag.timeout = 0;
  ForgetContinuedSearch();
  if (settings.max_depth > 0) MaxSearchDepth = settings.max_depth;
  computer = settings.computer;
  opponent = otherside[settings.computer];
}
