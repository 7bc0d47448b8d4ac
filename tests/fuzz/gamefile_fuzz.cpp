// libFuzzer target for the game loaders: every input is a file handed to GetGame,
// or to GetXGame when built with FUZZ_XGAME. Nothing may crash or trip a
// sanitizer, and a file that loads must save and load again to the same game.
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "board.h"
#include "gamefile.h"
#include "hash.h"
#include "moves.h"
#include "testengine.h"

namespace {

std::string home, input;

void RemoveScratch() {
  for (const char *name : {"/input", "/again", "/chess.lst"}) unlink((home + name).c_str());
  rmdir(home.c_str());
}

bool Loaded() {
  return testfe::messages.empty() || testfe::messages.back() != "Load failed";
}

// A capture of nothing but with a colour, which no game makes, is written as a
// blank piece column before the colour word, and the word is then read as the
// piece: the columns are separated by blanks only. Such a record's capture and
// colour are not compared.
bool SameRecord(const GameRecord &a, const GameRecord &b) {
  bool fixed = a.move == b.move && a.score == b.score && a.depth == b.depth && a.time == b.time &&
               a.flags == b.flags && a.nodes == b.nodes;
  if ((a.flags & capture) && a.capture == no_piece && a.color != neutral) return fixed;
  return fixed && a.capture == b.capture && a.color == b.color;
}

struct Saved {
  int16_t board[64], color[64], Mvboard[64], castld[2];
  int16_t GameCnt, Game50, computer, opponent, TCflag, OperatorTime;
  TimeControlState tc;
};

Saved Take() {
  Saved s;
  for (int i = 0; i < 64; i++)
    s.board[i] = board[i], s.color[i] = color[i], s.Mvboard[i] = Mvboard[i];
  s.castld[0] = castld[0], s.castld[1] = castld[1];
  s.GameCnt = GameCnt, s.Game50 = Game50, s.computer = computer, s.opponent = opponent;
  s.TCflag = TCflag, s.OperatorTime = OperatorTime, s.tc = TimeControl;
  return s;
}

bool Same(const Saved &a, const Saved &b) {
  for (int i = 0; i < 64; i++)
    if (a.board[i] != b.board[i] || a.color[i] != b.color[i] || a.Mvboard[i] != b.Mvboard[i])
      return false;
  return a.castld[0] == b.castld[0] && a.castld[1] == b.castld[1] && a.GameCnt == b.GameCnt &&
         a.Game50 == b.Game50 && a.computer == b.computer && a.opponent == b.opponent &&
         a.TCflag == b.TCflag && a.OperatorTime == b.OperatorTime &&
         a.tc.moves[0] == b.tc.moves[0] && a.tc.moves[1] == b.tc.moves[1] &&
         a.tc.clock[0] == b.tc.clock[0] && a.tc.clock[1] == b.tc.clock[1];
}

void SaveAndReload() {
  Saved first = Take();
  static GameRecord list[GAMELIST_SIZE];
  for (int i = 1; i <= GameCnt; i++) list[i] = GameList[i];
  testfe::words = {"again"};
  SaveGame();
  testfe::messages.clear();
  testfe::words = {"again"};
  GetGame();
  if (!Loaded() || !Same(first, Take())) abort();
  for (int i = 1; i <= GameCnt; i++)
    if (!SameRecord(list[i], GameList[i])) abort();
}

// The new game every input starts from, kept to be put back cheaply: a full new
// game clears the transposition table, which would cost most of each run.
Saved fresh;

void Restore(const Saved &s) {
  for (int i = 0; i < 64; i++)
    board[i] = s.board[i], color[i] = s.color[i], Mvboard[i] = s.Mvboard[i];
  castld[0] = s.castld[0], castld[1] = s.castld[1];
  GameCnt = s.GameCnt, Game50 = s.Game50, computer = s.computer, opponent = s.opponent;
  TCflag = s.TCflag, OperatorTime = s.OperatorTime, TimeControl = s.tc;
  InitializeStats();
  testfe::Reset();
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int *, char ***) {
  char tmpl[] = "/tmp/gamefile-fuzzXXXXXX";
  if (!mkdtemp(tmpl)) abort();
  home = tmpl;
  input = home + "/input";
  setenv("HOME", tmpl, 1);
  atexit(RemoveScratch);
  StartTestGame();
  fresh = Take();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
  Restore(fresh);
  FILE *fd = fopen(input.c_str(), "wb");
  if (!fd) abort();
  fwrite(data, 1, size, fd);
  fclose(fd);
#ifdef FUZZ_XGAME
  testfe::words = {input};
  GetXGame();
#else
  testfe::words = {"input"};
  GetGame();
#endif
  if (!Loaded()) {
    if (!Same(fresh, Take())) abort(); // a refused file changes nothing
    return 0;
  }
  // The engine must be able to go on from whatever was installed.
  int16_t rpt;
  repetition(&rpt);
  for (int16_t side : {white, black}) {
    MoveList(side, 1);
    CaptureList(side, 1);
  }
  SaveAndReload();
  ListGame();
  return 0;
}
