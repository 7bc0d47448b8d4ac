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
  return end.find("mates!") != std::string::npos || end.find("Drawn game!") != std::string::npos ||
         end.find("Game over!") != std::string::npos;
}

// The left forty columns, where the board is.
std::vector<std::string> Board(const std::vector<std::string> &rows) {
  std::vector<std::string> board;
  for (int r = 0; r < 24; r++) board.push_back(At(rows, r, 0, 40));
  return board;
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

// Types the word and tells whether it was played: "hint" is answered only once
// the word has been dealt with, at once when it was refused, after the
// computer's reply when it was played.
bool Played(term::Session &s, const std::string &word) {
  term::TypeLine(s, "bd");
  // "bd" clears the screen before it draws the board again, top row first: the
  // hint's place is blank as soon as the screen is cleared, and the file
  // letters of the bottom row stand only once the whole board is drawn again.
  bool redrawn = term::WaitScreen(s, [](const std::vector<std::string> &rows) {
    return At(rows, 5, 42, 4) == "    " && At(rows, 23, 0, 40).find('a') != std::string::npos;
  });
  if (!redrawn) return false;
  std::vector<std::string> before = Board(term::Text(s));
  term::TypeLine(s, word);
  term::TypeLine(s, "hint");
  if (!term::WaitAt(s, 5, 42, "try", 60)) return false;
  return Board(term::Text(s)) != before || GameOver(term::Text(s));
}

TEST_F(TermTest, PersonPlaysAGameToTheEnd) {
  StartAtPrompt("1", true);
  // A shallow search keeps the game short in time; it is still a whole game.
  Line("depth", 5, 42, "depth= ");
  term::TypeLine(s, "6");
  int plies = 0;
  auto until = std::chrono::steady_clock::now() + std::chrono::seconds(270);
  // The terminal program ends a game when its record holds 191 half-moves.
  while (!GameOver(Rows()) && plies < 190 && std::chrono::steady_clock::now() < until) {
    Line("hint", 5, 42, "try ");
    std::string hint = Trim(At(Rows(), 5, 46, 6));
    bool played = !hint.empty() && Played(s, hint);
    // Without a usable suggestion (the computer sees a mate coming) the person
    // tries moves of the pieces until one is taken.
    for (const std::string &from : played ? std::vector<std::string>() : WhitePieces(s))
      for (int to = 0; to < 64 && !played; to++)
        played =
            Played(s, from + static_cast<char>('a' + to % 8) + static_cast<char>('1' + to / 8));
    ASSERT_TRUE(played) << "no move found after " << plies << " plies" << Dump();
    bool replied = term::WaitAt(s, 13, 42, SideRow(plies + 2), 20) || GameOver(Rows());
    ASSERT_TRUE(replied) << "no reply after " << plies << " plies" << Dump();
    plies += 2;
  }
  ASSERT_TRUE(GameOver(Rows()) || plies >= 190) << plies << " plies" << Dump();
  RecordProperty("plies", plies);
}

} // namespace
