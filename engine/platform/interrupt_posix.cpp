/*
 * Gives SIGINT and SIGQUIT the same handler, replacing their earlier ones.
 */
#include "platform/interrupt.h"

#include <csignal>

void CatchInterrupts(void (*handler)(int)) {
  signal(SIGINT, handler);
  signal(SIGQUIT, handler);
}
