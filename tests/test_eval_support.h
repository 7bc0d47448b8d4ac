// Shared set-up for the evaluation tests: a position from FEN, the root
// preparation and one full score, as the search does it at the root.
#pragma once
#include <gtest/gtest.h>

#include <cctype>
#include <cstdio>
#include <string>

#include "attacks.h"
#include "board.h"
#include "eval.h"
#include "position.h"
#include "testengine.h"
#include "variant.h"

namespace evaltest {

// Starts a fresh game in the given program, sets the position and prepares the
// evaluation for it. The pawn-storm switch outlives games, so each test starts
// from it cleared. Returns the side to move.
inline int16_t Load(const char *fen, const ProgramVariant *v = &TerminalVariant) {
  StartTestGame(v);
  PawnStorm = 0;
  int16_t side = white;
  EXPECT_TRUE(SetPosition(fen, &side)) << fen;
  ExaminePosition();
  return side;
}

// The full score of the current position with fresh attack tables, as
// `evaluate` hands it to ScorePosition.
inline int16_t Score(int16_t side) {
  ataks(white, atak[white]);
  ataks(black, atak[black]);
  hung[white] = hung[black] = 0;
  int16_t s = 0;
  ScorePosition(side, &s);
  return s;
}

// What the full score is before the material rules (drawish material, bare
// king) adjust it: material, the piece values just recorded in svalue, the
// penalty for two hung pieces and the move bonus.
inline int16_t RawScore(int16_t side) {
  int16_t xside = otherside[side], p[2] = {0, 0};
  for (int16_t c = white; c <= black; c++) {
    for (int i = 0; i <= PieceCnt[c]; i++) p[c] += svalue[PieceList[c][i]];
    if (hung[c] > 1) p[c] += HUNGX;
  }
  return static_cast<int16_t>(mtl[side] - mtl[xside] + p[side] - p[xside] + 10);
}

// The same position turned top to bottom with the colours and the side to move
// exchanged.
inline std::string MirrorFen(const std::string &fen) {
  std::string placement = fen.substr(0, fen.find(' ')), rest = fen.substr(fen.find(' ') + 1);
  std::string ranks[8], out;
  int r = 0;
  for (char ch : placement) {
    if (ch == '/')
      r++;
    else
      ranks[r] += static_cast<char>(isalpha(ch) ? (isupper(ch) ? tolower(ch) : toupper(ch)) : ch);
  }
  for (int i = 7; i >= 0; i--) out += ranks[i] + (i ? "/" : "");
  char stm = 'w';
  char rights[8] = "-", ep[3] = "-";
  sscanf(rest.c_str(), "%c %7s %2s", &stm, rights, ep);
  std::string swapped;
  for (const char *p = rights; *p; p++)
    swapped += static_cast<char>(*p == '-' ? '-' : isupper(*p) ? tolower(*p) : toupper(*p));
  std::string e = ep;
  if (e != "-") e[1] = static_cast<char>('1' + '8' - e[1]);
  return out + (stm == 'w' ? " b " : " w ") + swapped + " " + e + " 0 1";
}

} // namespace evaltest
