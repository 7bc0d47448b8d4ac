// The colours the commands hand out: to the engine, to the side whose moves are
// read, to both in a game the engine plays alone.
#include "sides.h"

#include "board.h"
#include "search.h"

void EngineTakesSideToMove() {
  computer = SideToMove;
  opponent = otherside[SideToMove];
}

// A search left from thinking on the opponent's time belongs to another position.
void EnginePlays(int16_t side) {
  computer = side;
  opponent = otherside[side];
  flag.force = 0;
  ForgetContinuedSearch();
}

void OpponentTakesSideToMove() {
  opponent = SideToMove;
  computer = otherside[SideToMove];
}

void PassTurnInForceMode() {
  if (!flag.force) return;
  computer = opponent;
  opponent = otherside[computer];
}

// The first move is made for `opponent`, the side on move; the driver loop then
// answers for the other colour, and so on.
void ToggleBothSides() {
  flag.bothsides = !flag.bothsides;
  ForgetContinuedSearch();
  OpponentTakesSideToMove();
}
