/*
 * Defines RosterProgress's JSON reading and writing from its declared field list.
 */
#include "application/optimizer/roster_progress.hpp"

#include "common/json/record.hpp"

namespace quorvel_application::optimizer {

QUORVEL_DEFINE_RECORD_JSON(RosterProgress)

}  // namespace quorvel_application::optimizer
