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

uint32_t BusyMoveKey(uint32_t hashkey, int16_t side, uint16_t move) {
  uint32_t key = hashkey ^ (static_cast<uint32_t>(move) * 0x9E3779B1u) ^
                 (side != 0 ? 0x85EBCA6Bu : 0u);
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
