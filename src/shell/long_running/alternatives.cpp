// explore_roster_alternatives: other sets of repairs than the cheapest, for a
// school whose setup cannot be met in full.

#include "shell/long_running/alternatives.hpp"

#include <algorithm>
#include <cstdint>
#include <utility>

#include "application/dto/optimizer_results.hpp"
#include "optimizer/run/explore_alternatives.hpp"
#include "shell/commands/long_running.hpp"
#include "shell/long_running/job.hpp"
#include "shell/long_running/optimizer_error.hpp"

namespace quorvel_shell::long_running {
namespace {

// Two alternatives beyond the cheapest set.
constexpr std::uint64_t kAlternatives = 2;
constexpr double kMinimumAttemptSeconds = 10.0;

}  // namespace

CommandOutcome exploration_failed(std::string_view description) {
  return optimizer_failure(OptimizerError::setup(std::string(description)));
}

double exploration_attempt_seconds(double max_seconds) { return std::max(max_seconds / 3.0, kMinimumAttemptSeconds); }

CommandOutcome explore_roster_alternatives(const CommandCall& call, const Uuid& school_id, double max_seconds) {
  const auto service = call.state->service;
  auto args = service->build_rostering_args(school_id);
  if (!args) return optimizer_failure(OptimizerError::service(std::move(args.error())));

  // A flag of its own, never in the run slot: the stop command does not
  // reach an exploration, which runs until its budget or its search ends.
  const quorvel_application::optimizer::CancelFlag flag;
  auto job = run_job([&] {
    return quorvel_optimizer::explore_repair_alternatives(*args, kAlternatives, flag,
                                                          exploration_attempt_seconds(max_seconds));
  });
  if (!job) return exploration_failed(job.error());
  if (!*job) return optimizer_failure(OptimizerError::setup(job->error().message()));
  return quorvel_application::dto::alternatives_result(**job);
}

}  // namespace quorvel_shell::long_running
