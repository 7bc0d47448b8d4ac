// The game state and the two routines that set it up.
#include "board.h"

#include <cstdlib>
#include <cstring>
#include <ctime>

#include "attacks.h"
#include "book.h"
#include "timeman.h"
#include "consistency.h"
#include "eval.h"
#include "engine.h"
#include "hash.h"
#include "moves.h"
#include "random.h"
#include "rules.h"
#include "search.h"
#include "variant.h"

// The game the front ends play.
Searcher the_game;

int16_t computer, opponent, player;
GameFlags flag;
TimeControlState TimeControl;
int16_t TCflag, TCmoves, OperatorTime;
int32_t TCminutes, Level;
uint16_t hint;

int32_t time0, et, et0, ETnodes, evrate, cputimer, ft;

char savefile[128], listfile[128];

constexpr int16_t P = pawn, N = knight, B = bishop, R = rook, Q = queen, K = king;
constexpr int16_t W = white, X = black, E = neutral;

const int16_t Stboard[64] = {
    R, N, B, Q, K, B, N, R, P, P, P, P, P, P, P, P, //
    0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, //
    0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, //
    P, P, P, P, P, P, P, P, R, N, B, Q, K, B, N, R};

const int16_t Stcolor[64] = {
    W, W, W, W, W, W, W, W, W, W, W, W, W, W, W, W, //
    E, E, E, E, E, E, E, E, E, E, E, E, E, E, E, E, //
    E, E, E, E, E, E, E, E, E, E, E, E, E, E, E, E, //
    X, X, X, X, X, X, X, X, X, X, X, X, X, X, X, X};

// The keys come from the engine's generator seeded with 1, so a position has the
// same keys in every game of every run, on every platform.
static void FillHashCodes() {
  SeedRandom(1);
  for (int c = white; c <= black; c++)
    for (int k = pawn; k <= king; k++)
      for (int sq = 0; sq < 64; sq++) {
        uint32_t r1 = static_cast<uint32_t>(NextRandom()), r2 = static_cast<uint32_t>(NextRandom());
        hashcode[c][k][sq].key = r1 + (r2 << 16);
        uint32_t r3 = static_cast<uint32_t>(NextRandom()), r4 = static_cast<uint32_t>(NextRandom());
        hashcode[c][k][sq].bd = r3 + (r4 << 16);
      }
}

// A program whose user sets the clock starts it or asks for a level; one that an
// interface gives its clock sets itself the budget of the coming move.
static void StartGameClock() {
  if (variant->clock_set_by_user) {
    if (reports.clear_screen) reports.clear_screen();
    if (TCflag) {
      if (reports.time_control) reports.time_control();
    } else if (Level == 0 && reports.select_level) {
      reports.select_level();
    }
    return;
  }
  StartGameBudget();
}

void NewGame() {
  stage = stage2 = -1;
  flag.bothsides = flag.reverse = flag.quit = flag.mate = flag.force = 0;
  flag.extend = flag.beep = flag.hash = 1;
  flag.post = variant->post;
  if (variant->easy_in_newgame) flag.easy = 1;
  epsquare = 0;
  et0 = 0;
  NodeCnt = 0;
  dither = 0;
  Awindow = Bwindow = xwndw = 90;
  MaxSearchDepth = variant->MaxSearchDepth;
  contempt = 0;
  StartRecord();
  hint = 0x0C14;  // e2e3
  Developed[white] = Developed[black] = 0;
  castld[white] = castld[black] = 0;
  CptrFlag[0] = PawnThreat[0] = 0;
  Pscore[0] = Tscore[0] = 12000;
  opponent = white;
  computer = black;
  SideToMove = white;
  for (auto &node : Tree) node.from = node.to = 0;
  rehash = 6;
  ZeroTTable();
  FillHashCodes();
  StartingPosition();
  StartGameClock();
  time0 = static_cast<int32_t>(time(nullptr));
  if (reports.clock) reports.clock(timing_restart);
  if (reports.display) reports.display(0, 0, 1, 0);
  Book = BKBook;
}

void Position::StartingPosition() {
  memcpy(board, Stboard, sizeof board);
  memcpy(color, Stcolor, sizeof color);
  memset(Mvboard, 0, sizeof Mvboard);
  castld[white] = castld[black] = 0;
  StartRecord();
  InitializeStats();
}

void Position::InitializeStats() {
  epsquare = -1;
  memset(PawnCnt, 0, sizeof PawnCnt);
  mtl[white] = mtl[black] = pmtl[white] = pmtl[black] = 0;
  PieceCnt[white] = PieceCnt[black] = 0;
  hashkey = hashbd = 0;
  for (int sq = 0; sq < 64; sq++) {
    int16_t k = board[sq];
    if (k == no_piece) continue;
    int16_t c = color[sq];
    mtl[c] += value[k];
    if (k == pawn) {
      pmtl[c] += 100;
      PawnCnt[c][column(sq)]++;
    }
    int16_t i = 0;
    // A 17th piece of one colour has no slot in the list; the loaders and editors
    // refuse such positions, and this guard keeps a stray one from writing past it.
    if (k != king) {
      if (PieceCnt[c] >= 15) continue;
      i = ++PieceCnt[c];
    }
    Pindex[sq] = i;
    PieceList[c][i] = static_cast<int16_t>(sq);
    hashkey ^= hashcode[c][k][sq].key;
    hashbd ^= hashcode[c][k][sq].bd;
  }
  SetPieceSets();
  AfterBoardChange("InitializeStats");
}

bool PositionUsable(const int16_t *pieces, const int16_t *colors) {
  int kings[2] = {0, 0}, count[2] = {0, 0};
  for (int sq = 0; sq < 64; sq++) {
    if (pieces[sq] == no_piece) continue;
    int16_t c = colors[sq];
    if (c != white && c != black) return false;
    count[c]++;
    if (pieces[sq] == king) kings[c]++;
  }
  return kings[white] == 1 && kings[black] == 1 && count[white] <= 16 && count[black] <= 16;
}
