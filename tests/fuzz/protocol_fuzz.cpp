// libFuzzer target for the protocol program's command interpreter: every input
// is what an interface might write to the engine's standard input, handed to the
// real driver loop through a pipe on descriptor 0, line ends and all. The session
// ends at the end of the input (or at quit), as the program would.
//
// Checked besides crashes and sanitizer reports: after every move accepted from
// the input and every move the engine plays, each side has its one king and the
// side that moved is not in check; every "move" line names a legal move of the
// side on move, in the position it moved from.
//
// Linked with --wrap for the routines below, so the real ones run inside checks
// of their own: ExitChess ends the session instead of the process, the clock's
// poll stops a search after a few hundred nodes, the speed test runs once, the input poll lets it
// deepen first, time() is a clock of the target's own, and a save writes only a few
// names inside the scratch HOME.
#include <dirent.h>
#include <fcntl.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <set>
#include <string>

#include "attacks.h"
#include "board.h"
#include "book.h"
#include "driver.h"
#include "engine.h"
#include "moves.h"
#include "notation.h"
#include "search.h"
#include "uxdsp.h"
#include "variant.h"

void SelectMove(int16_t side, int16_t iop);
void SaveGame();

namespace {

struct EndOfSession {};

constexpr int32_t NODE_BUDGET = 600;      // per search, polled every 50 nodes
constexpr int BOTH_SIDES_MOVES = 12;      // then play on both sides is interrupted
constexpr size_t INPUT_LIMIT = 48 << 10;  // fits a pipe's buffer

ProgramVariant fuzz_variant;
std::string home;
char *out_text = nullptr;
size_t out_size = 0;
int searches = 0;
bool saving = false;
int64_t clock_reads = 0; // see __wrap_time

[[noreturn]] void Fail(const char *what, const std::string &detail = "") {
  fflush(stdout);
  if (getenv("FUZZ_ECHO") && out_text) fwrite(out_text, 1, out_size, stderr);
  fprintf(stderr, "protocol fuzz: %s %s\n", what, detail.c_str());
  abort();
}

bool OneKingEach() {
  for (int16_t side : {white, black}) {
    int kings = 0;
    for (int sq = 0; sq < 64; sq++)
      if (board[sq] == king && color[sq] == side) kings++;
    int16_t k = PieceList[side][0];
    if (kings != 1 || k < 0 || k > 63 || board[k] != king || color[k] != side) return false;
  }
  return true;
}

// The board as text, rank 8 first, White in upper case, for a failure report.
std::string Picture() {
  std::string s;
  for (int r = 7; r >= 0; r--, s += '/')
    for (int f = 0; f < 8; f++) {
      int sq = r * 8 + f;
      char c = " pnbrqk"[board[sq] >= 0 && board[sq] <= 6 ? board[sq] : 0];
      s += color[sq] == white ? static_cast<char>(toupper(c)) : color[sq] == black ? c : '.';
    }
  return s + " kings at " + std::to_string(PieceList[white][0]) + "," +
         std::to_string(PieceList[black][0]);
}

void CheckAfterMove(int16_t mover, const char *how) {
  if (!OneKingEach()) Fail(how, "left a side without its one king: " + Picture());
  if (SqAtakd(PieceList[mover][0], otherside[mover])) Fail(how, "left the mover in check");
}

// The coordinate texts of the legal moves of `side`, found with the engine's own
// generator and tried on the board.
std::set<std::string> LegalMoves(int16_t side) {
  std::set<std::string> legal;
  int16_t ply = 1, saved_ep = epsquare;
  TrPnt[ply] = 0;
  MoveList(side, ply);
  for (int i = TrPnt[ply]; i < TrPnt[ply + 1]; i++) {
    TreeNode node = Tree[i];
    MoveUndo undo = MakeMove(side, &node);
    bool ok = !SqAtakd(PieceList[side][0], otherside[side]);
    UnmakeMove(side, &node, undo);
    epsquare = saved_ep;
    if (!ok) continue;
    legal.insert(algbr(node.from, node.to, static_cast<int16_t>(node.flags)).coordinates());
  }
  return legal;
}

// The "move" lines written since `from`, by a search for `side` when `on_move`
// was on move.
void CheckMoveLines(size_t from, const std::set<std::string> &legal, int16_t side,
                    int16_t on_move) {
  fflush(stdout);
  std::string text(out_text + from, out_size - from);
  for (size_t at = 0; at < text.size();) {
    size_t end = text.find('\n', at);
    if (end == std::string::npos) end = text.size();
    std::string line = text.substr(at, end - at);
    if (line.rfind("move ", 0) == 0 && !legal.count(line.substr(5))) Fail("illegal line", line);
    if (line.rfind("move ", 0) == 0 && side != on_move) Fail("a move for the side not on move", line);
    at = end + 1;
  }
}

struct Defaults {
  int16_t TCflag, TCmoves, OperatorTime, easy, hash;
  int32_t TCminutes, Level, maxmoves, maxtime, inctime, increment, secs;
} defaults;

void TakeDefaults() {
  defaults = {TCflag, TCmoves, OperatorTime, flag.easy, flag.hash, TCminutes, Level,
              maxmoves, maxtime, inctime, increment, secs};
}

// Files saved by an earlier input must not be there to load.
void EmptyHome() {
  DIR *d = opendir(home.c_str());
  if (!d) abort();
  while (dirent *e = readdir(d))
    if (e->d_name[0] != '.') unlink((home + "/" + e->d_name).c_str());
  closedir(d);
}

// Each input starts as the program does: a new game under the start-up settings.
void StartSession() {
  EmptyHome();
  AnalyzeTimeControl(); // forgets the clock of an earlier `time` command
  TCflag = defaults.TCflag, TCmoves = defaults.TCmoves, OperatorTime = defaults.OperatorTime;
  TCminutes = defaults.TCminutes, Level = defaults.Level;
  maxmoves = defaults.maxmoves, maxtime = defaults.maxtime, inctime = defaults.inctime;
  increment = defaults.increment, secs = defaults.secs;
  for (volatile int16_t *f : {&flag.bothsides, &flag.timeout}) *f = 0;
  for (int16_t *f : {&flag.mate, &flag.quit, &flag.force, &flag.reverse, &flag.beep, &flag.extend})
    *f = 0;
  NewGame();
  flag.easy = defaults.easy, flag.hash = defaults.hash;
  SetTimeControl();
  analyze_mode = analyze_black = 0;
  resign_count = start = 0;
  pondering = bad_position = 0;
  ForgetInput(); // the line reader's buffer and end of input belong to the last input
  ForgetContinuedSearch();
  searches = 0;
  clock_reads = 0;
}

// The input on descriptor 0 as a pipe that holds all of it, closed at its end.
bool FeedInput(const uint8_t *data, size_t size) {
  int fds[2];
  if (pipe(fds) != 0) abort();
  bool all = write(fds[1], data, size) == static_cast<ssize_t>(size) || size == 0;
  close(fds[1]);
  dup2(fds[0], STDIN_FILENO);
  close(fds[0]);
  clearerr(stdin);
  return all;
}

} // namespace

