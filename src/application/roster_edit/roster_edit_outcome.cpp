/*
 * Emits the JSON writers that the header declares for RosterEditOutcome.
 */
#include "application/roster_edit/roster_edit_outcome.hpp"

#include "common/json/record.hpp"

namespace quorvel_application::roster_edit {

QUORVEL_DEFINE_RECORD_WRITERS(RosterEditOutcome)

}  // namespace quorvel_application::roster_edit
