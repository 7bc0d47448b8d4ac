// libFuzzer target for move entry as the terminal program uses it, without the
// screen: the input's first bytes play a few legal moves from the initial
// position (one byte each, after a count), the rest is one typed word as the
// prompt hands it over (up to the first blank, at most 79 characters). Checked:
// an accepted word made a legal move of the side to move and left no king in
// check for its mover; a refused word changed nothing; a word tried as the
// pondering step does (mode 1, then mode 2) leaves the position exactly as it was.
// The same word read as a number at the terminal's setting prompts stays within
// the prompt's range.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "fuzzboard.h"
#include "numbers.h"
#include "search.h"
#include "testengine.h"
#include "variant.h"

namespace {

[[noreturn]] void Fail(const char *what, const std::string &word) {
  fprintf(stderr, "move entry fuzz: %s: \"%s\"\n", what, word.c_str());
  abort();
}

// Plays the moves the bytes choose; returns how many bytes were used.
size_t PlayOpening(const uint8_t *data, size_t size) {
  using namespace fuzzboard;
  if (size == 0) return 0;
  size_t plies = data[0] % 48, used = 1;
  for (size_t i = 0; i < plies && used < size; i++, used++) {
    std::vector<TreeNode> legal = LegalMoves(opponent);
    if (legal.empty()) break;
    const TreeNode &n = legal[data[used] % legal.size()];
    char text[8];
    snprintf(text, sizeof text, "%s", algbr(n.from, n.to, static_cast<int16_t>(n.flags)).coordinates());
    uint16_t mv;
    if (!VerifyMove(text, 0, &mv)) Fail("a generated legal move was refused", text);
    computer = opponent;
    opponent = otherside[opponent];
  }
  return used;
}

// The word the terminal's prompt would hand over.
std::string Word(const uint8_t *data, size_t size) {
  std::string w;
  for (size_t i = 0; i < size && w.size() < 79; i++) {
    char c = static_cast<char>(data[i]);
    if (c == ' ' || c == '\t' || c == '\0' || c == '\n' || c == '\r') break;
    w += c;
  }
  return w;
}

void TryNumber(const std::string &word) {
  const int32_t ranges[][2] = {{1, DEEPEST_ITERATION}, {0, MAX_CLOCK_SECONDS}, {-9999, 9999}};
  for (const auto &r : ranges) {
    int32_t v = r[0] - 1;
    if (ParseNumber(word.c_str(), r[0], r[1], &v) && (v < r[0] || v > r[1]))
      Fail("a number out of its range", word);
  }
}

void TryWord(const std::string &word) {
  using namespace fuzzboard;
  int16_t mover = opponent;
  std::vector<TreeNode> legal = LegalMoves(mover);
  char text[80];
  snprintf(text, sizeof text, "%s", word.c_str());
  State before = Take();
  uint16_t mv = 0;
  if (VerifyMove(text, 1, &mv)) VerifyMove(text, 2, &mv);
  State after = Take();
  if (!ListsAgree()) Fail("a try and its take-back broke the piece lists", word);
  if (!(after == before))
    Fail(("a try and its take-back changed " + Differences(before, after)).c_str(), word);
  snprintf(text, sizeof text, "%s", word.c_str());
  if (!VerifyMove(text, 0, &mv)) {
    after = Take();
    if (!(after == before)) Fail(("a refused word changed " + Differences(before, after)).c_str(), word);
    return;
  }
  bool listed = false;
  for (const TreeNode &n : legal) listed |= PackMove(n.from, n.to) == mv;
  if (!listed) Fail("an accepted word is no legal move", word);
  if (!ListsAgree()) Fail("the move broke the piece lists", word);
  if (GameCnt != before.GameCnt + 1) Fail("an accepted move was not recorded", word);
  if (!OneKingEach() || color[MoveTo(mv)] != mover) Fail("the move lost a king", word);
  if (SqAtakd(PieceList[mover][0], otherside[mover])) Fail("the mover is left in check", word);
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int *, char ***) {
  StartTestGame(&TerminalVariant);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
  testfe::Reset();
  fuzzboard::StartPosition();
  size_t used = PlayOpening(data, size);
  std::string word = Word(data + used, size - used);
  TryNumber(word);
  TryWord(word);
  return 0;
}
