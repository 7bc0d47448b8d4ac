// The Windows C runtime treats line buffering as full buffering, so a reply would
// sit in the buffer until it filled; unbuffered output writes each call at once.
#include "platform/linebuffer.h"

#include <cstdio>

void LineBufferedOutput() {
  setvbuf(stdout, nullptr, _IONBF, 0);
}
