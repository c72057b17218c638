#pragma once

#include <optional>

#include "application/roster/roster_edit_event.hpp"
#include "application/roster/roster_solution.hpp"
#include "application/roster_edit/roster_edit_command.hpp"
#include "application/roster_edit/roster_edit_error.hpp"
#include "application/rostering/rostering_slot.hpp"
#include "common/result.hpp"
#include "domain/school/school.hpp"

namespace quorvel_application::roster_edit {

using quorvel_application::roster::RosterEditEvent;
using quorvel_application::roster::RosterSessionKey;
using quorvel_application::roster::RosterSolution;
using quorvel_application::rostering::RosteringSlot;
using quorvel_domain::school::School;

template <typename T>
using EditResult = quorvel_common::Result<T, RosterEditError>;

// Turns what the user asked for into the event that is stored, checking it
// against the current school and the roster; reads only. The teacher of an
// on-call or complementary edit is not looked up in the school.
EditResult<RosterEditEvent> resolve_roster_edit(const School& school, const RosterSolution& roster,
                                                const RosterEditCommand& command);

// The key of a referenced session: its kind, identifiers, day and start
// time (the end text is not read).
EditResult<RosterSessionKey> resolve_session_ref(const RosterSessionRef& ref);

// The bell slot with exactly that day, start and end, whatever its kind.
EditResult<RosteringSlot> bell_slot(const School& school, const SlotRef& slot);

// The room of the session a key names; none when the roster has no such
// session.
std::optional<Uuid> session_room(const RosterSolution& roster, const RosterSessionKey& key);

}  // namespace quorvel_application::roster_edit
