// The protocol program: its reports registered with the engine, start-up, and the
// game loop with this program's command step.
#include "board.h"
#include "driver.h"
#include "engine.h"
#include "uxdsp.h"
#include "variant.h"

int main(int argc, char **argv) {
  EngineStart(&ProtocolVariant, &ProtocolLook, ProtocolReports);
  StartUp(argc, argv, Initialize);
  DriverLoop(InputCommand);
  ExitChess();
}
