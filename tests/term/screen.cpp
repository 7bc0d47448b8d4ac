/*
 * Runs the program in a tmux pane, types into it and reads the screen back as text. Start gives
 * each session its own temporary directory and its own tmux server, and Stop removes both, so a
 * session must be stopped even when its test fails. Every action is a shell command sent through
 * Run. Nothing tells the tests when the program has drawn, so the Wait functions capture the
 * screen again and again until it fits or time runs out.
 */
#include "screen.h"

#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <thread>

namespace term {

// Inside single quotes the shell leaves everything alone but the quote itself, which has to close,
// be escaped and reopen: it's becomes 'it'\''s'.
static std::string Quote(const std::string &s) {
  std::string q = "'";
  for (char c : s) q += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return q + "'";
}

// Returns only what the command printed. Its exit status is dropped, so a failed command looks
// like one with no output.
static std::string Run(const std::string &cmd) {
  std::string out;
  FILE *p = popen(cmd.c_str(), "r");
  if (!p) return out;
  char buf[4096];
  size_t n;
  while ((n = fread(buf, 1, sizeof buf, p)) > 0) out.append(buf, n);
  pclose(p);
  return out;
}

// The socket name keeps the session away from the user's own tmux server, and /dev/null in place
// of a configuration keeps personal settings out.
static std::string Tmux(Session &s, const std::string &args) {
  return Run("tmux -L " + s.socket + " -f /dev/null " + args + " 2>/dev/null");
}

// The session opens with a default shell, which respawn-pane then replaces by the program. By that
// time remain-on-exit is set, so even a program that ends at once leaves its screen behind.
Session Start(const Options &o) {
  static int counter = 0;
  Session s;
  // An array, not a pointer to a literal, because mkdtemp writes the final name over the X's.
  char dir[] = "/tmp/morvane-term-XXXXXX";
  s.root = mkdtemp(dir);
  s.home = s.root + "/home";
  s.work = s.root + "/work";
  mkdir(s.home.c_str(), 0755);
  mkdir(s.work.c_str(), 0755);
  if (o.book)
    Run("cp " + Quote(std::string(MORVANE_SOURCE_DIR) + "/morvane.book") + " " + Quote(s.work));
  // The process id separates test programs running side by side, the counter the sessions within
  // one.
  s.socket = "morvane-test-" + std::to_string(getpid()) + "-" + std::to_string(counter++);
  // The arguments go in unquoted, so that the shell splits them into words.
  std::string cmd = "env HOME=" + Quote(s.home) + " " + Quote(MORVANE_BIN) + " " + o.args;
  // The pane stays after the program ends, so that its last words can be read.
  Tmux(s, "new-session -d -s t -x " + std::to_string(o.cols) + " -y " + std::to_string(o.rows) +
              " -c " + Quote(s.work) +
              " \\; set-option -g status off \\; set-option -g remain-on-exit on" +
              " \\; respawn-pane -k -t t " + Quote(cmd));
  return s;
}

void Stop(Session &s) {
  // The server goes first, so that the program no longer runs in the directory being deleted.
  Tmux(s, "kill-server");
  Run("rm -rf " + Quote(s.root));
}

void Type(Session &s, const std::string &text) {
  // "--": a text that begins with a dash is not an option of send-keys.
  if (!text.empty()) Tmux(s, "send-keys -t t -l -- " + Quote(text));
}
void TypeLine(Session &s, const std::string &text) {
  Type(s, text);
  Key(s, "Enter");
}
// Without -l tmux reads key names: "Enter" presses the key here, while Type would send its five
// letters.
void Key(Session &s, const std::string &key) {
  Tmux(s, "send-keys -t t " + key);
}

static std::vector<std::string> Lines(const std::string &text) {
  std::vector<std::string> rows;
  std::istringstream in(text);
  std::string line;
  while (std::getline(in, line)) rows.push_back(line);
  return rows;
}

std::vector<std::string> Text(Session &s) {
  return Lines(Tmux(s, "capture-pane -p -t t"));
}
// Starts up to 100 lines back in the history, so row 0 need not be the top of the screen.
std::vector<std::string> TextAndHistory(Session &s) {
  return Lines(Tmux(s, "capture-pane -p -S -100 -t t"));
}

// Reads the SGR sequences of capture-pane -e: 7 turns standout on, 27 and 0 off.
static void Sgr(const std::string &params, bool &standout) {
  std::istringstream in(params);
  std::string p;
  // A bare ESC[m means reset, and the loop below would see no parameter in it.
  if (params.empty()) standout = false;
  while (std::getline(in, p, ';')) {
    int v = p.empty() ? 0 : atoi(p.c_str());
    if (v == 7) standout = true;
    if (v == 0 || v == 27) standout = false;
  }
}

Grid Screen(Session &s) {
  Grid grid;
  // Declared outside the loop over lines, since standout may run on from one row to the next.
  bool standout = false;
  for (const std::string &line : Lines(Tmux(s, "capture-pane -p -e -t t"))) {
    std::vector<Cell> row;
    for (size_t i = 0; i < line.size(); i++) {
      if (line[i] == '\033' && i + 1 < line.size() && line[i + 1] == '[') {
        size_t end = line.find_first_of("ABCDEFGHJKSTfhlmsu", i + 2);
        if (end == std::string::npos) break;
        if (line[end] == 'm') Sgr(line.substr(i + 2, end - i - 2), standout);
        // Moves to the sequence's last letter, and the loop's own step goes past it: ESC[7mK
        // yields the single cell K, in standout.
        i = end;
        continue;
      }
      row.push_back({line[i], standout});
    }
    grid.push_back(row);
  }
  return grid;
}

// Without an answer from tmux the output is empty, which counts as still running.
bool Dead(Session &s) {
  return Tmux(s, "display-message -p -t t '#{pane_dead}'").rfind("1", 0) == 0;
}

// Pads with blanks because captured rows end at their last text: five columns from column 8 of a
// ten-character row give two characters and three blanks. A row off the screen gives an empty
// string. `col` must not be negative.
std::string At(const std::vector<std::string> &rows, int row, int col, int len) {
  if (row < 0 || row >= static_cast<int>(rows.size())) return "";
  const std::string &r = rows[row];
  if (col >= static_cast<int>(r.size())) return std::string(len, ' ');
  std::string t = r.substr(col, len);
  return t + std::string(len - t.size(), ' ');
}

// Tests before it looks at the time, so the condition is tried at least once, even with no seconds
// allowed.
template <typename Pred> static bool Poll(Pred ok, double seconds) {
  auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
  for (;;) {
    if (ok()) return true;
    if (std::chrono::steady_clock::now() > end) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(40));
  }
}

bool WaitAt(Session &s, int row, int col, const std::string &text, double seconds) {
  return Poll([&] { return At(Text(s), row, col, text.size()) == text; }, seconds);
}

bool WaitRow(Session &s, int row, const std::string &text, double seconds) {
  return Poll(
      [&] {
        auto rows = Text(s);
        return row < static_cast<int>(rows.size()) && rows[row].find(text) != std::string::npos;
      },
      seconds);
}

bool WaitScreen(Session &s, const std::function<bool(const std::vector<std::string> &)> &ok,
                double seconds) {
  return Poll([&] { return ok(Text(s)); }, seconds);
}

bool WaitDead(Session &s, double seconds) {
  return Poll([&] { return Dead(s); }, seconds);
}

// A file that cannot be opened reads as empty.
std::string ReadFile(const std::string &path) {
  std::ifstream in(path);
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

} // namespace term
