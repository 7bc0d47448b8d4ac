// A screen test: starts the program in a pane, stops it when the test ends.
#pragma once
#include <gtest/gtest.h>

#include <string>

#include "screen.h"

class TermTest : public ::testing::Test {
protected:
  term::Session s;
  bool started = false;

  void Start(const term::Options &o) {
    s = term::Start(o);
    started = true;
  }
  // The program with a fixed second per move, no book, waiting at its prompt.
  void StartAtPrompt(const std::string &args = "1", bool book = false) {
    Start({args, book});
    ASSERT_TRUE(term::WaitAt(s, 18, 42, "Your move is? ")) << Dump();
  }
  void TearDown() override {
    if (started) term::Stop(s);
  }

  std::vector<std::string> Rows() { return term::Text(s); }
  std::string Dump() {
    std::string out = "\n";
    for (auto &r : term::Text(s)) out += r + "\n";
    return out;
  }
  // Types a line and waits for the text it should bring at (row, col).
  void Line(const std::string &line, int row, int col, const std::string &text,
            double seconds = 10) {
    term::TypeLine(s, line);
    ASSERT_TRUE(term::WaitAt(s, row, col, text, seconds)) << "after " << line << Dump();
  }
  // The same with the text anywhere on the row.
  void LineRow(const std::string &line, int row, const std::string &text, double seconds = 10) {
    term::TypeLine(s, line);
    ASSERT_TRUE(term::WaitRow(s, row, text, seconds)) << "after " << line << Dump();
  }
};

// The middle row of a square's piece cell, three characters wide.
struct Cellpos {
  int row, col;
};
inline Cellpos PieceCell(const std::string &sq, bool reversed = false) {
  int file = sq[0] - 'a', rank = sq[1] - '1';
  int dr = reversed ? rank : 7 - rank, dc = reversed ? 7 - file : file;
  return {3 * dr + 1, 5 * dc + 1};
}
inline std::string PieceAt(const std::vector<std::string> &rows, const std::string &sq,
                           bool reversed = false) {
  Cellpos p = PieceCell(sq, reversed);
  return term::At(rows, p.row, p.col, 3);
}
