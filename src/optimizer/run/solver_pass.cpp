/*
 * Adapts the generic streamed pass to elastic models. Each publication sends the solution's
 * snapshot and then its capped list of repairs through the stream's activity sink.
 */
#include "optimizer/run/solver_pass.hpp"

#include <algorithm>

#include "optimizer/model/repairs.hpp"

namespace quorvel_optimizer {

CpSolverResponse solve_pass(const ElasticModel& elastic, const WeeklyRosteringArgs& args,
                            std::span<const AvoidanceWatch> watches, std::uint32_t sessions_total,
                            std::optional<double> time_limit_secs, const CancelFlag& cancel, StreamState& stream,
                            std::optional<std::int64_t> drop_threshold, const SolveRuntime& runtime) {
  // The lambda captures the arguments by reference. This holds only because run_streamed_pass
  // blocks until the pass ends.
  const Publication publish = [&](StreamState& state, const CpSolverResponse& response, double elapsed) {
    emit_snapshot_and_repairs(state, elastic, args, watches, sessions_total, response, elapsed);
  };
  return run_streamed_pass(elastic.model.model(), time_limit_secs, cancel, stream, drop_threshold, publish, runtime);
}

void emit_snapshot_and_repairs(StreamState& stream, const ElasticModel& elastic, const WeeklyRosteringArgs& args,
                               std::span<const AvoidanceWatch> watches, std::uint32_t sessions_total,
                               const CpSolverResponse& response, double elapsed_secs) {
  // The snapshot goes out before the repairs, so both carry the same elapsed time in that order.
  stream.activity_sink(snapshot_of(elastic.relaxations, watches, sessions_total, response, elapsed_secs));
  send_repairs(stream, collect_repairs(args, elastic.relaxations, response), elapsed_secs);
}

void send_repairs(const StreamState& stream, std::span<const RosterRepair> repairs, double elapsed_secs) {
  // With 75 repairs only the first 60 are sent; with 20, all 20 are sent.
  for (const RosterRepair& repair : repairs.first(std::min(repairs.size(), max_repairs_sent))) {
    stream.activity_sink(RosterActivity::RepairSuggested{elapsed_secs, repair});
  }
}

}  // namespace quorvel_optimizer
