// The helpers of a parallel search: while the game's own instance deepens its
// search on the calling thread, SearchThreads - 1 copies of it search the same
// root on threads of their own. They share only the transposition table with the
// game's search, and so hand it the entries that let it reach its depths sooner.
// The game's search alone reads the clock, reports and plays its move.
#pragma once
#include <cstdint>

// Starts the helpers on copies of the game's instance, whose root list for `side`
// is set up; they deepen no further than `limit`. With one thread (SearchThreads
// 1) it starts nothing.
void StartHelperSearch(int16_t side, int16_t limit);
// Tells every helper to stop and waits for all of them: once it returns no helper
// thread runs. Harmless when none was started.
void StopHelperSearch();
// The game's search begins its iteration of `depth`.
void NoteMainIteration(int16_t depth);
// Whether helper threads are running now.
bool HelperSearchRunning();
// A new search starts: the helpers' node counts start again from zero.
void ForgetHelperNodes();
// The nodes searched by this move selection on every thread: the game's own count
// plus what each helper has reported (exact once the helpers are stopped). With
// one thread it is the game's NodeCnt.
int32_t SearchedNodes();
// Whether a helper has completed the deepest iteration the search may go: the
// game's search then has nothing left to find and stops at its next clock check.
bool HelperReachedLimit();
// After StopHelperSearch: when a helper completed a deeper iteration than the
// game's search (which completed `completed`), its root list, line and depth
// become the game's, and the move is the one it found. Returns whether it did.
bool TakeDeeperHelperResult(int16_t completed);
