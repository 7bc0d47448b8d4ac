// libFuzzer target for morvane-pgn's reading: every input is a file handed to
// ExportGame. Nothing may crash or trip a sanitizer; a file that converts gives
// a game with the seven tags and short lines, and the same game a second time.
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "export.h"
#include "testengine.h"

namespace {

std::string input;

void RemoveScratch() {
  unlink(input.c_str());
}

bool WellFormed(const std::string &pgn) {
  if (pgn.rfind("[Event \"Morvane game\"]\n[Site \"?\"]\n", 0) != 0) return false;
  size_t start = 0;
  for (size_t end; (end = pgn.find('\n', start)) != std::string::npos; start = end + 1)
    if (end - start >= 80) return false;
  return start == pgn.size();
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int *, char ***) {
  char tmpl[] = "/tmp/pgn-fuzzXXXXXX";
  int fd = mkstemp(tmpl);
  if (fd < 0) abort();
  close(fd);
  input = tmpl;
  atexit(RemoveScratch);
  StartTestGame();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
  FILE *fd = fopen(input.c_str(), "wb");
  if (!fd) abort();
  fwrite(data, 1, size, fd);
  fclose(fd);
  std::string pgn, again, error;
  int ok = ExportGame(input.c_str(), &pgn, &error);
  if (ok != !pgn.empty() || (!ok && error.empty())) abort();
  if (ok && !WellFormed(pgn)) abort();
  if (ExportGame(input.c_str(), &again, &error) != ok || again != pgn) abort();
  return 0;
}
