// Helpers shared by the search, move selection, book and driver tests.
#pragma once
#include <gtest/gtest.h>

#include <atomic>
#include <cstring>
#include <functional>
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

// What a fixed-depth search of an instance found.
struct Found {
  uint16_t best;
  int16_t score;
  int32_t nodes;
  bool operator==(const Found &) const = default;
};

// A fixed-depth search of the position an instance holds, as a helper of the
// parallel search (it reads no clock), with the root list generated and sorted as
// move selection does. before_iteration, when given, runs before each iteration.
inline Found SearchTo(Searcher &s, int16_t side, int16_t depth,
                      const std::function<void(Searcher &)> &before_iteration = {}) {
  std::atomic<int32_t> nodes{0};
  s.MakeHelper(&nodes, 1);
  s.ExaminePosition();
  s.ForgetEvaluations();
  s.TOsquare = s.FROMsquare = -1;
  s.PV = 0;
  s.TrPnt[1] = 0;
  s.root = &s.Tree[0];
  s.MoveList(side, 1);
  for (int16_t i = s.TrPnt[1]; i < s.TrPnt[2]; i++) s.pick(i, static_cast<int16_t>(s.TrPnt[2] - 1));
  s.NodeCnt = 0;
  int16_t score = 0, rpt = 0;
  for (s.Sdepth = 1; s.Sdepth <= depth; s.Sdepth++) {
    if (before_iteration) before_iteration(s);
    score = s.search(side, 1, s.Sdepth, -10000, 10000, s.PrVar, &rpt);
    for (int16_t i = static_cast<int16_t>(s.TrPnt[1] + 1); i < s.TrPnt[2]; i++)
      s.pick(i, static_cast<int16_t>(s.TrPnt[2] - 1));
  }
  return {PackMove(s.root->from, s.root->to), score, s.NodeCnt};
}

// The move SelectMove last played, from the game record.
inline std::string LastMove() {
  return GameCnt > 0 ? Text(GameList[GameCnt].move) : "-";
}

} // namespace searchtest
