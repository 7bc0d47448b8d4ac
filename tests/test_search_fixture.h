// Helpers shared by the search, move selection, book and driver tests.
#pragma once
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "board.h"
#include "book.h"
#include "engine.h"
#include "moves.h"
#include "notation.h"
#include "position.h"
#include "search.h"
#include "sides.h"
#include "testengine.h"
#include "variant.h"

namespace searchtest {

inline std::string Text(uint16_t mv) {
  if (mv == 0) return "-";
  return SquareName(MoveFrom(mv)) + SquareName(MoveTo(mv));
}

inline uint16_t Move(const char *text) {
  return MoveAt(text);
}

// A new game in the given program, set up from `fen`, without a book, searching
// to `depth` with a clock that only moves when the test says so. The side to move
// is the computer's. Returns the side to move.
inline int16_t StartPosition(const char *fen, int16_t depth, const ProgramVariant *v = nullptr) {
  StartTestGame(v);
  int16_t side = white;
  EXPECT_TRUE(SetPosition(fen, &side)) << fen;
  GameSettings settings;
  settings.computer = side;
  settings.seconds_per_move = 1000;
  settings.max_depth = depth;
  settings.book = 0;
  EngineUseSettings(settings);
  return side;
}

// Plays the moves as entered moves, each for the side to move (`side` first).
inline void Play(int16_t side, const std::vector<const char *> &moves) {
  for (const char *m : moves) {
    char buf[8];
    snprintf(buf, sizeof buf, "%s", m);
    EXPECT_EQ(SideToMove, side) << m;
    OpponentTakesSideToMove();
    uint16_t mv = 0;
    ASSERT_TRUE(VerifyMove(buf, 0, &mv)) << m;
    side = otherside[side];
  }
}

// The node of the root list for the move, or null.
inline TreeNode *RootNode(const char *text) {
  uint16_t mv = Move(text);
  for (int i = TrPnt[1]; i < TrPnt[2]; i++)
    if (PackMove(Tree[i].from, Tree[i].to) == mv) return &Tree[i];
  return nullptr;
}

// The move SelectMove last played, from the game record.
inline std::string LastMove() {
  return GameCnt > 0 ? Text(GameList[GameCnt].move) : "-";
}

} // namespace searchtest
