#pragma once

#include "application/roster/roster_edit_event.hpp"
#include "application/roster/roster_solution.hpp"
#include "application/roster_edit/roster_edit_error.hpp"
#include "common/result.hpp"

namespace quorvel_application::roster_edit {

// Applies one edit event to a roster: a fresh edit, or a stored one when a
// version is rebuilt from its genesis. Checks only what it needs and never
// consults the school; either applies completely or fails before its first
// change.
quorvel_common::Result<void, RosterEditError> apply_roster_edit(roster::RosterSolution& roster,
                                                                const roster::RosterEditEvent& event);

}  // namespace quorvel_application::roster_edit
