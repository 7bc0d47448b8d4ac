// Opening and memory streams as POSIX has them.
#include "platform/openfile.h"

#include <fcntl.h>

int OpenForReading(const char *path) {
  return open(path, O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
}

FILE *StreamOverBytes(char *data, size_t size) {
  return fmemopen(data, size, "r");
}
