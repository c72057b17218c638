/*
 * Defines the JSON read and write functions for slot references, session references and edit
 * commands.
 */
#include "application/roster_edit/roster_edit_command.hpp"

#include "common/json/record.hpp"

namespace quorvel_application::roster_edit {

QUORVEL_DEFINE_RECORD_JSON(SlotRef)
QUORVEL_DEFINE_RECORD_JSON(RosterSessionRef)
QUORVEL_DEFINE_RECORD_JSON(RosterEditCommand)

}  // namespace quorvel_application::roster_edit
