#pragma once

#include <vector>

#include "application/roster/roster_edit_event.hpp"
#include "application/roster/roster_solution.hpp"
#include "application/validation/validation_issue.hpp"
#include "common/time.hpp"
#include "common/uuid.hpp"
#include "domain/school/school.hpp"

namespace quorvel_application::roster_edit {

using quorvel_application::roster::RosterEditEvent;
using quorvel_application::roster::RosterSessionKey;
using quorvel_application::roster::RosterSolution;
using quorvel_application::validation::ValidationIssue;
using quorvel_common::TimeOfDay;
using quorvel_common::Uuid;
using quorvel_domain::school::DayOfWeek;
using quorvel_domain::school::School;

// What an edit would break, as "ROSTER_EDIT_*" issues in a fixed order:
// rooms reserved for other subjects, too small or already taken; teachers
// already busy or who blocked the slot; on-call coverage above or below
// the slot's requirement; a teacher above their on-call target; an
// activity above its weekly hours. Computed on the roster before the edit;
// warnings never stop an edit.
std::vector<ValidationIssue> validate_roster_edit(const School& school, const RosterSolution& roster,
                                                  const RosterEditEvent& event);

// The room's reservation, then (class sessions only) its size, for the
// session a key names; nothing for a room the school does not hold.
std::vector<ValidationIssue> room_warnings(const School& school, const RosterSessionKey& key, const Uuid& room_id);

// Whether the teacher teaches, co-teaches, is on call or has a
// complementary activity at that day and start time.
bool teacher_busy_at(const RosterSolution& roster, const Uuid& teacher_id, DayOfWeek day, const TimeOfDay& start);

}  // namespace quorvel_application::roster_edit
