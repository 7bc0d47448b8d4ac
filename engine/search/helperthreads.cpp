// Starting, stopping and joining the helper threads of a parallel search.
#include "helperthreads.h"

#include <memory>
#include <system_error>

HelperThreads::~HelperThreads() {
  StopAndJoin();
  {
    std::lock_guard<std::mutex> lock(mutex_);
    quit_ = true;
  }
  wake_.notify_all();
  for (auto &h : helpers_) h->thread.join();
}

// A helper's life: wait for a job of its own, run it, say it is done, until the
// pool ends. The job is read under the lock, where Start wrote it.
void HelperThreads::Serve(int index) {
  std::unique_lock<std::mutex> lock(mutex_);
  Helper &me = *helpers_[static_cast<size_t>(index - 1)];
  for (;;) {
    wake_.wait(lock, [&] { return quit_ || me.duty == Duty::assigned; });
    if (quit_) return;
    me.duty = Duty::running;
    const std::function<void(int)> &job = job_;
    lock.unlock();
    job(index);
    lock.lock();
    me.duty = Duty::idle;
    busy_.fetch_sub(1, std::memory_order_release);
  }
}

// Called with the lock held; the new thread waits for the lock before it looks
// at its entry.
bool HelperThreads::AddThread() {
  auto h = std::make_unique<Helper>();
  const int index = static_cast<int>(helpers_.size()) + 1;
  try {
    h->thread = std::thread(&HelperThreads::Serve, this, index);
  } catch (const std::system_error &) {
    return false; // out of threads: the search goes on with those it has
  }
  helpers_.push_back(std::move(h));
  return true;
}

int HelperThreads::Start(int count, const std::function<void(int)> &job) {
  StopAndJoin();
  stop_.store(false, std::memory_order_release);
  {
    std::lock_guard<std::mutex> lock(mutex_);
    job_ = job;
    while (static_cast<int>(helpers_.size()) < count - 1 && AddThread()) {
    }
    round_ = 0;
    for (int i = 1; i < count && i <= static_cast<int>(helpers_.size()); i++) {
      helpers_[static_cast<size_t>(i - 1)]->duty = Duty::assigned;
      round_++;
    }
    busy_.store(round_, std::memory_order_relaxed);
  }
  if (round_ > 0) wake_.notify_all();
  return round_;
}

// The helpers end within a few nodes of the stop, so the caller waits for them
// awake rather than asleep: being woken would take longer than the wait.
void HelperThreads::StopAndJoin() {
  stop_.store(true, std::memory_order_release);
  {
    std::lock_guard<std::mutex> lock(mutex_);
    // A helper still asleep would only wake to see the stop: it is let off.
    for (auto &h : helpers_)
      if (h->duty == Duty::assigned) {
        h->duty = Duty::idle;
        busy_.fetch_sub(1, std::memory_order_relaxed);
      }
  }
  while (busy_.load(std::memory_order_acquire) > 0) std::this_thread::yield();
  round_ = 0;
}

void RunWithHelpers(HelperThreads &pool, int count, const std::function<void(int)> &job) {
  pool.Start(count, job);
  job(0);
  pool.StopAndJoin();
}
