// run_optimizer and stop_optimizer: one solve at a time reachable through
// the run slot, its progress and activity streamed to the page.

#include <memory>
#include <optional>
#include <string>
#include <utility>

#include "application/dto/optimizer_results.hpp"
#include "shell/commands/long_running.hpp"
#include "shell/long_running/job.hpp"
#include "shell/long_running/optimizer_error.hpp"
#include "shell/runtime/run_slot.hpp"

namespace quorvel_shell::long_running {
namespace {

namespace dto = quorvel_application::dto;
using quorvel_application::optimizer::ActivitySink;
using quorvel_application::optimizer::ProgressSink;
using quorvel_application::optimizer::RosterActivity;
using quorvel_application::optimizer::RosterProgress;
using quorvel_application::roster::RosterCalculationStatus;
using quorvel_application::roster::RosterSolution;

// A sink that writes each message and hands it to the page. The optimizer
// calls it one message at a time, from whichever of its threads reports, and
// it must not fail: a message that cannot be written or delivered is dropped
// and the solve goes on.
template <typename Message, typename Write>
std::function<void(const Message&)> sender(Channel channel, Write write) {
  return [channel = std::move(channel), write](const Message& message) noexcept {
    try {
      channel.send(write(message));
    } catch (...) {  // a lost message must not end the solve
    }
  };
}

bool is_saved(RosterCalculationStatus status) {
  return status != RosterCalculationStatus::Infeasible && status != RosterCalculationStatus::Unknown;
}

}  // namespace

CommandOutcome solver_task_failed(std::string_view description) {
  return optimizer_failure(OptimizerError::setup("solver task failed: " + std::string(description)));
}

CommandOutcome run_optimizer(const CommandCall& call, const Uuid& school_id, const std::optional<double>& max_seconds,
                             const ProgressChannel& on_progress, const ActivityChannel& on_activity) {
  // Held for the whole call, whatever happens to the state meanwhile.
  const auto service = call.state->service;
  const auto optimizer = call.state->optimizer;
  const auto slot = call.state->active_run;

  auto pinned = service->build_rostering_args_pinned(school_id);
  if (!pinned) return optimizer_failure(OptimizerError::service(std::move(pinned.error())));
  // An unreadable saved roster only costs the warm start.
  std::optional<RosterSolution> warm_start;
  if (auto saved = service->get_roster(school_id)) warm_start = std::move(*saved);

  const CancelFlag flag;
  slot->hold(flag);
  // The channels live exactly as long as the job: nothing is sent after it.
  auto job = run_job([&] {
    const Channel progress_channel = call.channels.open(on_progress.id);
    const Channel activity_channel = call.channels.open(on_activity.id);
    const ProgressSink progress =
        sender<RosterProgress>(progress_channel, [](const RosterProgress& p) { return dto::progress_message(p); });
    const ActivitySink activity =
        sender<RosterActivity>(activity_channel, [](const RosterActivity& a) { return dto::activity_message(a); });
    auto solved =
        optimizer->solve(pinned->args, max_seconds, flag, warm_start ? &*warm_start : nullptr, progress, activity);
    progress_channel.end();
    activity_channel.end();
    return solved;
  });
  slot->clear();

  if (!job) return solver_task_failed(job.error());
  auto& solved = *job;
  if (!solved) return optimizer_failure(OptimizerError::setup(solved.error().message()));
  RosterSolution& roster = solved->roster;
  if (!is_saved(roster.metadata.status)) {
    // A solver that could not work at all is no finding about the school.
    if (roster.metadata.status == RosterCalculationStatus::Unknown && solved->solver_problem) {
      return solver_task_failed(*solved->solver_problem);
    }
    return dto::solution_result(roster);
  }
  // The version the input was built from, even if the school changed since.
  roster.version = pinned->version;
  auto stored = service->save_roster(school_id, roster);
  if (!stored) return optimizer_failure(OptimizerError::service(std::move(stored.error())));
  return dto::solution_result(*stored);
}

CommandOutcome stop_optimizer(const CommandCall& call) {
  call.state->active_run->cancel();
  return std::string("null");
}

}  // namespace quorvel_shell::long_running
