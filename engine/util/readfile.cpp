// Files from outside are read into one buffer before any of their text is looked
// at: a device such as /dev/zero has no end and a log can be gigabytes long, and
// reading such a file line by line would hold the program for ever.
#include "readfile.h"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>

#include "platform/openfile.h"

namespace {

constexpr size_t BUFFER_SIZE = std::max({SAVE_FILE_LIMIT, POSITION_FILE_LIMIT, BOOK_FILE_LIMIT});

// One byte more than the largest limit, so that a file past its limit is seen to
// be past it even when it grew after fstat.
char buffer[BUFFER_SIZE + 1];

// Reads up to `room` bytes; -1 on a read error.
ssize_t ReadAll(int fd, size_t room) {
  size_t got = 0;
  while (got < room) {
    ssize_t n = read(fd, buffer + got, room - got);
    if (n < 0) return -1;
    if (n == 0) break;
    got += static_cast<size_t>(n);
  }
  return static_cast<ssize_t>(got);
}

} // namespace

FILE *OpenBounded(const char *path, size_t limit, bool *refused) {
  if (refused) *refused = false;
  limit = std::min(limit, BUFFER_SIZE);
  int fd = OpenForReading(path);
  if (fd < 0) return nullptr;
  struct stat st;
  ssize_t got = -1;
  if (fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && static_cast<size_t>(st.st_size) <= limit)
    got = ReadAll(fd, limit + 1);
  close(fd);
  FILE *f = got >= 0 && static_cast<size_t>(got) <= limit
                ? StreamOverBytes(buffer, static_cast<size_t>(got))
                : nullptr;
  if (!f && refused) *refused = true;
  return f;
}
