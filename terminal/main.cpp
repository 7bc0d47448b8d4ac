// The terminal program: its reports registered with the engine, start-up, and the
// game loop with this program's command step.
#include "board.h"
#include "driver.h"
#include "engine.h"
#include "nuxdsp.h"
#include "variant.h"

int main(int argc, char **argv) {
  EngineStart(&TerminalVariant, &TerminalLook, TerminalReports);
  StartUp(argc, argv, Initialize);
  DriverLoop(InputCommand);
  ExitChess();
}
