#pragma once

// What the passes of one streaming solve share: the two sinks and the
// counters that carry on from pass to pass.

#include <cstdint>
#include <limits>
#include <optional>
#include <string>

#include "application/optimizer/cancel_flag.hpp"
#include "application/optimizer/roster_optimizer.hpp"
#include "optimizer/run/solver_session.hpp"

namespace quorvel_optimizer {

using quorvel_application::optimizer::ActivitySink;
using quorvel_application::optimizer::CancelFlag;
using quorvel_application::optimizer::ProgressSink;
using quorvel_application::optimizer::RosterActivity;
using quorvel_application::optimizer::RosterProgress;
using quorvel_application::optimizer::RosterProof;

struct StreamState {
  StreamState(const ProgressSink& progress, const ActivitySink& activity, double ideal = 0.0, double worst = 0.0)
      : progress_sink(progress), activity_sink(activity), ideal_objective(ideal), worst_objective(worst) {}

  const ProgressSink& progress_sink;
  const ActivitySink& activity_sink;
  // Added to the pass's own clock in every message of the pass.
  double elapsed_offset = 0.0;
  // On the current pass's solver time (CP-SAT's wall time); minus infinity
  // publishes the pass's first solution at once.
  double last_snapshot_at = -std::numeric_limits<double>::infinity();
  double ideal_objective = 0.0;
  double worst_objective = 0.0;
  // Never reset, so solution numbers keep rising over the passes.
  std::uint32_t solutions_seen = 0;
  // The strongest proof sent in the run: each is sent once.
  std::optional<RosterProof> last_proof;
  // The first reason a session of the run gave for not answering.
  std::optional<std::string> solver_problem;

  // Keeps the session's reason when it had one and none was kept before.
  // A host ended for going silent past its deadline once the run was
  // stopped is no failure of the run: its pass ends as a stopped pass, and
  // the session has written the end to the log.
  void note_problem(const SolverSession& session, const CancelFlag& cancel);
};

// The proof rule. With the penalty alone minimised, a best bound above the
// drop threshold (what every relaxation but dropped sessions can cost
// together) proves that sessions must drop, and a bound above zero that some
// rule must bend. Both comparisons are strict, with half a unit of margin
// for the bound's floating-point form. Sends at most one proofFound, never a
// weaker proof after a stronger one.
void report_proof(StreamState& stream, double best_bound, std::int64_t drop_threshold, double elapsed_secs);

}  // namespace quorvel_optimizer
