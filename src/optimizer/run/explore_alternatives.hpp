#pragma once

// Other sets of repairs than the cheapest. The elastic model is solved again
// and again, each time forbidding the exact combination of relaxations that
// every earlier solution used (identities, not variable numbers, tie a
// relaxation of one model to the same one in the next). The exploration
// stops at the first attempt that yields nothing new: no solution, no
// repair, or a combination already found.

#include <cstdint>
#include <vector>

#include "application/optimizer/cancel_flag.hpp"
#include "application/optimizer/rostering_setup_error.hpp"
#include "application/roster/roster_repair.hpp"
#include "application/rostering/weekly_rostering_args.hpp"
#include "common/result.hpp"
#include "optimizer/run/solve_runtime.hpp"

namespace quorvel_optimizer {

using RepairSet = std::vector<quorvel_application::roster::RosterRepair>;

// At most count + 1 attempts of `seconds` each; the first set is the
// cheapest solution's. A school that needs no repair gives no set. A
// cancelled flag stops the running attempt and the remaining ones.
quorvel_common::Result<std::vector<RepairSet>, quorvel_application::optimizer::RosteringSetupError>
explore_repair_alternatives(const quorvel_application::rostering::WeeklyRosteringArgs& args, std::uint64_t count,
                            const quorvel_application::optimizer::CancelFlag& cancel, double seconds,
                            const SolveRuntime& runtime = SolveRuntime::cp_sat());

}  // namespace quorvel_optimizer
