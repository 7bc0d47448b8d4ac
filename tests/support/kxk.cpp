#include "kxk.h"

#include <cstdlib>
#include <vector>

#include "types.h"

namespace kxk {
namespace {

constexpr uint8_t kUnknown = 254;
constexpr int kKingSteps[8][2] = {{1, 0}, {-1, 0}, {0, 1},  {0, -1},
                                  {1, 1}, {1, -1}, {-1, 1}, {-1, -1}};

// Both tables, indexed by Index(); filled on the first Solve of each piece.
std::vector<uint8_t> tables[2];

int Index(int ak, int pc, int dk, bool attacker_to_move) {
  return ((ak * 64 + pc) * 64 + dk) * 2 + (attacker_to_move ? 0 : 1);
}

std::vector<uint8_t> &Table(int16_t piece) {
  return tables[piece == queen ? 1 : 0];
}

bool Adjacent(int a, int b) {
  return a != b && abs(row(a) - row(b)) <= 1 && abs(column(a) - column(b)) <= 1;
}

// The squares a king on sq may step to.
int KingTargets(int sq, int out[8]) {
  int n = 0;
  for (const auto &d : kKingSteps) {
    int r = row(sq) + d[0], c = column(sq) + d[1];
    if (r >= 0 && r < 8 && c >= 0 && c < 8) out[n++] = locn(r, c);
  }
  return n;
}

// Squares the piece on pc reaches, stopping before `blocker`; `target` is reached
// when it lies on a ray (the square is not entered by a move, only attacked).
bool Reaches(int16_t piece, int pc, int blocker, int target) {
  for (int d = 0; d < 8; d++) {
    bool diagonal = d >= 4;
    if (diagonal && piece == rook) continue;
    int r = row(pc), c = column(pc);
    for (;;) {
      r += kKingSteps[d][0], c += kKingSteps[d][1];
      if (r < 0 || r > 7 || c < 0 || c > 7) break;
      int sq = locn(r, c);
      if (sq == target) return true;
      if (sq == blocker) break;
    }
  }
  return false;
}

// Legal if the three squares differ, the kings do not touch and the side not on
// move is not in check.
bool Legal(int16_t piece, int ak, int pc, int dk, bool attacker_to_move) {
  if (ak == pc || ak == dk || pc == dk || Adjacent(ak, dk)) return false;
  return !attacker_to_move || !Reaches(piece, pc, ak, dk);
}

// The lone king's moves: destinations, with the piece taken when it is one of them.
int DefenderMoves(int16_t piece, int ak, int pc, int dk, int out[8]) {
  int steps[8], n = 0;
  int k = KingTargets(dk, steps);
  for (int i = 0; i < k; i++) {
    int to = steps[i];
    if (to == ak || Adjacent(to, ak)) continue;
    if (to != pc && Reaches(piece, pc, ak, to)) continue;
    out[n++] = to;
  }
  return n;
}

// The stronger side's moves as (king square, piece square) pairs.
int AttackerMoves(int16_t piece, int ak, int pc, int dk, int out[][2]) {
  int n = 0, steps[8];
  int k = KingTargets(ak, steps);
  for (int i = 0; i < k; i++)
    if (steps[i] != pc && !Adjacent(steps[i], dk)) out[n][0] = steps[i], out[n++][1] = pc;
  for (int d = 0; d < 8; d++) {
    if (d >= 4 && piece == rook) continue;
    int r = row(pc), c = column(pc);
    for (;;) {
      r += kKingSteps[d][0], c += kKingSteps[d][1];
      if (r < 0 || r > 7 || c < 0 || c > 7) break;
      int sq = locn(r, c);
      if (sq == ak || sq == dk) break;
      out[n][0] = ak, out[n++][1] = sq;
    }
  }
  return n;
}

// Mates and stalemates, and every position where the lone king can take the piece.
void MarkTerminal(int16_t piece, std::vector<uint8_t> &t) {
  for (int ak = 0; ak < 64; ak++)
    for (int pc = 0; pc < 64; pc++)
      for (int dk = 0; dk < 64; dk++)
        for (bool atm : {true, false}) {
          uint8_t &v = t[Index(ak, pc, dk, atm)];
          if (!Legal(piece, ak, pc, dk, atm)) {
            v = kDraw;
            continue;
          }
          v = kUnknown;
          if (atm) continue;
          int to[8];
          int n = DefenderMoves(piece, ak, pc, dk, to);
          if (n == 0) v = Reaches(piece, pc, ak, dk) ? 0 : kDraw;
          for (int i = 0; i < n; i++)
            if (to[i] == pc) v = kDraw;
        }
}

// One layer of the backward solution: positions won or lost in exactly `plies`.
bool SolveLayer(int16_t piece, std::vector<uint8_t> &t, int plies) {
  bool attacker_to_move = plies % 2 == 1;
  bool changed = false;
  for (int ak = 0; ak < 64; ak++)
    for (int pc = 0; pc < 64; pc++)
      for (int dk = 0; dk < 64; dk++) {
        uint8_t &v = t[Index(ak, pc, dk, attacker_to_move)];
        if (v != kUnknown) continue;
        if (attacker_to_move) {
          int mv[40][2];
          int n = AttackerMoves(piece, ak, pc, dk, mv);
          for (int i = 0; i < n && v == kUnknown; i++)
            if (t[Index(mv[i][0], mv[i][1], dk, false)] == plies - 1)
              v = static_cast<uint8_t>(plies);
        } else {
          int to[8];
          int n = DefenderMoves(piece, ak, pc, dk, to);
          bool lost = true;
          for (int i = 0; i < n && lost; i++) lost = t[Index(ak, pc, to[i], true)] < plies;
          if (lost) v = static_cast<uint8_t>(plies);
        }
        changed |= v != kUnknown;
      }
  return changed;
}

} // namespace

void Solve(int16_t piece) {
  std::vector<uint8_t> &t = Table(piece);
  if (!t.empty()) return;
  t.assign(64 * 64 * 64 * 2, kDraw);
  MarkTerminal(piece, t);
  // A layer may be empty only once the ending is solved: a position lost in n
  // needs one won in n - 1 and the reverse.
  for (int plies = 1; plies < kUnknown; plies++)
    if (!SolveLayer(piece, t, plies)) break;
  for (uint8_t &v : t)
    if (v == kUnknown) v = kDraw;
}

int PliesToMate(int16_t piece, int ak, int pc, int dk, bool attacker_to_move) {
  Solve(piece);
  return Table(piece)[Index(ak, pc, dk, attacker_to_move)];
}

int BestDefence(int16_t piece, int ak, int pc, int dk) {
  Solve(piece);
  int to[8];
  int n = DefenderMoves(piece, ak, pc, dk, to);
  int best = -1, longest = -1;
  for (int i = 0; i < n; i++) {
    int v = to[i] == pc ? 1000 : PliesToMate(piece, ak, pc, to[i], true);
    if (v > longest) longest = v, best = to[i];
  }
  return best;
}

} // namespace kxk
