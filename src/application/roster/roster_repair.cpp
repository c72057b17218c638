/*
 * Defines RosterRepair's JSON reading and writing from its variants' field lists.
 */
#include "application/roster/roster_repair.hpp"

#include "common/json/record.hpp"

namespace quorvel_application::roster {

QUORVEL_DEFINE_RECORD_JSON(RosterRepair)

}  // namespace quorvel_application::roster
