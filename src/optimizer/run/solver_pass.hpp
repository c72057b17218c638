#pragma once

// A streamed pass over an elastic model: the streamed search of
// streamed_pass.hpp whose publications are the solution's elastic snapshot
// and its suggested repairs.

#include <cstdint>
#include <optional>
#include <span>

#include "application/roster/roster_repair.hpp"
#include "optimizer/model/elastic_model.hpp"
#include "optimizer/run/streamed_pass.hpp"

namespace quorvel_optimizer {

using quorvel_application::roster::RosterRepair;

// At most this many repairSuggested messages per publication and at the end
// of a run, to bound the activity channel's traffic.
inline constexpr std::size_t max_repairs_sent = 60;

// Solves the model's own objective. `drop_threshold` (the main pass passes
// the model's max_rule_penalty) enables the proof rule.
CpSolverResponse solve_pass(const ElasticModel& elastic, const WeeklyRosteringArgs& args,
                            std::span<const AvoidanceWatch> watches, std::uint32_t sessions_total,
                            std::optional<double> time_limit_secs, const CancelFlag& cancel, StreamState& stream,
                            std::optional<std::int64_t> drop_threshold,
                            const SolveRuntime& runtime = SolveRuntime::cp_sat());

// Sends the response's elasticSnapshot, then its first 60 repairs as
// repairSuggested, all stamped with `elapsed_secs`.
void emit_snapshot_and_repairs(StreamState& stream, const ElasticModel& elastic, const WeeklyRosteringArgs& args,
                               std::span<const AvoidanceWatch> watches, std::uint32_t sessions_total,
                               const CpSolverResponse& response, double elapsed_secs);

// The first 60 repairs as repairSuggested.
void send_repairs(const StreamState& stream, std::span<const RosterRepair> repairs, double elapsed_secs);

}  // namespace quorvel_optimizer
