// The marks are a small table of keys, read and written as relaxed atomics: a
// stale or overwritten mark only changes the order in which a thread searches
// its moves, never a result.
#include "busymoves.h"

#include <array>
#include <atomic>
#include <cstddef>

namespace {

constexpr size_t BUSY_SLOTS = size_t{1} << 15;
std::array<std::atomic<uint32_t>, BUSY_SLOTS> busy{};

std::atomic<uint32_t> &SlotOf(uint32_t key) {
  return busy[key & (BUSY_SLOTS - 1)];
}

} // namespace

uint32_t ListedMove(const TreeNode &node) {
  const uint32_t piece = node.flags & promote ? node.flags & 7u : 0u;
  return PackMove(node.from, node.to) | piece << 16;
}

// The move's bits are spread over the low bits that pick the slot: a product alone
// leaves them to the move's own low bits, and so would put the four promotions of
// one pawn move in one slot.
uint32_t BusyMoveKey(uint32_t hashkey, int16_t side, uint32_t listed) {
  uint32_t spread = listed * 0x9E3779B1u;
  spread ^= spread >> 16;
  uint32_t key = hashkey ^ spread ^ (side != 0 ? 0x85EBCA6Bu : 0u);
  return key != 0 ? key : 1u; // 0 marks an empty slot
}

void MarkMoveBusy(uint32_t key) {
  SlotOf(key).store(key, std::memory_order_relaxed);
}

// Another thread's mark that took the slot meanwhile stays.
void ClearMoveBusy(uint32_t key) {
  uint32_t expected = key;
  SlotOf(key).compare_exchange_strong(expected, 0u, std::memory_order_relaxed);
}

bool MoveIsBusy(uint32_t key) {
  return SlotOf(key).load(std::memory_order_relaxed) == key;
}