extern "C" {

[[noreturn]] void __wrap__Z9ExitChessv() {
  throw EndOfSession{};
}

// The wrapper returns what the real one returns, the verdict, which only says
// "moved" when its outcome is that one (a refusal is no zero).
MoveVerdict __real__Z10VerifyMovePcsPt(char *s, int16_t iop, uint16_t *mv);
MoveVerdict __wrap__Z10VerifyMovePcsPt(char *s, int16_t iop, uint16_t *mv) {
  int16_t mover = opponent;
  bool usable = OneKingEach() && !SqAtakd(PieceList[otherside[mover]][0], mover);
  MoveVerdict verdict = __real__Z10VerifyMovePcsPt(s, iop, mv);
  if (verdict && iop == 0 && usable) CheckAfterMove(mover, "accepted move");
  return verdict;
}

void __real__Z10SelectMovess(int16_t side, int16_t iop);
void __wrap__Z10SelectMovess(int16_t side, int16_t iop) {
  // Play on both sides runs until the game ends; an interface would interrupt it.
  if (flag.bothsides && ++searches > BOTH_SIDES_MOVES) flag.bothsides = 0;
  // A position set up with the other side in check is no position of a game (the
  // editor takes what the interface sends); the engine's move there is not judged.
  if (iop == 2 || !OneKingEach() || SqAtakd(PieceList[otherside[side]][0], side)) {
    __real__Z10SelectMovess(side, iop);
    return;
  }
  std::set<std::string> legal = LegalMoves(side);
  fflush(stdout);
  size_t from = out_size;
  int16_t count = GameCnt, on_move = SideToMove;
  __real__Z10SelectMovess(side, iop);
  CheckMoveLines(from, legal, side, on_move);
  if (GameCnt == count + 1) CheckAfterMove(side, "engine move");
}

void __real__Z11ElapsedTimes(int16_t iop);
void __wrap__Z11ElapsedTimes(int16_t iop) {
  __real__Z11ElapsedTimes(iop);
  if (iop == 0 && NodeCnt > NODE_BUDGET) flag.timeout = 1;
}

// The input is all there at once, so the real poll would stop every search after
// its first iteration. A search on the engine's own time sees the waiting line
// only halfway through its node budget, which leaves room for deeper iterations;
// thinking on the opponent's time sees it at once, as it would.
int __real__Z8is_inputv();
int __wrap__Z8is_inputv() {
  if (!pondering && NodeCnt < NODE_BUDGET / 2) return 0;
  return __real__Z8is_inputv();
}

// The speed test runs its generator 10000 times, which would cost most of a run;
// once shows the same.
void __wrap__Z9TestSpeedPFvssE(void (*generator)(int16_t side, int16_t ply)) {
  generator(opponent, 2);
}

// The engine's only clock is time(). A clock of our own, which moves one second
// every 64 readings from the start of each input, makes a run depend on the input
// alone, so a finding replays as it was found.
time_t __wrap_time(time_t *t) {
  time_t now = static_cast<time_t>(1000000 + clock_reads++ / 64);
  if (t) *t = now;
  return now;
}

// Save names stay inside HOME and few: one letter or digit, or the default.
int __real__Z8ReadWordPci(char *buf, int size);
int __wrap__Z8ReadWordPci(char *buf, int size) {
  int got = __real__Z8ReadWordPci(buf, size);
  if (got && saving && !(strlen(buf) == 1 && isalnum(static_cast<unsigned char>(buf[0]))))
    snprintf(buf, static_cast<size_t>(size), "chess.000");
  return got;
}

void __real__Z8SaveGamev();
void __wrap__Z8SaveGamev() {
  saving = true;
  __real__Z8SaveGamev();
  saving = false;
}

int LLVMFuzzerInitialize(int *, char ***) {
  char tmpl[] = "/tmp/protocol-fuzzXXXXXX";
  if (!mkdtemp(tmpl)) abort();
  home = tmpl;
  setenv("HOME", tmpl, 1);
  fuzz_variant = ProtocolVariant;
  fuzz_variant.MaxSearchDepth = 6;
  fuzz_variant.poll_interval = 50;
  EngineStart(&fuzz_variant, &ProtocolLook, ProtocolReports);
  char name[] = "morvane-proto";
  char *argv[] = {name, nullptr};
  StartUp(1, argv, Initialize);
  TakeDefaults();
  return 0;
}

int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
  if (size > INPUT_LIMIT) return 0;
  FILE *console = stdout;
  stdout = open_memstream(&out_text, &out_size);
  if (!stdout) abort();
  if (!FeedInput(data, size)) abort();
  clock_reads = 0;
  StartSession();
  try {
    DriverLoop(InputCommand);
  } catch (const EndOfSession &) {
  }
  fclose(stdout);
  stdout = console;
  // FUZZ_ECHO shows what the program wrote, to study a seed or a finding.
  if (getenv("FUZZ_ECHO")) fwrite(out_text, 1, out_size, stderr);
  free(out_text);
  out_text = nullptr;
  out_size = 0;
  return 0;
}

} // extern "C"
