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

TEST_F(TermTest, PersonPlaysAGameToTheEnd) {
  StartAtPrompt("1", true);
  int plies = 0;
  auto until = std::chrono::steady_clock::now() + std::chrono::seconds(270);
  while (!GameOver(Rows()) && std::chrono::steady_clock::now() < until) {
    Line("hint", 5, 42, "try ");
    std::string mv = Trim(At(Rows(), 5, 46, 6));
    ASSERT_FALSE(mv.empty()) << "no hint after " << plies << " plies" << Dump();
    term::TypeLine(s, mv);
    // The computer's reply, or the end of the game.
    bool replied = false;
    for (int i = 0; i < 600 && !replied; i++) {
      auto rows = Rows();
      replied = At(rows, 13, 42, 11) == SideRow(plies + 2) || GameOver(rows);
      if (!replied) usleep(50000);
    }
    ASSERT_TRUE(replied) << mv << " after " << plies << " plies" << Dump();
    plies += 2;
  }
  ASSERT_TRUE(GameOver(Rows())) << plies << " plies" << Dump();
  RecordProperty("plies", plies);
}

} // namespace
