// The helper threads of a parallel search: while the calling thread runs the
// main search, helpers 1 .. N-1 run the same job with their own index until
// they are told to stop. Only std::thread; nothing here knows about chess.
#pragma once
#include <atomic>
#include <functional>
#include <thread>
#include <vector>

class HelperThreads {
public:
  HelperThreads() = default;
  HelperThreads(const HelperThreads &) = delete;
  HelperThreads &operator=(const HelperThreads &) = delete;
  ~HelperThreads() { StopAndJoin(); }

  // Clears the stop flag and starts count - 1 helpers, helper i calling job(i)
  // for i = 1 .. count - 1; the caller is index 0 and runs its own part. A helper
  // the system cannot start is left out (a parallel search is right with any
  // number of helpers). Returns the number of helpers running.
  int Start(int count, const std::function<void(int)> &job);

  // Sets the stop flag, which the helpers' jobs watch, and waits until every
  // helper has returned; what they wrote is then visible to the caller.
  void StopAndJoin();

  // Whether the helpers were told to stop: read by the jobs, as often as they like.
  bool Stopping() const { return stop_.load(std::memory_order_acquire); }
  const std::atomic<bool> &StopFlag() const { return stop_; }

  int Running() const { return static_cast<int>(threads_.size()); }

private:
  std::vector<std::thread> threads_;
  std::atomic<bool> stop_{false};
};

// The whole round of a parallel search: starts the helpers, runs job(0) on the
// calling thread, then stops and joins the helpers. The jobs watch `pool`'s stop
// flag; the caller's part ends the round by returning.
void RunWithHelpers(HelperThreads &pool, int count, const std::function<void(int)> &job);
