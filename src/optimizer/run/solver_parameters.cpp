#include "optimizer/run/solver_parameters.hpp"

#include <sched.h>

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <cstdlib>
#include <limits>
#include <string_view>

namespace quorvel_optimizer {

namespace {

constexpr std::int32_t linearization_level = 2;

bool present(const char* name) { return std::getenv(name) != nullptr; }

// An optional sign and one or more ASCII digits, nothing else, within i32.
std::optional<std::int32_t> parse_worker_count(std::string_view text) {
  const bool negative = !text.empty() && text.front() == '-';
  if (negative || (!text.empty() && text.front() == '+')) text.remove_prefix(1);
  if (text.empty() || !std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; })) {
    return std::nullopt;
  }
  // from_chars refuses magnitudes past i64, and every i32 magnitude fits.
  std::int64_t magnitude = 0;
  if (std::from_chars(text.data(), text.data() + text.size(), magnitude).ec != std::errc()) {
    return std::nullopt;
  }
  const std::int64_t value = negative ? -magnitude : magnitude;
  if (value < std::numeric_limits<std::int32_t>::min() || value > std::numeric_limits<std::int32_t>::max()) {
    return std::nullopt;
  }
  return static_cast<std::int32_t>(value);
}

// The CPUs this process may run on, which is what its affinity allows, not
// the machine's count.
std::int32_t available_parallelism() {
  cpu_set_t cpus;
  CPU_ZERO(&cpus);
  if (sched_getaffinity(0, sizeof(cpus), &cpus) != 0) return 1;
  const int count = CPU_COUNT(&cpus);
  return count > 0 ? static_cast<std::int32_t>(count) : 1;
}

std::int32_t worker_count() {
  if (const char* text = std::getenv("QUORVEL_WORKERS")) {
    if (auto parsed = parse_worker_count(text)) return *parsed;
  }
  return available_parallelism();
}

}  // namespace

operations_research::sat::SatParameters solver_parameters(std::optional<double> time_limit_seconds) {
  operations_research::sat::SatParameters parameters;
  if (time_limit_seconds) parameters.set_max_time_in_seconds(*time_limit_seconds);
  parameters.set_log_search_progress(present("QUORVEL_CPSAT_LOG"));
  if (present("QUORVEL_OPT_CORE")) parameters.set_optimize_with_core(true);
  parameters.set_linearization_level(linearization_level);
  parameters.set_num_workers(worker_count());
  return parameters;
}

}  // namespace quorvel_optimizer
