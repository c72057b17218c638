#pragma once

// When a solver host that has not answered is ended. CP-SAT answers a stop
// within moments and keeps to its time limit, so a host still silent a few
// seconds after either is wedged (or is not CP-SAT at all), and nothing else
// would ever end the solve that waits on it.

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <optional>
#include <string>

namespace kelvane::native {

class HostDeadline {
 public:
  using Clock = std::chrono::steady_clock;

  // How long a host may take past a stop, or past its time limit once its
  // search began.
  static constexpr Clock::duration grace = std::chrono::seconds(5);
  // How long a host may take to begin its search (start the interpreter,
  // read and parse the model) before its time limit starts to count anyway.
  static constexpr Clock::duration start_allowance = std::chrono::seconds(30);
  // How long a host asked to terminate may take before it is killed.
  static constexpr Clock::duration kill_grace = std::chrono::seconds(2);

  // The first call counts, from the solve's start at the earliest; any
  // thread, before or during the solve.
  void stop_requested();
  // The solve starts: its requests go out now. `time_limit_secs` is the
  // search's limit, if any.
  void solve_started(std::optional<double> time_limit_secs);
  // The host says its search begins now.
  void search_began();
  // The answer came, or the host ended: nothing is to be ended any more.
  void settle();

  // Waits until the host is overdue, and says why ("of the stop", "of its
  // time limit"); none once settled.
  std::optional<std::string> wait_until_overdue();
  // Waits at most `period` for the host to settle; whether it did.
  bool wait_settled_for(Clock::duration period);

 private:
  // REQUIRES: mutex_ held.
  std::optional<Clock::time_point> earliest() const;

  mutable std::mutex mutex_;
  std::condition_variable changed_;
  bool stop_requested_ = false;
  bool sent_ = false;
  std::optional<Clock::time_point> stop_at_;
  std::optional<double> time_limit_secs_;
  std::optional<Clock::time_point> limit_at_;
  bool settled_ = false;
};

}  // namespace kelvane::native
