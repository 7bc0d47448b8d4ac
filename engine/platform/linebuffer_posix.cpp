/*
 * Switches stdout to line buffering, which must precede any output.
 */
#include "platform/linebuffer.h"

#include <cstdio>

void LineBufferedOutput() {
  setvbuf(stdout, nullptr, _IOLBF, 0);
}
