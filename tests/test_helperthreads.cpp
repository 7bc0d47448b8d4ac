// The helper threads of a parallel search: each index runs once, on a thread of
// its own, until the stop flag is set; what the helpers wrote is the caller's to
// read after the join.
#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

#include "helperthreads.h"

namespace {

// Each helper counts its own runs and then waits for the stop flag, as a
// helper search would go on until the main search ends.
TEST(HelperThreadsTest, EveryIndexRunsOnceUntilStopped) {
  for (int count : {1, 2, 4, 8}) {
    HelperThreads pool;
    std::vector<int> runs(static_cast<size_t>(count), 0);
    std::vector<std::thread::id> ids(static_cast<size_t>(count));
    std::atomic<int> waiting{0};
    RunWithHelpers(pool, count, [&](int i) {
      runs[static_cast<size_t>(i)]++;
      ids[static_cast<size_t>(i)] = std::this_thread::get_id();
      if (i == 0) {
        // The main part ends only once every helper is under way, so that the
        // stop really finds them running.
        while (waiting.load() < count - 1) std::this_thread::yield();
        return;
      }
      waiting++;
      while (!pool.Stopping()) std::this_thread::yield();
    });
    EXPECT_EQ(pool.Running(), 0) << count;
    EXPECT_TRUE(pool.Stopping()) << count;
    for (int i = 0; i < count; i++) {
      EXPECT_EQ(runs[static_cast<size_t>(i)], 1) << count << " threads, index " << i;
      for (int j = 0; j < i; j++)
        EXPECT_NE(ids[static_cast<size_t>(i)], ids[static_cast<size_t>(j)]) << count;
    }
    EXPECT_EQ(ids[0], std::this_thread::get_id()) << "index 0 is the caller's";
  }
}

// One pool serves round after round (one per move): each start clears the flag.
TEST(HelperThreadsTest, StartsAgainAfterAStop) {
  HelperThreads pool;
  std::atomic<int> total{0};
  for (int round = 0; round < 3; round++) {
    EXPECT_EQ(pool.Start(3, [&](int) {
      total++;
      while (!pool.Stopping()) std::this_thread::yield();
    }), 2);
    EXPECT_FALSE(pool.Stopping());
    EXPECT_EQ(pool.Running(), 2);
    pool.StopAndJoin();
  }
  EXPECT_EQ(total.load(), 6);
  // Stopping a pool that runs nothing, and destroying a running one, are safe.
  pool.StopAndJoin();
  HelperThreads running;
  running.Start(2, [&](int) {
    while (!running.Stopping()) std::this_thread::yield();
  });
}

} // namespace
