// Who plays which colour: the engine plays `computer`, and the moves of `opponent`
// are read from the user or the interface. The front ends' commands hand the
// colours out through these, each program showing the change its own way.
#pragma once
#include <cstdint>

// The engine takes the side on move and reads the other side's moves.
void EngineTakesSideToMove();
// The engine plays `side` from now on, out of force mode and with no search left.
void EnginePlays(int16_t side);
// The side on move is read (entered by the user) and the engine takes the other.
void OpponentTakesSideToMove();
// In force mode the move just read was only played: the next one is the other colour's.
void PassTurnInForceMode();
// Starts or ends the engine playing both sides; the side on move moves first.
void ToggleBothSides();
