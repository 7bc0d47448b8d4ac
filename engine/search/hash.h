// Transposition table and repetition counters.
#pragma once
#include <atomic>
#include <cstdint>
#include "types.h"

// The table's slots per side to move when the program starts: 2 MiB in all.
constexpr uint32_t TTABLE_SIZE = 65536;
// The sizes a front end may ask for, in MiB of both halves together. The top
// is 1 GiB: 2^25 slots a half, which a 32-bit key still indexes and a 32-bit
// build can still count in bytes.
constexpr int32_t TABLE_MIN_MB = 1, TABLE_MAX_MB = 1024;
constexpr int32_t TABLE_DEFAULT_MB = 2;

// What a stored score says of the node, in HashEntry::flags: its true value, or
// only a lower bound (the node failed high) or an upper bound (it failed low).
constexpr uint8_t bound_exact = 1, bound_lower = 2, bound_upper = 4;
// Written into *beta by ProbeTTable when the entry holds the true value: no
// window can be lower, so the caller knows to return the stored score at once.
constexpr int16_t TABLE_SETTLED = -20000;

// One slot of the table, which every search thread reads and writes without a
// lock. The entry is packed into one word and kept a second time as the word
// XOR its verification key. Each word is read and written whole (a relaxed
// atomic, a plain move on 64-bit machines), but two threads writing the same
// slot at once may leave the words of different entries side by side; such a
// slot no longer gives back its key and reads as another position's, so a torn
// entry is never taken for a hit. With one thread every slot always agrees.
struct TableSlot {
  uint64_t check; // the packed entry XOR its hashbd
  uint64_t data;  // mv, flags, depth and score, packed

  // The kind and the depth lie above the 32 bits of the key, where both words
  // hold them alike: emptying a slot clears the same bits in each.
  static constexpr int DEPTH_SHIFT = 40;
  static constexpr uint64_t DEPTH_BITS = uint64_t{0xFF} << DEPTH_SHIFT;

  static uint64_t Pack(const HashEntry &e) {
    return uint64_t{e.mv} | uint64_t{static_cast<uint16_t>(e.score)} << 16 |
           uint64_t{e.flags} << 32 | uint64_t{e.depth} << DEPTH_SHIFT;
  }
  static HashEntry Unpack(uint32_t bd, uint64_t d) {
    return {bd, static_cast<uint16_t>(d), static_cast<uint8_t>(d >> 32),
            static_cast<uint8_t>(d >> DEPTH_SHIFT), static_cast<int16_t>(d >> 16)};
  }
  static uint8_t Depth(uint64_t d) { return static_cast<uint8_t>(d >> DEPTH_SHIFT); }

  // Reads both words once into *d; whether they are an entry of position `bd`.
  bool Holds(uint32_t bd, uint64_t *d) const {
    *d = std::atomic_ref<const uint64_t>(data).load(std::memory_order_relaxed);
    return (std::atomic_ref<const uint64_t>(check).load(std::memory_order_relaxed) ^ *d) == bd;
  }
  void Write(const HashEntry &e) {
    uint64_t d = Pack(e);
    std::atomic_ref<uint64_t>(data).store(d, std::memory_order_relaxed);
    std::atomic_ref<uint64_t>(check).store(d ^ e.hashbd, std::memory_order_relaxed);
  }
  // The entry as it stands; a torn slot gives the key its words make up.
  HashEntry Load() const {
    uint64_t d = std::atomic_ref<const uint64_t>(data).load(std::memory_order_relaxed);
    uint64_t c = std::atomic_ref<const uint64_t>(check).load(std::memory_order_relaxed);
    return Unpack(static_cast<uint32_t>(c ^ d), d);
  }
};

extern HashCode hashcode[2][7][64];
extern int16_t HashDepth, HashMoveLimit, rehash;

// Every slot of both halves given back as empty (depth 0), when flag.hash is on.
void ZeroTTable();

// The half of the table for `side` to move: TableMask() + 1 slots, of which
// a key's slot is key & TableMask().
TableSlot *TableHalf(int16_t side);
uint32_t TableMask();
// The slots a half gets for `mb` MiB: the most, a power of two, whose two
// halves fit in it, with `mb` first brought into TABLE_MIN_MB..TABLE_MAX_MB.
uint32_t TableSlotsFor(int32_t mb);
// The MiB the table takes now.
int32_t TableMegabytes();
// Makes the table TableSlotsFor(mb) slots a half, every slot empty, and returns
// the MiB it takes. When the memory cannot be had the table stays as it was
// (still filled) and its own size is returned. Only between searches: no search
// thread may touch the table while it moves.
int32_t SetTableMegabytes(int32_t mb);

// The table's own rules for the position with keys `key` (the slot) and `bd`
// (the verification), touching nothing else, so that any thread may call them.
// TableProbe: 1 and the entry in *found when the position is stored at least
// `depth` deep. TableStore: 1 if `e` was written, 0 if a deeper result of the
// same position was kept.
int TableProbe(int16_t side, uint32_t key, uint32_t bd, int16_t depth, HashEntry *found);
int TableStore(int16_t side, uint32_t key, const HashEntry &e);
// Both take the ply of the node, so that a mate score read back counts its plies
// from the root of the search that reads it.

#include "game.h"
