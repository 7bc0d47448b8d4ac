// The engine's side of the seam to the front ends: the program's tables and the
// callbacks the running front end has registered.
#include "engine.h"

#include "board.h"
#include "variant.h"

const ProgramVariant *variant;
const FrontEndLook *look;
EngineReports reports;

void EngineStart(const ProgramVariant *v, const FrontEndLook *l, const EngineReports &r) {
  variant = v;
  look = l;
  reports = r;
}

void EngineNewGame() {
  NewGame();
}
