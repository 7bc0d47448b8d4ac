// Standard input polled with select: a pipe, a terminal and a file all tell
// whether a read would block.
#include "platform/stdin_poll.h"

#include <cerrno>
#include <sys/select.h>
#include <unistd.h>

namespace {

// Whether the descriptor has something to read (end of input included); a poll,
// or with `wait` a wait for it.
bool Readable(bool wait) {
  fd_set readfds;
  FD_ZERO(&readfds);
  FD_SET(STDIN_FILENO, &readfds);
  timeval tv = {0, 0};
  return select(STDIN_FILENO + 1, &readfds, nullptr, nullptr, wait ? nullptr : &tv) > 0;
}

} // namespace

int ReadStandardInput(char *data, int room, bool wait) {
  if (!wait && !Readable(false)) return -1;
  for (;;) {
    ssize_t n = read(STDIN_FILENO, data, static_cast<size_t>(room));
    if (n >= 0) return static_cast<int>(n);
    if (errno == EINTR) continue;
    // An interface may have made the pipe non-blocking: nothing there yet.
    if (errno != EAGAIN && errno != EWOULDBLOCK) return 0;
    if (!wait) return -1;
    Readable(true);
  }
}
