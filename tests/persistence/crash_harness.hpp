#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <random>
#include <vector>

namespace quorvel_persistence::testing {

struct CrashRun {
  // The values the child reported after each successful append, in order.
  std::vector<std::uint64_t> acknowledged;
  // False when the child stopped on its own (a failed append) instead of
  // being killed.
  bool killed = false;
};

// Forks a child that calls `step` in a loop and, after each success, sends
// the value `step` stored in `acknowledged_value` to the parent through a
// pipe; once the first value has arrived, the parent kills the child with
// SIGKILL after `delay`, as a power cut or a crash would stop it, at
// whatever point of an append it is. Waiting for that first value makes
// every run acknowledge at least one step however slow the machine is, so
// that a test can count on its runs' progress.
// REQUIRES: no other thread running in the test process.
CrashRun run_until_killed(const std::function<bool(std::uint64_t attempt, std::uint64_t& acknowledged_value)>& step,
                          std::chrono::microseconds delay);

// Delays spread over a range so that kills land in every stage of an
// append; the seed is fixed so that a failure can be replayed.
class KillSchedule {
 public:
  explicit KillSchedule(std::chrono::microseconds longest, std::uint32_t seed = 20240611)
      : generator_(seed), delay_(0, static_cast<int>(longest.count())) {}
  std::chrono::microseconds next() { return std::chrono::microseconds(delay_(generator_)); }

 private:
  std::mt19937 generator_;
  std::uniform_int_distribution<int> delay_;
};

}  // namespace quorvel_persistence::testing
