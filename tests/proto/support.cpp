/*
 * Sets up the engine's globals and swaps the process's stdin and stdout, so that tests can run the
 * front end's own functions in-process.
 */
#include "support.h"

#include <cstdio>
#include <gtest/gtest.h>
#include <unistd.h>

#include "board.h"
#include "tables.h"
#include "uxdsp.h"
#include "variant.h"

// The program's tables and reports are in place before any test runs, as
// morvane-proto's main puts them first.
static const bool registered_at_start = [] {
  EngineStart(&ProtocolVariant, &ProtocolLook, ProtocolReports);
  return true;
}();

void FreshGame() {
  static bool built = false;
  if (!built) {
    setvbuf(stdin, nullptr, _IONBF, 0);
    InitializeDistances();
    Initialize_moves();
    built = true;
  }
  TCflag = 0;
  Level = 5;
  NewGame();
}

std::string Printed(const std::function<void()> &fn) {
  fflush(stdout);
  testing::internal::CaptureStdout();
  fn();
  fflush(stdout);
  return testing::internal::GetCapturedStdout();
}

void FeedStdin(const std::string &text) {
  int fds[2];
  ASSERT_EQ(pipe(fds), 0);
  // Nothing reads the pipe yet, so a text beyond its capacity would block here for good.
  ASSERT_EQ(write(fds[1], text.data(), text.size()), static_cast<ssize_t>(text.size()));
  close(fds[1]);
  dup2(fds[0], STDIN_FILENO);
  close(fds[0]);
  // An end of input met in an earlier feed would otherwise stick to stdin.
  clearerr(stdin);
  ForgetInput();
}
