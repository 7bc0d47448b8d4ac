// Starting, stopping and joining the helper threads of a parallel search.
#include "helperthreads.h"

#include <system_error>

int HelperThreads::Start(int count, const std::function<void(int)> &job) {
  StopAndJoin();
  stop_.store(false, std::memory_order_release);
  for (int i = 1; i < count; i++) {
    try {
      threads_.emplace_back(job, i);
    } catch (const std::system_error &) {
      break; // out of threads: the search goes on with those it has
    }
  }
  return Running();
}

void HelperThreads::StopAndJoin() {
  stop_.store(true, std::memory_order_release);
  for (std::thread &t : threads_) t.join();
  threads_.clear();
}

void RunWithHelpers(HelperThreads &pool, int count, const std::function<void(int)> &job) {
  pool.Start(count, job);
  job(0);
  pool.StopAndJoin();
}
