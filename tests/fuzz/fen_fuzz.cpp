// libFuzzer target for the FEN reader the UCI program's position command uses, on
// an arbitrary text. Checked: a refused FEN changed nothing; an accepted one left
// one king a side in its piece list and the lists in agreement, no pawn on the
// first or last rank, the side not on move out of check, a fresh game record, and
// every legal move of the side on move can be made and taken back.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "fen.h"
#include "fuzzboard.h"
#include "testengine.h"
#include "variant.h"

namespace {

[[noreturn]] void Fail(const char *what, const std::string &fen) {
  fprintf(stderr, "fen fuzz: %s: \"%s\"\n", what, fen.c_str());
  abort();
}

void CheckAccepted(const std::string &fen) {
  using namespace fuzzboard;
  if (!OneKingEach() || !ListsAgree()) Fail("the position broke the piece lists", fen);
  for (int sq = 0; sq < 64; sq++)
    if (board[sq] == pawn && (sq < 8 || sq > 55)) Fail("a pawn on the last rank", fen);
  if (SqAtakd(PieceList[otherside[SideToMove]][0], SideToMove))
    Fail("the side not on move is in check", fen);
  if (GameCnt != 0) Fail("the game record did not start afresh", fen);
  if (epsquare >= 0 && board[epsquare] != no_piece) Fail("an en passant square is occupied", fen);
  State set = Take();
  for (TreeNode node : LegalMoves(SideToMove)) {
    MoveUndo undo;
    int16_t ep = epsquare;
    undo = MakeMove(SideToMove, &node);
    UnmakeMove(SideToMove, &node, undo);
    epsquare = ep;
    if (!(Take() == set)) Fail("a move and its take-back changed the position", fen);
  }
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int *, char ***) {
  StartTestGame(&ProtocolVariant);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
  testfe::Reset();
  fuzzboard::StartPosition();
  std::string fen(reinterpret_cast<const char *>(data), size < 200 ? size : 200);
  fen = fen.c_str(); // up to the first zero byte, as a line would hold it
  fuzzboard::State before = fuzzboard::Take();
  const char *why = nullptr;
  if (SetFenPosition(fen.c_str(), &why)) {
    CheckAccepted(fen);
    return 0;
  }
  if (!why) Fail("a refused FEN without a reason", fen);
  if (!(fuzzboard::Take() == before)) Fail("a refused FEN changed the position", fen);
  return 0;
}
