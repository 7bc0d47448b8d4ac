// Shared by the game-file tests: a scratch HOME, file helpers, a full picture of
// the game state for "nothing changed" checks, and the save text of a new game.
#pragma once
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <tuple>
#include <vector>

#include "board.h"
#include "gamefile.h"
#include "position.h"
#include "testengine.h"

namespace gamefile_test {

inline uint16_t Mv(const char *s) {
  return PackMove(Sq(s), Sq(s + 2));
}

// The board part of the current position's FEN.
inline std::string BoardFen() {
  std::string fen = PositionToFen(white);
  return fen.substr(0, fen.find(' '));
}

inline std::string ReadAll(const std::string &path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

inline void WriteAll(const std::string &path, const std::string &text) {
  std::ofstream(path, std::ios::binary) << text;
}

// Paths in `dir` that are no file the programs write: a directory, a FIFO
// without a writer (opening it to read would wait for one) and /dev/zero, which
// never ends.
inline std::vector<std::string> OddFiles(const std::string &dir) {
  std::vector<std::string> paths = {dir + "/folder", dir + "/fifo", dir + "/zero"};
  EXPECT_EQ(mkdir(paths[0].c_str(), 0700), 0);
  EXPECT_EQ(mkfifo(paths[1].c_str(), 0600), 0);
  EXPECT_EQ(symlink("/dev/zero", paths[2].c_str()), 0);
  return paths;
}

// Lines of a text without their line ends, and the reverse.
inline std::vector<std::string> Lines(const std::string &text) {
  std::vector<std::string> out;
  std::stringstream ss(text);
  for (std::string line; std::getline(ss, line);) out.push_back(line);
  return out;
}

inline std::string Join(const std::vector<std::string> &lines) {
  std::string s;
  for (auto &l : lines) s += l + "\n";
  return s;
}

// The save file of a new game with the computer as Black and every clock at 0.
inline const std::vector<std::string> kNewGameSave = {
    "Black computer White Human 1",
    "Castled White false Black false",
    "TimeControl 0 Operator Time 0",
    "White Clock 0 Moves 0",
    "Black Clock 0 Moves 0",
    "",
    "8 RNBQKBNR 0 0 0 0 0 0 0 0",
    "7 PPPPPPPP 0 0 0 0 0 0 0 0",
    "6 ........ 0 0 0 0 0 0 0 0",
    "5 ........ 0 0 0 0 0 0 0 0",
    "4 ........ 0 0 0 0 0 0 0 0",
    "3 ........ 0 0 0 0 0 0 0 0",
    "2 pppppppp 0 0 0 0 0 0 0 0",
    "1 rnbqkbnr 0 0 0 0 0 0 0 0",
    "  abcdefgh",
    "",
    "move  score depth  nodes  time flags capture color",
};

using Record = std::tuple<int, int, int, int, int, int, int, long>;

inline Record Fields(const GameRecord &g) {
  return {g.move, g.score, g.depth, g.time, g.capture, g.color, g.flags, g.nodes};
}

// Everything a load may change, and the derived tables it rebuilds.
struct GameState {
  std::vector<int16_t> board, color, mvboard, pieces;
  std::vector<Record> list;
  std::vector<long> misc;
};

inline GameState Snapshot() {
  GameState s;
  s.board.assign(board, board + 64);
  s.color.assign(color, color + 64);
  s.mvboard.assign(Mvboard, Mvboard + 64);
  s.pieces.assign(&PieceList[0][0], &PieceList[0][0] + 32);
  s.pieces.push_back(PieceCnt[white]);
  s.pieces.push_back(PieceCnt[black]);
  for (const GameRecord &g : GameList) s.list.push_back(Fields(g));
  s.misc = {GameCnt,
            Game50,
            computer,
            opponent,
            castld[white],
            castld[black],
            TCflag,
            OperatorTime,
            TimeControl.moves[white],
            TimeControl.moves[black],
            TimeControl.clock[white],
            TimeControl.clock[black],
            static_cast<long>(hashkey)};
  return s;
}

inline void ExpectSame(const GameState &a, const GameState &b) {
  EXPECT_EQ(a.board, b.board);
  EXPECT_EQ(a.color, b.color);
  EXPECT_EQ(a.mvboard, b.mvboard);
  EXPECT_EQ(a.pieces, b.pieces);
  EXPECT_TRUE(a.list == b.list) << "GameList changed";
  EXPECT_EQ(a.misc, b.misc);
}

// Each test gets a new game and an empty HOME of its own.
class GameFileTest : public testing::Test {
protected:
  void SetUp() override {
    StartTestGame();
    const char *h = getenv("HOME");
    had_home = h != nullptr;
    if (had_home) old_home = h;
    char tmpl[] = "/tmp/gamefileXXXXXX";
    ASSERT_NE(mkdtemp(tmpl), nullptr);
    dir = tmpl;
    setenv("HOME", dir.c_str(), 1);
  }
  void TearDown() override {
    if (had_home)
      setenv("HOME", old_home.c_str(), 1);
    else
      unsetenv("HOME");
    std::filesystem::remove_all(dir);
  }
  std::string Path(const std::string &name) const { return dir + "/" + name; }
  void Save(const std::string &name) {
    testfe::words = {name};
    SaveGame();
  }
  void Load(const std::string &name) {
    testfe::words = {name};
    GetGame();
  }
  std::string dir, old_home;
  bool had_home = false;
};

} // namespace gamefile_test
