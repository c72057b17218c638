/*
 * Real-time implementations of RunClock and WatchTimer. Once a timer has been interrupted, every
 * later nap returns at once.
 */
#include "optimizer/run/run_clock.hpp"

#include <chrono>
#include <condition_variable>
#include <mutex>

namespace quorvel_optimizer {

namespace {

class SteadyWatchTimer final : public WatchTimer {
 public:
  void nap(double seconds) override {
    std::unique_lock lock(mutex_);
    // The predicate makes a nap return at once after an earlier interrupt. A spurious wakeup goes
    // back to waiting.
    woken_.wait_for(lock, std::chrono::duration<double>(seconds), [this] { return interrupted_; });
  }
  void interrupt() override {
    {
      std::lock_guard lock(mutex_);
      // The flag is set under the mutex, so a napper between its check and its wait cannot miss
      // it.
      interrupted_ = true;
    }
    woken_.notify_all();
  }

 private:
  std::mutex mutex_;
  std::condition_variable woken_;
  bool interrupted_ = false;  // guarded by mutex_
};

class SteadyRunClock final : public RunClock {
 public:
  double now() override {
    // Seconds since the steady clock's epoch, as a double.
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
  }
  std::unique_ptr<WatchTimer> watch_timer() override { return std::make_unique<SteadyWatchTimer>(); }
};

}  // namespace

std::shared_ptr<RunClock> steady_run_clock() { return std::make_shared<SteadyRunClock>(); }

}  // namespace quorvel_optimizer
