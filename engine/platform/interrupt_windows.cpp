// Windows has no quit signal: Ctrl-C (and Ctrl-Break, which the C runtime also
// reports as SIGINT only when asked) is the one interrupt.
#include "platform/interrupt.h"

#include <csignal>

void CatchInterrupts(void (*handler)(int)) {
  signal(SIGINT, handler);
}
