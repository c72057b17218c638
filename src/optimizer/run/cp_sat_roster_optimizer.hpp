/*
 * Declares the concrete optimizer that the application layer reaches through its RosterOptimizer
 * interface. It also brings the application types used in its signature into this namespace. The
 * class is final, and its one method is const.
 */
#pragma once

#include "application/optimizer/roster_optimizer.hpp"

namespace quorvel_optimizer {

using quorvel_application::optimizer::ActivitySink;
using quorvel_application::optimizer::CancelFlag;
using quorvel_application::optimizer::ProgressSink;
using quorvel_application::optimizer::RosteringSetupError;
using quorvel_application::roster::RosterSolution;
using quorvel_application::rostering::WeeklyRosteringArgs;

// The optimizer port over CP-SAT: every solve is one streaming solve
// (run/streaming_solve.hpp). Keeps no state.
class CpSatRosterOptimizer final : public quorvel_application::optimizer::RosterOptimizer {
 public:
  // current is a pointer rather than a reference, so a solve can be requested with no roster to
  // start from.
  quorvel_common::Result<quorvel_application::optimizer::SolveOutcome, RosteringSetupError> solve(
      const WeeklyRosteringArgs& args, std::optional<double> time_limit_seconds, const CancelFlag& cancel,
      const RosterSolution* current, const ProgressSink& progress, const ActivitySink& activity) const override;
};

}  // namespace quorvel_optimizer
