#pragma once

#include <functional>
#include <optional>
#include <string>

#include "application/optimizer/cancel_flag.hpp"
#include "application/optimizer/roster_activity.hpp"
#include "application/optimizer/roster_progress.hpp"
#include "application/optimizer/rostering_setup_error.hpp"
#include "application/roster/roster_solution.hpp"
#include "application/rostering/weekly_rostering_args.hpp"
#include "common/result.hpp"

namespace quorvel_application::optimizer {

using roster::RosterSolution;
using rostering::WeeklyRosteringArgs;

// The sinks receive one message at a time, possibly from different threads
// in turn, and must not fail. They are borrowed for the call.
using ProgressSink = std::function<void(const RosterProgress&)>;
using ActivitySink = std::function<void(const RosterActivity&)>;

// What one run gives: the roster (whatever the solver found; its status says
// how the run ended) and, when a solver session of the run could not work
// (its host did not start or died, or in a run not stopped was ended for
// going silent past its deadline), the first such reason, in words a user
// can be shown. The roster is then what the passes before it found, or one
// without sessions, status Unknown.
struct SolveOutcome {
  RosterSolution roster;
  std::optional<std::string> solver_problem;
};

// Generates a school's weekly roster. Implementations keep no state between
// calls and may be called from any thread.
class RosterOptimizer {
 public:
  virtual ~RosterOptimizer() = default;

  // `time_limit_seconds` absent: no limit. `current`, when given, is the
  // school's saved roster, used only to seed the search. Returns the roster
  // (whatever the solver finds, its status says how it ended), or the setup
  // error of an input that cannot be modelled.
  virtual quorvel_common::Result<SolveOutcome, RosteringSetupError> solve(
      const WeeklyRosteringArgs& args, std::optional<double> time_limit_seconds, const CancelFlag& cancel,
      const RosterSolution* current, const ProgressSink& progress, const ActivitySink& activity) const = 0;
};

}  // namespace quorvel_application::optimizer
