// A whole game: a person at the prompt (who plays the move "hint" suggests)
// against the computer, with the book, to the end of the game.
#include <unistd.h>

#include <chrono>

#include "fixture.h"

using term::At;

namespace {

std::string Trim(std::string t) {
  while (!t.empty() && t.back() == ' ') t.pop_back();
  return t;
}

std::string SideRow(int n) {
  char buf[32];
  snprintf(buf, sizeof buf, "%2d:   %s", n / 2 + 1, n % 2 ? "Black" : "White");
  return buf;
}

bool GameOver(const std::vector<std::string> &rows) {
  std::string end = At(rows, 23, 42, 30);
  return end.find("mates!") != std::string::npos || end.find("Drawn game!") != std::string::npos;
}

// The squares of the user's (White's) pieces as the screen shows them: letters
// not in standout, the king first.
std::vector<std::string> WhitePieces(term::Session &s) {
  term::Grid g = term::Screen(s);
  std::vector<std::string> squares;
  for (int sq = 0; sq < 64; sq++) {
    std::string name = {static_cast<char>('a' + sq % 8), static_cast<char>('1' + sq / 8)};
    Cellpos p = PieceCell(name);
    if (p.row >= static_cast<int>(g.size()) || p.col + 1 >= static_cast<int>(g[p.row].size()))
      continue;
    const term::Cell &c = g[p.row][p.col + 1];
    if (c.ch == ' ' || c.standout) continue;
    if (c.ch == 'K')
      squares.insert(squares.begin(), name);
    else
      squares.push_back(name);
  }
  return squares;
}

TEST_F(TermTest, PersonPlaysAGameToTheEnd) {
  StartAtPrompt("1", true);
  int plies = 0;
  auto until = std::chrono::steady_clock::now() + std::chrono::seconds(270);
  // The terminal program ends a game when its record holds 191 half-moves.
  while (!GameOver(Rows()) && plies < 190 && std::chrono::steady_clock::now() < until) {
    Line("hint", 5, 42, "try ");
    std::string mv = Trim(At(Rows(), 5, 46, 6));
    if (mv.empty()) {
      // No suggestion (the computer sees a mate coming): the person tries moves
      // until one is taken; a taken move shows as the computer's turn, or the end.
      for (const std::string &from : WhitePieces(s)) {
        for (int to = 0; to < 64 && mv.empty(); to++) {
          std::string word =
              from + static_cast<char>('a' + to % 8) + static_cast<char>('1' + to / 8);
          // "hint" is answered only once the word has been dealt with: at
          // once when it was refused, after the reply when it was played.
          Line("bd", 5, 42, "    ");
          term::TypeLine(s, word);
          Line("hint", 5, 42, "try", 60);
          auto rows = Rows();
          if (At(rows, 13, 42, 11) != SideRow(plies) || GameOver(rows)) mv = word;
        }
        if (!mv.empty()) break;
      }
      ASSERT_FALSE(mv.empty()) << "no move found after " << plies << " plies" << Dump();
    } else {
      term::TypeLine(s, mv);
    }
    // The computer's reply, or the end of the game.
    bool replied = false;
    for (int i = 0; i < 400 && !replied; i++) {
      auto rows = Rows();
      replied = At(rows, 13, 42, 11) == SideRow(plies + 2) || GameOver(rows);
      if (!replied) usleep(50000);
    }
    ASSERT_TRUE(replied) << mv << " after " << plies << " plies" << Dump();
    plies += 2;
  }
  ASSERT_TRUE(GameOver(Rows()) || plies >= 190) << plies << " plies" << Dump();
  RecordProperty("plies", plies);
}

} // namespace
