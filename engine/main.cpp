// Entry point of both programs; the front end linked in makes the difference.
#include "driver.h"

int main(int argc, char **argv) { return EngineMain(argc, argv); }
