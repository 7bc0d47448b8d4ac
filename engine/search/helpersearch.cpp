// Helper searches for the shared-table parallel search. Each helper runs its own
// iterative deepening on its own copy of the root; what makes a helper useful is
// that it is not in step with the game's search: odd helpers keep one ply deeper,
// so that the table holds results of the next depth before the game's search gets
// there, and every helper tries the root moves after the first in its own order,
// so that the helpers do not all search the same subtrees at the same moment.
#include "helperthreads.h"
#include "helpersearch.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <cstdlib>
#include <memory>
#include <vector>

#include "game.h"
#include "search.h"
#include "searchthreads.h"

namespace {

HelperThreads pool;
// The helpers' instances, kept between searches (a copy is 57 kB); index 0 is the
// game's own search and has none.
std::vector<std::unique_ptr<Searcher>> helpers;
std::array<std::atomic<int32_t>, MAX_SEARCH_THREADS> helper_nodes{};
// The deepest iteration each helper has completed in this search, and whether one
// has completed the deepest the search may go.
std::array<std::atomic<int16_t>, MAX_SEARCH_THREADS> helper_depth{};
std::atomic<bool> limit_reached{false};
int running_count = 1;
// The iteration the game's search is in, so that helpers can keep ahead of it.
std::atomic<int16_t> main_iteration{0};

// The depth of a helper's next iteration. Threads sharing the table drift into
// step: the one that finishes an iteration first leaves every root move's result
// behind, and the others finish it within moments. Odd helpers therefore skip a
// depth and stay one ply beyond the game's search, filling the table for the
// iteration it starts next; even ones search with it, in their own move order.
int16_t NextHelperDepth(int16_t done, int index, int16_t limit) {
  const int16_t main = main_iteration.load(std::memory_order_relaxed);
  int16_t next = index % 2 == 1 ? std::max<int16_t>(static_cast<int16_t>(done + 2),
                                                    static_cast<int16_t>(main + 1))
                                : std::max<int16_t>(static_cast<int16_t>(done + 1), main);
  return std::min(next, limit);
}

// Helper `index`'s own order of the root moves: the first move stays first (it is
// the best one known), the others are rotated by the index.
void RotateRoot(Searcher &h, int index) {
  const int first = h.TrPnt[1] + 1, n = h.TrPnt[2] - first;
  if (n < 2) return;
  TreeNode *begin = &h.Tree[first];
  std::rotate(begin, begin + index % n, begin + n);
}

// Sorts the root list from its second move on, as the game's search does after an
// iteration, so that each helper iteration starts from the last one's scores.
void SortRootAfterFirst(Searcher &h) {
  for (int16_t i = static_cast<int16_t>(h.TrPnt[1] + 1); i < h.TrPnt[2]; i++)
    h.pick(i, static_cast<int16_t>(h.TrPnt[2] - 1));
}

// One helper's iterative deepening, with an aspiration window around its last
// score and a re-search in the open window on the side that failed.
// The helper's own halt ends its search first; an iteration it interrupts gives
// no score, so nothing after it may run (a re-search with such a score would have
// its window upside down) and its depth does not count as completed.
void HelperIterate(Searcher &h, int16_t side, int index, int16_t limit) {
  int16_t score = h.root->score, rpt = 0;
  int16_t alpha = -10000, beta = 10000;
  while (!h.Stopped() && h.Sdepth < limit) {
    h.Sdepth = NextHelperDepth(h.Sdepth, index, limit);
    score = h.search(side, 1, h.Sdepth, alpha, beta, h.PrVar, &rpt);
    if (h.Stopped()) break;
    if (score < alpha) score = h.search(side, 1, h.Sdepth, -10000, score, h.PrVar, &rpt);
    if (h.Stopped()) break;
    if (score > beta && !(h.root->flags & exact))
      score = h.search(side, 1, h.Sdepth, score, 10000, h.PrVar, &rpt);
    if (h.Stopped()) break;
    for (int i = 1; i <= h.Sdepth; i++) h.killr0[i] = h.PrVar[i];
    SortRootAfterFirst(h);
    helper_depth[static_cast<size_t>(index)].store(h.Sdepth, std::memory_order_relaxed);
    if (h.Sdepth >= limit) limit_reached.store(true, std::memory_order_relaxed);
    score = h.root->score;
    alpha = static_cast<int16_t>(score < -9000 ? -10000 : score - 90);
    beta = static_cast<int16_t>(score > 9000 ? 10000 : score + 90);
  }
}

void HelperJob(int index, int16_t side, int16_t limit) {
  Searcher &h = *helpers[static_cast<size_t>(index)];
  HelperIterate(h, side, index, limit);
  helper_nodes[static_cast<size_t>(index)].store(h.NodeCnt, std::memory_order_relaxed);
}

} // namespace

