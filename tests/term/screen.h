// Runs the terminal program in a detached tmux pane of a given size and reads
// its screen back, with the standout attribute of every cell.
#pragma once
#include <functional>
#include <string>
#include <vector>

namespace term {

struct Cell {
  char ch;
  bool standout;
};
using Grid = std::vector<std::vector<Cell>>;

// One running program: its own tmux server, a scratch folder with a HOME and a
// working folder (with or without the book).
struct Session {
  std::string socket;
  std::string root, home, work;
};

struct Options {
  std::string args;  // the command line after the program name
  bool book = false; // copy morvane.book into the working folder
  int rows = 24, cols = 80;
};

Session Start(const Options &o);
void Stop(Session &s);

// Text typed as it is, a line ended by Enter, or a tmux key name such as "C-c".
void Type(Session &s, const std::string &text);
void TypeLine(Session &s, const std::string &text);
void Key(Session &s, const std::string &key);

std::vector<std::string> Text(Session &s);
// The screen with the lines scrolled off it (a dead pane scrolls by one line).
std::vector<std::string> TextAndHistory(Session &s);
Grid Screen(Session &s);
bool Dead(Session &s);

// The text at a row and column of a screen read.
std::string At(const std::vector<std::string> &rows, int row, int col, int len);

// Polls the screen until the text stands at (row, col), or the time is up.
bool WaitAt(Session &s, int row, int col, const std::string &text, double seconds = 10);
// Polls until the text appears anywhere on the row.
bool WaitRow(Session &s, int row, const std::string &text, double seconds = 10);
// Polls until the whole screen read satisfies the test.
bool WaitScreen(Session &s, const std::function<bool(const std::vector<std::string> &)> &ok,
                double seconds = 10);
// Polls until the program has ended.
bool WaitDead(Session &s, double seconds = 10);

// Whole file contents ("" when it cannot be read).
std::string ReadFile(const std::string &path);

} // namespace term
