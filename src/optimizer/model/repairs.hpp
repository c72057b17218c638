#pragma once

// What the relaxations still active in a solution say: the repairs that
// would let the school be satisfied in full, and the snapshot of how much of
// each family of requirements the solution keeps.

#include <cstdint>
#include <span>
#include <vector>

#include "application/optimizer/roster_activity.hpp"
#include "application/roster/roster_repair.hpp"
#include "optimizer/model/elastic_model.hpp"

namespace quorvel_optimizer {

using quorvel_application::optimizer::RosterActivity;
using quorvel_application::roster::RosterRepair;

// One repair per active relaxation, in relaxation order, except that the
// missing hours of an activity and the double bookings of a room are summed
// and appended last (activities, then rooms, each by id then name). Names
// are looked up in `args` ("?" when missing). `response` must carry a solution.
std::vector<RosterRepair> collect_repairs(const WeeklyRosteringArgs& args, std::span<const Relaxation> relaxations,
                                          const CpSolverResponse& response);

// The eighteen counters of a solution: for each family of relaxations how
// many are met (slack 0) or kept (indicator false) out of how many; a watch
// is kept when none of its literals is true. Sessions placed are the total
// less every dropped session, never below 0.
RosterActivity::ElasticSnapshot snapshot_of(std::span<const Relaxation> relaxations,
                                            std::span<const AvoidanceWatch> watches, std::uint32_t sessions_total,
                                            const CpSolverResponse& response, double elapsed_secs);

}  // namespace quorvel_optimizer
