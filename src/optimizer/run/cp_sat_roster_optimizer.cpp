/*
 * Implements the port's solve with no logic of its own: every argument, including a possibly null
 * current roster, goes unchanged to solve_elastic_streaming.
 */
#include "optimizer/run/cp_sat_roster_optimizer.hpp"

#include "optimizer/run/streaming_solve.hpp"

namespace quorvel_optimizer {

quorvel_common::Result<quorvel_application::optimizer::SolveOutcome, RosteringSetupError> CpSatRosterOptimizer::solve(
    const WeeklyRosteringArgs& args, std::optional<double> time_limit_seconds, const CancelFlag& cancel,
    const RosterSolution* current, const ProgressSink& progress, const ActivitySink& activity) const {
  return solve_elastic_streaming(args, time_limit_seconds, cancel, current, progress, activity);
}

}  // namespace quorvel_optimizer
