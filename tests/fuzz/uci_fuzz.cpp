// libFuzzer target for morvane-uci's position command, the real front end, on an
// arbitrary line (what follows the word "position"). Checked: whatever the line,
// the position left on the board has one king a side in agreeing piece lists, the
// side not on move out of check and a game record within its bound; a line the
// command refuses (it answers with an info string) leaves exactly the position
// before it on the board, and the engine knowing that it has no position to search.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "attacks.h"
#include "driver.h"
#include "fuzzboard.h"
#include "uci.h"
#include "variant.h"

namespace {

constexpr size_t LINE_LIMIT = 8190; // what the line reader keeps of a line

[[noreturn]] void Fail(const char *what, const std::string &line) {
  fprintf(stderr, "uci fuzz: %s: \"%s\"\n", what, line.c_str());
  abort();
}

void CheckPosition(const std::string &line) {
  using namespace fuzzboard;
  if (!OneKingEach() || !ListsAgree()) Fail("the position broke the piece lists", line);
  if (SqAtakd(PieceList[otherside[SideToMove]][0], SideToMove))
    Fail("the side not on move is in check", line);
  if (GameCnt < 0 || GameCnt >= MAXGAMEMOVES) Fail("the game record is out of its bound", line);
}

// The position as it stands, without what no position holds: the entries of a
// piece list past its count keep whatever an earlier position left there, and the
// clocks count the replayed moves, which go sets afresh anyway.
fuzzboard::State PositionOf(const fuzzboard::State &clocks_of) {
  fuzzboard::State s = fuzzboard::Take();
  for (int c = white; c <= black; c++)
    for (int i = s.PieceCnt[c] + 1; i >= 1 && i < 16; i++) s.PieceList[c][i] = 0;
  s.tc = clocks_of.tc;
  return s;
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int *, char ***) {
  char name[] = "morvane-uci";
  char *argv[] = {name, nullptr};
  EngineStart(&UciVariant, &UciLook, UciReports);
  StartUp(1, argv, Initialize);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
  std::string line(reinterpret_cast<const char *>(data), size < LINE_LIMIT ? size : LINE_LIMIT);
  line = line.c_str();
  fuzzboard::State before = fuzzboard::Take();
  before = PositionOf(before);
  FILE *console = stdout;
  char *said = nullptr;
  size_t said_size = 0;
  stdout = open_memstream(&said, &said_size);
  if (!stdout) abort();
  PositionCommand(line.c_str());
  fclose(stdout);
  stdout = console;
  bool refused = said_size > 0;
  free(said);
  CheckPosition(line);
  fuzzboard::State after = PositionOf(before);
  if (refused && !(after == before))
    Fail(("a refused line changed " + fuzzboard::Differences(before, after)).c_str(), line);
  if (refused != (PositionRefused() != nullptr))
    Fail(refused ? "a refused line left a position to search" : "a taken line left none", line);
  return 0;
}
