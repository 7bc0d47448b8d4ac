// The engine against a perfect defender in king and rook or queen against king:
// many endings in a row in one game, so that every search finds the table full of
// what the earlier moves and endings stored. For each ending: the moves played,
// the first one that announced mate, the move that mated, and mates announced that
// best defence escapes (there must be none).
//
// mate-bench [DEPTH] [ENDINGS] [--compare | --table-off]
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "board.h"
#include "kxk.h"
#include "mateplay.h"
#include "search.h"
#include "testengine.h"

namespace {

// The position of a real game where the fault showed, then won endings at random.
const char *const kFirst = "1R6/6K1/8/4k3/8/8/8/8 w - - 0 124";

} // namespace

int main(int argc, char **argv) {
  int depth = argc > 1 ? atoi(argv[1]) : 6;
  int endings = argc > 2 ? atoi(argv[2]) : 24;
  bool compare = argc > 3 && strcmp(argv[3], "--compare") == 0;
  bool table_off = argc > 3 && strcmp(argv[3], "--table-off") == 0;
  StartTestGame();
  if (table_off) flag.hash = 0;
  std::mt19937 rng(16);
  int worst = 0, failed = 0, unsound = 0, differ = 0;
  for (int i = 0; i < endings; i++) {
    int16_t piece = i % 3 == 2 ? queen : rook;
    std::string fen = i == 0 ? kFirst : RandomWonEnding(rng, piece, 15);
    EndingPlay e = PlayEnding(fen.c_str(), static_cast<int16_t>(depth), 120, compare);
    int after = e.mated_at > 0 ? e.mated_at - e.first_claim : -1;
    printf("%-36s moves %3d  first claim %3d (%2d plies, best play %2d)  mated at %3d"
           "  claim to mate %3d  unsound %d  table off differs %d\n",
           fen.c_str(), e.moves, e.first_claim, e.claimed_plies, e.true_plies, e.mated_at, after,
           e.unsound_claims, e.table_off_differs);
    if (e.mated_at < 0 || after > 30) failed++;
    if (after > worst) worst = after;
    unsound += e.unsound_claims;
    differ += e.table_off_differs;
  }
  printf("endings %d  not mated within 30 moves of the claim %d  longest %d  unsound claims %d"
         "  table on/off differ %d\n",
         endings, failed, worst, unsound, differ);
  return failed || unsound ? 1 : 0;
}
