#pragma once

// When a solver host that has not answered is ended. CP-SAT answers a stop
// within moments of its search beginning and keeps close to its time limit,
// so a host still silent well past either is wedged (or is not CP-SAT at
// all), and nothing else would ever end the solve that waits on it. Before
// its search begins the host is printing, receiving and parsing the model,
// which on a large school takes seconds; no stop can shorten that, so a
// stop's grace counts only once the search began.

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <optional>
#include <string>

namespace kelvane::native {

// What a solve has seen so far, as the deadline reads it.
struct HostTimes {
  using Clock = std::chrono::steady_clock;
  Clock::time_point sent;                  // the requests went out
  std::optional<Clock::time_point> began;  // the host said its search begins
  std::optional<Clock::time_point> stop;   // the first stop, from `sent` at the earliest
  std::optional<double> time_limit_secs;
};

// When a host is overdue, and what it missed, e.g. "did not answer within 5 s
// of the stop", "did not answer the stop within 5 s of beginning its search"
// (a stop made before it began), "did not begin its search within 30 s".
struct HostDue {
  HostTimes::Clock::time_point at;
  std::string missed;
};

class HostDeadline {
 public:
  using Clock = HostTimes::Clock;

  // How long a host may take past a stop once its search began.
  static constexpr Clock::duration stop_grace = std::chrono::seconds(5);
  // How long a host may take to begin its search (start the interpreter,
  // read and parse the model). Until then neither a stop nor the time limit
  // counts.
  static constexpr Clock::duration start_allowance = std::chrono::seconds(30);
  // How long a host asked to terminate may take before it is killed.
  static constexpr Clock::duration kill_grace = std::chrono::seconds(2);

  // How long a host may run past its time limit: CP-SAT overshoots a long
  // limit by more than a short one, and a kill would drop a healthy
  // search's proof and bound, so the grace grows with the limit (a quarter
  // of it, in whole seconds, and never less than the stop's).
  static Clock::duration limit_grace(double time_limit_secs);

  // When a host with these times is overdue; none while nothing bounds it
  // (no stop and no time limit).
  static std::optional<HostDue> due(const HostTimes& times);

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

  // Waits until the host is overdue, and says what it missed; none once
  // settled.
  std::optional<std::string> wait_until_overdue();
  // Waits at most `period` for the host to settle; whether it did.
  bool wait_settled_for(Clock::duration period);

 private:
  mutable std::mutex mutex_;
  std::condition_variable changed_;
  bool stop_requested_ = false;
  // Set once the solve started.
  std::optional<HostTimes> times_;
  bool settled_ = false;
};

}  // namespace kelvane::native
