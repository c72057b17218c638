/*
 * Finds cheaper-to-costlier alternative repair sets by solving the elastic model repeatedly, each
 * time in a fresh model and a fresh solver session that a cancel can stop. After every solution it
 * records which relaxations were active, by identity, and later attempts forbid each recorded
 * combination through forbid. The vectors sets and found grow together, one entry per accepted
 * attempt, and found is what each new model is constrained against.
 */
#include "optimizer/run/explore_alternatives.hpp"

#include <algorithm>

#include "optimizer/model/elastic_model.hpp"
#include "optimizer/model/repairs.hpp"
#include "optimizer/run/solver_parameters.hpp"

namespace quorvel_optimizer {

namespace {

using IdentitySet = std::vector<RelaxationIdentity>;

// Large enough for any relaxation's variable: an active relaxation forces
// its marker to 1.
constexpr std::int64_t marker_scale = 1000;

// Forbids making every relaxation of `found` active again: each matching
// relaxation that is active sets a marker, and not all markers may be set.
void forbid(ElasticModel& elastic, const std::vector<RelaxationIdentity>& identities, const IdentitySet& found) {
  std::vector<BoolVar> markers;
  for (const RelaxationIdentity& identity : found) {
    // A recorded identity with no relaxation in this build is skipped and adds no marker.
    const auto match = std::ranges::find(identities, identity);
    if (match == identities.end()) continue;
    const Relaxation& relaxation = elastic.relaxations[static_cast<std::size_t>(match - identities.begin())];
    const BoolVar marker = elastic.model.new_bool_var();
    // If the relaxation's variable is 1 or more, the marker cannot be 0. This holds while the
    // variable stays within marker_scale.
    elastic.model.add_le(LinearExpr(relaxation.variable()), marker * marker_scale);
    markers.push_back(marker);
  }
  // Without a matched relaxation there is nothing to forbid. An empty sum bounded by -1 would make
  // the model infeasible.
  if (markers.empty()) return;
  // For three matched relaxations the markers may sum to at most 2. At least one marker is then 0,
  // which holds its relaxation's variable at 0.
  elastic.model.add_le(sum(markers), LinearExpr::constant(static_cast<std::int64_t>(markers.size()) - 1));
}

}  // namespace

quorvel_common::Result<std::vector<RepairSet>, RosteringSetupError> explore_repair_alternatives(
    const WeeklyRosteringArgs& args, std::uint64_t count, const quorvel_application::optimizer::CancelFlag& cancel,
    double seconds, const SolveRuntime& runtime) {
  std::vector<RepairSet> sets;
  std::vector<IdentitySet> found;
  // The bound is inclusive: a count of 2 gives up to 3 attempts.
  for (std::uint64_t attempt = 0; attempt <= count; ++attempt) {
    if (cancel.is_cancelled()) break;
    // The model is built anew each attempt, and every earlier combination is forbidden again
    // below, so constraints never pile up on one model.
    auto built = build_elastic_model(args, false, {});
    if (!built) return quorvel_common::unexpected(built.error());
    ElasticModel& elastic = *built;
    std::vector<RelaxationIdentity> identities;
    identities.reserve(elastic.relaxations.size());
    for (const Relaxation& relaxation : elastic.relaxations) identities.push_back(relaxation.identity());
    for (const IdentitySet& earlier : found) forbid(elastic, identities, earlier);
    elastic.model.minimize(elastic.penalty);

    const std::shared_ptr<SolverSession> session = runtime.new_session();
    CpSolverResponse response;
    {
      // The registration ends with this block, so a later cancel cannot reach a finished attempt's
      // session.
      const auto registration = cancel.register_callback([session] { session->stop(); });
      response = session->solve(elastic.model.model(), solver_parameters(seconds), {});
    }
    if (response.status() != operations_research::sat::OPTIMAL &&
        response.status() != operations_research::sat::FEASIBLE) {
      break;
    }
    RepairSet repairs = collect_repairs(args, elastic.relaxations, response);
    if (repairs.empty()) break;
    IdentitySet active;
    for (std::size_t k = 0; k < elastic.relaxations.size(); ++k) {
      if (elastic.relaxations[k].is_active(response)) active.push_back(identities[k]);
    }
    // A combination seen before adds nothing new and ends the exploration.
    if (std::ranges::find(found, active) != found.end()) break;
    sets.push_back(std::move(repairs));
    found.push_back(std::move(active));
  }
  return sets;
}

}  // namespace quorvel_optimizer
