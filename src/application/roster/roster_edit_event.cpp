/*
 * Defines the JSON reading and writing of session keys and edit events.
 */
#include "application/roster/roster_edit_event.hpp"

#include "common/json/record.hpp"

namespace quorvel_application::roster {

QUORVEL_DEFINE_RECORD_JSON(RosterSessionKey)
QUORVEL_DEFINE_RECORD_JSON(RosterEditEvent)

}  // namespace quorvel_application::roster
