// The helper threads of a parallel search: while the calling thread runs the
// main search, helpers 1 .. N-1 run the same job with their own index until
// they are told to stop. Only the standard library; nothing here knows about chess.
//
// The threads are started once and wait between searches. A search of a few
// milliseconds (a move in a simple ending, a shallow analysis) would otherwise
// spend as long starting and joining threads as searching with them.
#pragma once
#include <atomic>
#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

class HelperThreads {
public:
  HelperThreads() = default;
  HelperThreads(const HelperThreads &) = delete;
  HelperThreads &operator=(const HelperThreads &) = delete;
  // Stops a round under way and ends the waiting threads.
  ~HelperThreads();

  // Clears the stop flag and hands job(i) to helpers i = 1 .. count - 1, starting
  // the threads a round needs beyond those already waiting; the caller is index
  // 0 and runs its own part. A thread the system cannot start is left out (a
  // parallel search is right with any number of helpers). Returns the number of
  // helpers in the round.
  int Start(int count, const std::function<void(int)> &job);

  // Sets the stop flag, which the helpers' jobs watch, and waits until every
  // helper of the round has returned; what they wrote is then visible to the
  // caller. A helper that had not yet begun its job when the stop came skips it.
  void StopAndJoin();

  // Whether the helpers were told to stop: read by the jobs, as often as they like.
  bool Stopping() const { return stop_.load(std::memory_order_acquire); }

  // The helpers of the round under way; 0 between rounds.
  int Running() const { return round_; }

private:
  // What a waiting thread has been given: nothing, a job of the round to begin,
  // or the job it is running.
  enum class Duty { idle, assigned, running };
  struct Helper {
    std::thread thread;
    Duty duty = Duty::idle;
  };

  void Serve(int index);
  bool AddThread();

  std::mutex mutex_;
  std::condition_variable wake_;
  // The helpers live at stable addresses: a thread reads its own entry while
  // the next round adds threads.
  std::vector<std::unique_ptr<Helper>> helpers_;
  std::function<void(int)> job_;
  bool quit_ = false;
  int round_ = 0;
  // Helpers of the round that have not yet finished or been let off.
  std::atomic<int> busy_{0};
  std::atomic<bool> stop_{false};
};

// The whole round of a parallel search: starts the helpers, runs job(0) on the
// calling thread, then stops and joins the helpers. The jobs watch `pool`'s stop
// flag; the caller's part ends the round by returning.
void RunWithHelpers(HelperThreads &pool, int count, const std::function<void(int)> &job);
