// Helpers shared by the fuzz targets that work on the engine's board directly:
// the legal moves of a position and a cheap way back to the start of a game.
#pragma once
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "attacks.h"
#include "board.h"
#include "engine.h"
#include "hash.h"
#include "moves.h"
#include "rules.h"
#include "notation.h"

namespace fuzzboard {

// The legal moves of `side` as the engine generates them, tried on the board.
inline std::vector<TreeNode> LegalMoves(int16_t side) {
  std::vector<TreeNode> legal;
  int16_t saved_ep = epsquare;
  TrPnt[1] = 0;
  MoveList(side, 1);
  std::vector<TreeNode> list(Tree + TrPnt[1], Tree + TrPnt[2]);
  for (TreeNode node : list) {
    MoveUndo undo = MakeMove(side, &node);
    bool ok = !SqAtakd(PieceList[side][0], otherside[side]);
    UnmakeMove(side, &node, undo);
    epsquare = saved_ep;
    if (ok) legal.push_back(node);
  }
  return legal;
}

// Each side has exactly one king and the piece list knows where it stands.
inline bool OneKingEach() {
  for (int16_t side : {white, black}) {
    int kings = 0;
    for (int sq = 0; sq < 64; sq++) kings += board[sq] == king && color[sq] == side;
    int16_t k = PieceList[side][0];
    if (kings != 1 || k < 0 || k > 63 || board[k] != king || color[k] != side) return false;
  }
  return true;
}

// Every piece on the board is in its colour's list at the index Pindex gives.
inline bool ListsAgree() {
  for (int sq = 0; sq < 64; sq++) {
    if (board[sq] == no_piece) continue;
    int16_t c = color[sq], i = Pindex[sq];
    if (c != white && c != black) return false;
    if (i < 0 || i > PieceCnt[c] || PieceList[c][i] != sq) return false;
  }
  return true;
}

// Everything a move or a take-back changes.
struct State {
  int16_t board[64], color[64], Mvboard[64], PieceList[2][16], PieceCnt[2];
  int16_t PawnCnt[2][8], mtl[2], pmtl[2], castld[2], epsquare, GameCnt, Game50, pad;
  uint32_t hashkey, hashbd;
  TimeControlState tc;
  bool operator==(const State &o) const { return memcmp(this, &o, sizeof *this) == 0; }
};

// The names of the parts of two states that differ, for a failure report.
inline std::string Differences(const State &a, const State &b) {
  std::string d;
  auto part = [&](const char *name, const void *x, const void *y, size_t n) {
    if (memcmp(x, y, n) != 0) d += std::string(d.empty() ? "" : " ") + name;
  };
  part("board", a.board, b.board, sizeof a.board);
  part("color", a.color, b.color, sizeof a.color);
  part("Mvboard", a.Mvboard, b.Mvboard, sizeof a.Mvboard);
  part("PieceList", a.PieceList, b.PieceList, sizeof a.PieceList);
  part("PieceCnt", a.PieceCnt, b.PieceCnt, sizeof a.PieceCnt);
  part("PawnCnt", a.PawnCnt, b.PawnCnt, sizeof a.PawnCnt);
  part("mtl", a.mtl, b.mtl, sizeof a.mtl);
  part("pmtl", a.pmtl, b.pmtl, sizeof a.pmtl);
  part("castld", a.castld, b.castld, sizeof a.castld);
  part("epsquare", &a.epsquare, &b.epsquare, sizeof a.epsquare);
  part("GameCnt", &a.GameCnt, &b.GameCnt, sizeof a.GameCnt);
  part("Game50", &a.Game50, &b.Game50, sizeof a.Game50);
  part("hashkey", &a.hashkey, &b.hashkey, sizeof a.hashkey);
  part("hashbd", &a.hashbd, &b.hashbd, sizeof a.hashbd);
  part("clocks", &a.tc, &b.tc, sizeof a.tc);
  return d;
}

inline State Take() {
  State s;
  memset(&s, 0, sizeof s);
  memcpy(s.board, board, sizeof s.board);
  memcpy(s.color, color, sizeof s.color);
  memcpy(s.Mvboard, Mvboard, sizeof s.Mvboard);
  // A captured piece comes back at the end of its list, so a take-back may change
  // the order of a list: the lists are compared as sets, and their indexes are
  // checked by ListsAgree instead.
  memcpy(s.PieceList, PieceList, sizeof s.PieceList);
  for (int c = white; c <= black; c++)
    std::sort(s.PieceList[c] + 1, s.PieceList[c] + 1 + std::clamp<int16_t>(PieceCnt[c], 0, 15));
  memcpy(s.PieceCnt, PieceCnt, sizeof s.PieceCnt);
  memcpy(s.PawnCnt, PawnCnt, sizeof s.PawnCnt);
  memcpy(s.mtl, mtl, sizeof s.mtl);
  memcpy(s.pmtl, pmtl, sizeof s.pmtl);
  memcpy(s.castld, castld, sizeof s.castld);
  s.epsquare = epsquare, s.GameCnt = GameCnt, s.Game50 = Game50;
  s.hashkey = hashkey, s.hashbd = hashbd;
  s.tc = TimeControl;
  return s;
}

// Back to the initial position without a new game (which clears the
// transposition table and would cost most of each run).
inline void StartPosition() {
  StartingPosition();
  EngineUseSettings(GameSettings{});
}

// The coordinate text of a move that move entry takes: a promotion names a queen.
inline std::string Text(int16_t f, int16_t t) {
  std::string s = algbr(f, t, 0).coordinates();
  if (board[f] == pawn && (t < 8 || t > 55)) s += 'q';
  return s;
}

} // namespace fuzzboard
