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

// One pool serves round after round (one per move) with the same threads: each
// start clears the flag, and a round may ask for more helpers than the last.
TEST(HelperThreadsTest, ServesRoundAfterRoundOnTheSameThreads) {
  HelperThreads pool;
  std::atomic<int> total{0}, begun{0};
  std::vector<std::thread::id> first(4), later(4);
  const int counts[] = {3, 3, 4};
  for (int round = 0; round < 3; round++) {
    const int count = counts[round];
    begun = 0;
    EXPECT_EQ(pool.Start(count,
                         [&, round](int i) {
                           (round == 0 ? first : later)[static_cast<size_t>(i)] =
                               std::this_thread::get_id();
                           total++;
                           begun++;
                           while (!pool.Stopping()) std::this_thread::yield();
                         }),
              count - 1);
    EXPECT_FALSE(pool.Stopping());
    EXPECT_EQ(pool.Running(), count - 1);
    // Stopped only once every helper is under way, so that each round counts all.
    while (begun.load() < count - 1) std::this_thread::yield();
    pool.StopAndJoin();
    EXPECT_EQ(pool.Running(), 0);
  }
  EXPECT_EQ(total.load(), 2 + 2 + 3);
  for (size_t i = 1; i < 3; i++) EXPECT_EQ(first[i], later[i]) << "helper " << i;
  // Stopping a pool that runs nothing, stopping before a helper began, and
  // destroying a running pool are all safe.
  pool.StopAndJoin();
  pool.Start(4, [&](int) {});
  pool.StopAndJoin();
  HelperThreads running;
  running.Start(2, [&](int) {
    while (!running.Stopping()) std::this_thread::yield();
  });
}

} // namespace
