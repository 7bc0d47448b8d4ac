// Lazy move ordering: bring the best remaining node of a list to its front.
#include <cstdio>
#include <cstdlib>

#include "board.h"
#include "checks.h"
#include "moves.h"
#include "search.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

// A node replaces the best only with a higher score, so the first of equals stays.
inline void Searcher::Better(TreeNode *n, TreeNode **best, int16_t *best_score) {
  if (n->score > *best_score) {
    *best = n;
    *best_score = n->score;
  }
}

void Searcher::pick(int16_t p1, int16_t p2) {
  // The first node of the highest score, found by pointer with the best score held
  // in a register: this scan is the inner loop of every move selection.
  // Four nodes a round: most nodes lose to the best so far, and the loop's own
  // test then costs nearly as much as the comparison.
  TreeNode *first = &Tree[p1], *best = first;
  int16_t best_score = first->score;
  TreeNode *n = first + 1, *end = &Tree[p2] + 1;
  for (; end - n >= 4; n += 4) {
    Better(n, &best, &best_score);
    Better(n + 1, &best, &best_score);
    Better(n + 2, &best, &best_score);
    Better(n + 3, &best, &best_score);
  }
  for (; n < end; n++) Better(n, &best, &best_score);
  if (best != first) {
    TreeNode tmp = *first;
    *first = *best;
    *best = tmp;
  }
}

// The highest of GenScore[from .. to], eight at a time; a last part shorter than
// eight is read together with scores already seen, which changes no maximum.
int16_t Searcher::HighestScore(int from, int to) {
  const int16_t *sc = GenScore;
#if defined(__SSE2__)
  if (to - from >= 7) {
    __m128i top = _mm_loadu_si128(reinterpret_cast<const __m128i *>(sc + to - 7));
    for (int i = from; i < to - 7; i += 8)
      top = _mm_max_epi16(top, _mm_loadu_si128(reinterpret_cast<const __m128i *>(sc + i)));
    top = _mm_max_epi16(top, _mm_shuffle_epi32(top, _MM_SHUFFLE(1, 0, 3, 2)));
    top = _mm_max_epi16(top, _mm_shuffle_epi32(top, _MM_SHUFFLE(2, 3, 0, 1)));
    top = _mm_max_epi16(top, _mm_shufflelo_epi16(top, _MM_SHUFFLE(2, 3, 0, 1)));
    return static_cast<int16_t>(_mm_cvtsi128_si32(top));
  }
#endif
  int16_t top = sc[from];
  for (int i = from + 1; i <= to; i++)
    if (sc[i] > top) top = sc[i];
  return top;
}

// The first of GenScore[from .. to] equal to `score`, which one of them is.
int Searcher::FirstWith(int from, int to, int16_t score) {
  const int16_t *sc = GenScore;
#if defined(__SSE2__)
  if (to - from >= 7) {
    const __m128i want = _mm_set1_epi16(score);
    for (int i = from;; i += 8) {
      if (i > to - 7) i = to - 7; // the last eight; the ones before it did not match
      __m128i eq =
          _mm_cmpeq_epi16(_mm_loadu_si128(reinterpret_cast<const __m128i *>(sc + i)), want);
      unsigned hits = static_cast<unsigned>(_mm_movemask_epi8(eq));
      if (hits != 0) return i + __builtin_ctz(hits) / 2;
    }
  }
#endif
  int i = from;
  while (i < to && sc[i] != score) i++; // GenScore[to] is it when none before is
  return i;
}

[[maybe_unused]] void Searcher::CheckGenScores(int16_t p1, int16_t p2) {
  for (int i = p1; i <= p2; i++)
    if (GenScore[i] != Tree[i].score) {
      fprintf(stderr, "move stack check failed: node %d scores %d, generated %d\n", i,
              Tree[i].score, GenScore[i]);
      abort();
    }
}

void Searcher::pick_generated(int16_t p1, int16_t p2) {
  if constexpr (kCheckPositions) CheckGenScores(p1, p2);
  if (p2 <= p1) return;
  // The first node keeps its place unless a later one scores higher; then the
  // first of the highest comes to the front.
  int16_t top = HighestScore(p1 + 1, p2);
  if (top <= GenScore[p1]) return;
  int best = FirstWith(p1 + 1, p2, top);
  TreeNode tmp = Tree[p1];
  Tree[p1] = Tree[best];
  Tree[best] = tmp;
  GenScore[best] = GenScore[p1];
  GenScore[p1] = top;
}
