// Standard input on Windows: nothing tells reliably whether a read of a pipe or a
// console would block (a console's "input waiting" counts key and mouse events,
// not lines), so one thread does the blocking reads and hands over what it read;
// the engine only looks whether something is there.
#include "platform/stdin_poll.h"

#include <windows.h>

#include <condition_variable>
#include <cstring>
#include <mutex>
#include <thread>

namespace {

// What the reader thread has read and the engine has not yet taken. The thread
// reads again only when the engine has taken all of it, so what waits here stays
// bounded and the rest waits in the pipe, as it does on other systems.
struct Handover {
  std::mutex lock;
  std::condition_variable changed;
  char data[4096];
  int len = 0;  // bytes read by the thread
  int used = 0; // of them taken by the engine
  bool ended = false;
};

// Never destroyed: the thread may still wait in a read when the program exits.
Handover *handover;

// One blocking read; 0 at the end of input. A read of nothing is taken as the end
// too: a pipe whose writer has gone answers so under wine, and a console so on
// Ctrl-Z.
DWORD ReadSome(HANDLE in, char *data, DWORD size) {
  DWORD got = 0;
  return ReadFile(in, data, size, &got, nullptr) ? got : 0;
}

void Reader() {
  HANDLE in = GetStdHandle(STD_INPUT_HANDLE);
  char data[sizeof handover->data];
  for (;;) {
    {
      std::unique_lock<std::mutex> hold(handover->lock);
      handover->changed.wait(hold, [] { return handover->used == handover->len; });
    }
    DWORD got = ReadSome(in, data, sizeof data);
    std::lock_guard<std::mutex> hold(handover->lock);
    if (got == 0) handover->ended = true;
    memcpy(handover->data, data, got);
    handover->len = static_cast<int>(got);
    handover->used = 0;
    handover->changed.notify_all();
    if (got == 0) return;
  }
}

} // namespace

int ReadStandardInput(char *data, int room, bool wait) {
  if (!handover) {
    handover = new Handover;
    std::thread(Reader).detach();
  }
  std::unique_lock<std::mutex> hold(handover->lock);
  auto arrived = [] { return handover->used < handover->len || handover->ended; };
  if (!wait && !arrived()) return -1;
  handover->changed.wait(hold, arrived);
  int n = handover->len - handover->used;
  if (n == 0) return 0;
  if (n > room) n = room;
  memcpy(data, handover->data + handover->used, static_cast<size_t>(n));
  handover->used += n;
  if (handover->used == handover->len) handover->changed.notify_all();
  return n;
}
