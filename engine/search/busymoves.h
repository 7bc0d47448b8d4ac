// Which moves some thread of a parallel search is searching right now. A helper
// that meets a move another thread has under way puts it off to the end of its
// list and first searches the moves nobody has yet; by the time it comes back,
// the other thread's result is usually in the table. Without this, threads
// sharing only the table walk the same subtree in step.
#pragma once
#include <cstdint>

#include "types.h"

// A move is marked only at nodes with at least this much depth left: below it a
// subtree is cheaper to search twice than the marks are to keep.
constexpr int16_t BUSY_MOVE_DEPTH = 3;

// A move of a list by its squares and, for a promotion, its piece, which tell
// apart the four promotions of one pawn move.
uint32_t ListedMove(const TreeNode &node);
// The mark of the listed move by `side` in the position with key `hashkey`.
uint32_t BusyMoveKey(uint32_t hashkey, int16_t side, uint32_t listed);
// A thread begins, and ends, the search of the move with this mark.
void MarkMoveBusy(uint32_t key);
void ClearMoveBusy(uint32_t key);
// Whether a thread is searching the move with this mark (two marks that share a
// slot can make it say yes by mistake, which only costs a move's place in line).
bool MoveIsBusy(uint32_t key);
