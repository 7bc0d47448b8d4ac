// The engine's front-end operations for a tool that plays no game: nothing is
// shown and nothing is read.
#include <cstdlib>

#include "frontend.h"
#include "variant.h"

const ProgramVariant *variant = &TerminalVariant;
const FrontEndLook *look = &TerminalLook;

void Initialize() {}
void ExitChess() {
  exit(0);
}
void InputCommand() {}
void ElapsedTime(int16_t) {}
void SetTimeControl() {}
void SearchStartStuff(int16_t) {}
void TerminateSearch(int) {}
void ShowSidetoMove() {}
void ShowDepth(char) {}
void ShowCurrentMove(int16_t, int16_t, int16_t) {}
void ShowResults(int16_t, uint16_t *, char) {}
void OutputMove() {}
int is_input() {
  return 0;
}
int SearchAbandoned() {
  return 0;
}
void ClrScreen() {}
void SelectLevel() {}
void UpdateDisplay(int16_t, int16_t, int16_t, int16_t) {}
void ShowMessage(const char *) {}
void ShowText(const char *) {}
int ReadWord(char *buf, int size) {
  if (size > 0) buf[0] = '\0';
  return 0;
}
