// libFuzzer target for the opening-book reader: every input is a book file (its
// first byte chooses the program, whose reader holds 109 or 99 moves of a
// variation). Nothing may crash or trip a sanitizer, the game on the board stays
// as it was, and every stored variation replays through move entry from the
// initial position, each move legal.
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "book.h"
#include "fuzzboard.h"
#include "testengine.h"
#include "variant.h"

namespace {

std::string dir, path;
ProgramVariant programs[2];
const char *files[2];

void RemoveScratch() {
  unlink(path.c_str());
  rmdir(dir.c_str());
}

void Replay(const uint16_t *v) {
  using namespace fuzzboard;
  StartPosition();
  int16_t side = white;
  for (int n = 0; v[n]; n++, side = otherside[side]) {
    if (n >= variant->book_variation_moves) abort(); // longer than the reader holds
    opponent = side;
    computer = otherside[side];
    char text[8];
    snprintf(text, sizeof text, "%s", Text(MoveFrom(v[n]), MoveTo(v[n])).c_str());
    uint16_t mv = 0;
    if (!VerifyMove(text, 0, &mv) || mv != v[n]) {
      fprintf(stderr, "book fuzz: move %d (%s) of a stored variation is not legal\n", n + 1, text);
      abort();
    }
  }
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int *, char ***) {
  char tmpl[] = "/tmp/book-fuzzXXXXXX";
  if (!mkdtemp(tmpl)) abort();
  dir = tmpl;
  path = dir + "/book";
  atexit(RemoveScratch);
  files[0] = path.c_str();
  files[1] = nullptr;
  programs[0] = TerminalVariant;
  programs[1] = ProtocolVariant;
  for (ProgramVariant &p : programs) p.book_files = files;
  StartTestGame(&programs[0]);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
  if (size == 0) return 0;
  variant = &programs[data[0] & 1];
  look = data[0] & 1 ? &ProtocolLook : &TerminalLook; // the warning's form goes with it
  FILE *f = fopen(path.c_str(), "wb");
  if (!f) abort();
  fwrite(data + 1, 1, size - 1, f);
  fclose(f);
  testfe::Reset();
  fuzzboard::StartPosition();
  fuzzboard::State before = fuzzboard::Take();
  GetOpenings();
  if (!(fuzzboard::Take() == before)) abort(); // reading changed the game
  for (BookLine *b = BKBook; b; b = b->next) Replay(b->variation);
  FreeOpenings(); // the fuzzer loads thousands of books
  return 0;
}