void StartHelperSearch(int16_t side, int16_t limit) {
  // A front end may end the program from inside a search (quit read at a clock
  // check): the helpers must be stopped before their instances are destroyed.
  static const bool stops_at_exit = std::atexit(StopHelperSearch) == 0;
  (void)stops_at_exit;
  StopHelperSearch();
  running_count = 1;
  limit_reached.store(false, std::memory_order_relaxed);
  NoteMainIteration(static_cast<int16_t>(Game().Sdepth + 1));
  for (auto &d : helper_depth) d.store(0, std::memory_order_relaxed);
  const int count = SearchThreads;
  Game().marks_moves = count > 1;
  if (count <= 1) return;
  while (helpers.size() < static_cast<size_t>(count)) helpers.push_back(nullptr);
  for (int i = 1; i < count; i++) {
    auto &h = helpers[static_cast<size_t>(i)];
    if (!h)
      h = std::make_unique<Searcher>(Game());
    else
      *h = Game();
    h->root = &h->Tree[0];
    h->NodeCnt = helper_nodes[static_cast<size_t>(i)].load(std::memory_order_relaxed);
    h->MakeHelper(&helper_nodes[static_cast<size_t>(i)], 0x9E3779B9u * static_cast<uint32_t>(i));
    RotateRoot(*h, i);
  }
  running_count = count;
  pool.Start(count, [side, limit](int index) { HelperJob(index, side, limit); });
}

void StopHelperSearch() {
  for (int i = 1; i < pool.Running() + 1 && i < static_cast<int>(helpers.size()); i++)
    helpers[static_cast<size_t>(i)]->Halt();
  pool.StopAndJoin();
  Game().marks_moves = false;
}

void NoteMainIteration(int16_t depth) {
  main_iteration.store(depth, std::memory_order_relaxed);
}

bool HelperSearchRunning() {
  return pool.Running() > 0;
}

void ForgetHelperNodes() {
  for (auto &n : helper_nodes) n.store(0, std::memory_order_relaxed);
}

int32_t SearchedNodes() {
  int64_t sum = Game().NodeCnt;
  for (int i = 1; i < running_count; i++)
    sum += helper_nodes[static_cast<size_t>(i)].load(std::memory_order_relaxed);
  return static_cast<int32_t>(sum > INT32_MAX ? INT32_MAX : sum);
}

bool HelperReachedLimit() {
  return limit_reached.load(std::memory_order_relaxed);
}

// The helpers are stopped, so their instances are the game's thread's to read.
bool TakeDeeperHelperResult(int16_t completed) {
  int best = 0;
  int16_t deepest = completed;
  for (int i = 1; i < running_count; i++) {
    int16_t d = helper_depth[static_cast<size_t>(i)].load(std::memory_order_relaxed);
    if (d > deepest) deepest = d, best = i;
  }
  if (best == 0) return false;
  Searcher &g = Game();
  const Searcher &h = *helpers[static_cast<size_t>(best)];
  for (int16_t i = g.TrPnt[1]; i < g.TrPnt[2]; i++) g.Tree[i] = h.Tree[i];
  for (int i = 0; i < MAXPLY; i++) g.PrVar[i] = h.PrVar[i];
  g.Sdepth = deepest;
  return true;
}
