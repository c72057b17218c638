#pragma once

// The time a run and its passes measure themselves by. Budgets, the pass's
// own clock and the watcher's naps all go through it, so that tests can
// script time instead of sleeping.

#include <memory>

namespace quorvel_optimizer {

// The naps of one watcher thread.
class WatchTimer {
 public:
  virtual ~WatchTimer() = default;
  // Returns after `seconds`, or sooner once interrupt has been called (then
  // at once, also for every later nap).
  virtual void nap(double seconds) = 0;
  virtual void interrupt() = 0;
};

class RunClock {
 public:
  virtual ~RunClock() = default;
  // Monotonic seconds from an arbitrary origin.
  virtual double now() = 0;
  // Made on the thread that starts the watcher, before it starts.
  virtual std::unique_ptr<WatchTimer> watch_timer() = 0;
};

// The steady clock and real sleeps.
std::shared_ptr<RunClock> steady_run_clock();

}  // namespace quorvel_optimizer
