/*
 * Runs one optimizer run over freshly built elastic models: a day probe, a main pass that
 * minimizes the penalty alone, then, while the time limit and the cancel flag allow, an
 * elective-pin pass and a soft pass, each hinted from the kept solution. A Kept value carries the
 * best solution, its repairs and its rounded objective from pass to pass. A later pass replaces it
 * only when that pass has a solution, and the pin pass only when its rounded objective is also
 * strictly lower. Every pass streams through one StreamState, which start_later_pass resets before
 * each later pass. The run ends with a closing snapshot and either the kept repairs or
 * RosterFound.
 */
#include "optimizer/run/streaming_solve.hpp"

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

#include "application/rostering/count_sessions.hpp"
#include "optimizer/construction/week_construction.hpp"
#include "optimizer/model/elastic_model.hpp"
#include "optimizer/model/extract_solution.hpp"
#include "optimizer/model/objective_reference.hpp"
#include "optimizer/model/repairs.hpp"
#include "optimizer/model/warm_start.hpp"
#include "optimizer/run/day_probe.hpp"
#include "optimizer/run/run_budgets.hpp"
#include "optimizer/run/solver_pass.hpp"

namespace quorvel_optimizer {

namespace {

using quorvel_application::optimizer::SolveOutcome;
using quorvel_application::roster::RosterCalculationStatus;
using quorvel_application::roster::RosterRepair;
using quorvel_application::rostering::count_sessions;

// Only OPTIMAL and FEASIBLE responses hold a solution to extract; INFEASIBLE, UNKNOWN,
// MODEL_INVALID and any other status count as none.
bool has_solution(const CpSolverResponse& response) {
  return response.status() == operations_research::sat::OPTIMAL ||
         response.status() == operations_research::sat::FEASIBLE;
}

// A pin for every distinct elective meeting of the roster, in its order.
std::vector<RosteringPin> elective_meeting_pins(const RosterSolution& roster) {
  std::vector<RosteringPin> pins;
  for (const auto& session : roster.elective_sessions) {
    RosteringPin pin = RosteringPin::ElectiveBlockSlot{session.block_id, session.slot};
    // A linear search keeps the first occurrence and the roster's order, so sessions (B1,3),
    // (B2,1), (B1,3) give the pins (B1,3), (B2,1); the cost grows with sessions times distinct
    // pins.
    if (std::ranges::find(pins, pin) == pins.end()) pins.push_back(std::move(pin));
  }
  return pins;
}

// The solution a run keeps, with the repairs it needs and the pass it came from.
struct Kept {
  RosterSolution roster;
  std::vector<RosterRepair> repairs;
  // Compared against later passes' rounded objectives; only a value of at least 1 lets the
  // elective-pin pass run.
  std::int64_t best = 0;  // the objective rounded, halves away from zero
};

// Passes the reference's ideal and worst objectives to extraction and reads the repairs from this
// model's relaxations; every caller checks has_solution first.
Kept keep(const ElasticModel& elastic, const WeeklyRosteringArgs& args, const CpSolverResponse& response,
          const ObjectiveReference& reference) {
  return Kept{extract_solution(response, elastic.variables, reference.ideal, reference.worst),
              collect_repairs(args, elastic.relaxations, response), std::llround(response.objective_value())};
}

// The offset records how far into the run the new pass starts. A last snapshot time of minus
// infinity puts any elapsed time at least the interval past it, so the new pass's first solution
// is published at once rather than held back.
void start_later_pass(StreamState& stream, double elapsed) {
  stream.elapsed_offset = elapsed;
  stream.last_snapshot_at = -std::numeric_limits<double>::infinity();
}

}  // namespace

quorvel_common::Result<SolveOutcome, RosteringSetupError> solve_elastic_streaming(
    const WeeklyRosteringArgs& args, std::optional<double> time_limit_secs, const CancelFlag& cancel,
    const RosterSolution* current, const ProgressSink& progress, const ActivitySink& activity,
    const SolveRuntime& runtime) {
  // Every elapsed() reading counts seconds since this start, so the probe and all passes report
  // times on one base.
  RunClock& clock = *runtime.clock;
  const double start = clock.now();
  const auto elapsed = [&clock, start] { return clock.now() - start; };
  const std::uint32_t sessions_total = count_sessions(args);
  const ObjectiveReference reference = objective_reference(args);

  // The main model gets the flag that the soft pass sets to true, and no pins; a setup error
  // returns before anything is solved or streamed.
  auto built_main = build_elastic_model(args, false, {});
  if (!built_main) return quorvel_common::unexpected(built_main.error());
  ElasticModel& main = *built_main;
  main.model.minimize(main.penalty);
  // A saved roster seeds the hints here; without one, a constructed week is hinted after the
  // probe.
  if (current != nullptr) apply_warm_start_hints(main.model, main.variables, *current);
  const std::vector<AvoidanceWatch> main_watches = avoidance_watches(args, main.variables.slot_index);

  StreamState stream(progress, activity, reference.ideal, reference.worst);
  // An already cancelled run skips the probe; the probe gets its own budget derived from the time
  // limit and writes into the same stream.
  if (!cancel.is_cancelled()) {
    run_day_probe(args, main.max_rule_penalty, day_probe_budget(time_limit_secs), cancel, stream, elapsed, runtime);
  }
  // Without a saved roster the search starts from a constructed week, built
  // after the probe so that a proof the probe finds comes no later for it.
  if (current == nullptr) {
    hint_constructed_week(main.model, main.variables,
                          construct_week(args, main.variables, main.model.model().variables_size()));
  }

  // Only the main pass gets max_rule_penalty as its drop threshold; both later passes pass
  // nullopt.
  const CpSolverResponse main_response =
      solve_pass(main, args, main_watches, sessions_total, main_pass_limit(time_limit_secs), cancel, stream,
                 main.max_rule_penalty, runtime);
  // With no solution the run still succeeds and returns an empty roster. Its status is Infeasible
  // only for an INFEASIBLE proof; every other status gives Unknown.
  if (!has_solution(main_response)) {
    RosterSolution empty;
    empty.metadata.status = main_response.status() == operations_research::sat::INFEASIBLE
                                ? RosterCalculationStatus::Infeasible
                                : RosterCalculationStatus::Unknown;
    empty.metadata.elapsed_secs = elapsed();
    empty.metadata.ideal_objective = reference.ideal;
    empty.metadata.worst_objective = reference.worst;
    return SolveOutcome{std::move(empty), stream.solver_problem};
  }
  Kept kept = keep(main, args, main_response, reference);

  // Stays empty unless the pin pass is kept, so the soft pass builds on the same pins and keeps
  // the elective meetings fixed only in that case.
  std::vector<RosteringPin> pins;
  bool pin_pass_kept = false;
  if (kept.best >= 1 && !kept.roster.elective_sessions.empty() && !cancel.is_cancelled() &&
      later_pass_fits(time_limit_secs, elapsed(), elective_pin_pass_margin_secs)) {
    pins = elective_meeting_pins(kept.roster);
    auto built = build_elastic_model(args, false, pins);
    // A model that fails to build here drops the main solution already found and returns the
    // error.
    if (!built) return quorvel_common::unexpected(built.error());
    ElasticModel& pinned = *built;
    apply_warm_start_hints(pinned.model, pinned.variables, kept.roster);
    const std::vector<AvoidanceWatch> watches = avoidance_watches(args, pinned.variables.slot_index);
    pinned.model.minimize(pinned.penalty);
    // Reset after the model is built, so the offset is the time the pass really starts.
    start_later_pass(stream, elapsed());
    const CpSolverResponse response =
        solve_pass(pinned, args, watches, sessions_total, elective_pin_pass_limit(time_limit_secs, elapsed()), cancel,
                   stream, std::nullopt, runtime);
    // A tie keeps the main solution. Clearing pins then lets the soft pass run unpinned.
    if (has_solution(response) && std::llround(response.objective_value()) < kept.best) {
      kept = keep(pinned, args, response, reference);
      pin_pass_kept = true;
    } else {
      pins.clear();
    }
  }

  bool soft_pass_kept = false;
  // at_check is read once, so the soft pass's limit is computed from the same time that passed the
  // margin check, not from the later time after the model is built.
  if (const double at_check = elapsed();
      !cancel.is_cancelled() && later_pass_fits(time_limit_secs, at_check, soft_pass_margin_secs)) {
    auto built = build_elastic_model(args, true, pins);
    if (!built) return quorvel_common::unexpected(built.error());
    ElasticModel& soft = *built;
    // The soft terms may not buy a worse penalty than the best reached.
    soft.model.add_le(soft.penalty, LinearExpr::constant(kept.best));
    apply_warm_start_hints(soft.model, soft.variables, kept.roster);
    const std::vector<AvoidanceWatch> watches = avoidance_watches(args, soft.variables.slot_index);
    // Penalty and preferences are summed unweighted here; any weighting lies in how the model
    // built them.
    LinearExpr objective = soft.penalty;
    objective += soft.preferences;
    soft.model.minimize(objective);
    start_later_pass(stream, elapsed());
    const CpSolverResponse response =
        solve_pass(soft, args, watches, sessions_total, soft_pass_limit(time_limit_secs, at_check), cancel, stream,
                   std::nullopt, runtime);
    if (has_solution(response)) {
      kept = keep(soft, args, response, reference);
      soft_pass_kept = true;
      // Built from the soft model's relaxations and watches, which are not the main model's.
      activity(snapshot_of(soft.relaxations, watches, sessions_total, response, elapsed()));
    }
  }

  // When only the main solution is kept, its snapshot comes from the main model's relaxations and
  // watches.
  if (!soft_pass_kept && !pin_pass_kept) {
    activity(snapshot_of(main.relaxations, main_watches, sessions_total, main_response, elapsed()));
  }
  const double closing = elapsed();
  // With repairs, they are sent at the same closing time, moved into the roster, and the status is
  // set to Incomplete.
  if (kept.repairs.empty()) {
    activity(RosterActivity::RosterFound{1, closing});
    return SolveOutcome{std::move(kept.roster), stream.solver_problem};
  }
  send_repairs(stream, kept.repairs, closing);
  kept.roster.repairs = std::move(kept.repairs);
  kept.roster.metadata.status = RosterCalculationStatus::Incomplete;
  return SolveOutcome{std::move(kept.roster), stream.solver_problem};
}

}  // namespace quorvel_optimizer
