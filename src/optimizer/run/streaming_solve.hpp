#pragma once

// One optimizer run: the day probe, then up to three passes over freshly
// built elastic models, streaming through one StreamState.
//   main pass        the penalty of relaxed requirements alone, warm-started
//                    from the saved roster;
//   elective-pin pass the main solution's elective meetings pinned hard,
//                    kept only when strictly better (only when the main
//                    solution needs a repair and has elective sessions);
//   soft pass        the soft objectives added, the penalty capped at the
//                    best reached.
// A cancel stops the running pass; the probe runs to its end and the later
// passes are skipped. The run closes with the snapshot of the kept solution
// (when no later pass sent it) and either its repairs (up to 60 messages;
// the roster carries all of them, status Incomplete) or rosterFound.

#include <optional>

#include "application/optimizer/roster_optimizer.hpp"
#include "optimizer/run/solve_runtime.hpp"

namespace quorvel_optimizer {

using quorvel_application::optimizer::ActivitySink;
using quorvel_application::optimizer::CancelFlag;
using quorvel_application::optimizer::ProgressSink;
using quorvel_application::optimizer::RosteringSetupError;
using quorvel_application::roster::RosterSolution;
using quorvel_application::rostering::WeeklyRosteringArgs;

// The outcome carries the first reason a solver session gave for not
// answering, when one did.
quorvel_common::Result<quorvel_application::optimizer::SolveOutcome, RosteringSetupError> solve_elastic_streaming(
    const WeeklyRosteringArgs& args, std::optional<double> time_limit_secs, const CancelFlag& cancel,
    const RosterSolution* current, const ProgressSink& progress, const ActivitySink& activity,
    const SolveRuntime& runtime = SolveRuntime::cp_sat());

}  // namespace quorvel_optimizer
