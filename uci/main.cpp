// The UCI program: its reports registered with the engine, start-up, and its own
// command loop, which asks the engine for a move and plays none.
#include "driver.h"
#include "engine.h"
#include "uci.h"
#include "variant.h"

int main(int argc, char **argv) {
  EngineStart(&UciVariant, &UciLook, UciReports);
  StartUp(argc, argv, Initialize);
  CommandLoop();
}
