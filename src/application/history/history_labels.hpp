#pragma once

#include <optional>
#include <string>
#include <vector>

#include "application/history/history_entry.hpp"
#include "common/time.hpp"
#include "common/uuid.hpp"
#include "domain/school/school.hpp"

// The pieces history descriptions are made of: labels of entities as the
// school before an event holds them, values, and the description shapes
// several kinds of event share.
namespace quorvel_application::history {

using quorvel_common::TimeOfDay;
using quorvel_domain::SubjectColor;
using quorvel_domain::school::BlockPattern;
using quorvel_domain::school::DayOfWeek;
using quorvel_domain::school::RosterPin;
using quorvel_domain::school::School;
using quorvel_domain::school::TeacherSlotAvoidanceLevel;

// Shown for "none".
inline constexpr std::string_view kNone = "\u2014";

// "#" and the first six hexadecimal digits: the label of an entity the
// school does not hold (never did, or no longer does).
std::string short_id(const Uuid& id);

// Display labels: the name (a teacher's full name; a slot's day, start and
// end), or the short identifier when the school has no such entity.
std::string subject_label(const School& school, const Uuid& id);
std::string teacher_label(const School& school, const Uuid& id);
std::string department_label(const School& school, const Uuid& id);
std::string turn_label(const School& school, const Uuid& id);
std::string class_group_label(const School& school, const Uuid& id);
std::string room_label(const School& school, const Uuid& id);
std::string elective_label(const School& school, const Uuid& id);
std::string simultaneous_label(const School& school, const Uuid& id);
std::string follows_label(const School& school, const Uuid& id);
std::string complementary_label(const School& school, const Uuid& id);
std::string time_slot_label(const School& school, const Uuid& id);
// "Monday 08:00–08:55".
std::string time_slot_text(DayOfWeek day, TimeOfDay start, TimeOfDay end);

EntityRef subject_ref(const School& school, const Uuid& id);
EntityRef teacher_ref(const School& school, const Uuid& id);
EntityRef department_ref(const School& school, const Uuid& id);
EntityRef turn_ref(const School& school, const Uuid& id);
EntityRef class_group_ref(const School& school, const Uuid& id);
EntityRef room_ref(const School& school, const Uuid& id);
EntityRef time_slot_ref(const School& school, const Uuid& id);
EntityRef elective_block_ref(const School& school, const Uuid& id);
EntityRef simultaneous_group_ref(const School& school, const Uuid& id);
EntityRef follows_group_ref(const School& school, const Uuid& id);
EntityRef complementary_ref(const School& school, const Uuid& id);
// Labelled with the school's current name.
EntityRef school_ref(const School& school);

HistoryValue text(std::string value);
HistoryValue level_value(TeacherSlotAvoidanceLevel level);
HistoryValue cleared_level();
// Another entity a change points at: its label and type key.
HistoryValue label_value(const EntityRef& entity);
// The turn's label, or "—" for none.
HistoryValue turn_value(const School& school, const std::optional<Uuid>& turn_id);
// Fixed blocks show exactly one gap fewer than blocks: stored gaps in
// order, missing ones as 0, surplus ones dropped.
HistoryValue pattern_value(const BlockPattern& pattern);

// A colour or a pattern set on an entity; the value before only when one
// is known.
Described color_change(EntityRef entity, const std::optional<SubjectColor>& before, const SubjectColor& after);
Described pattern_change(EntityRef entity, const BlockPattern* before, const BlockPattern& after);
// An avoidance or a block of one slot.
Described slot_level(EntityRef entity, EntityRef slot, HistoryValue level);
// Pins: the first pin decides the entity (its class group and subject, or
// its block); every pin's slot is related; the count is the pins'.
Described describe_pins(const School& school, const std::vector<RosterPin>& pins, HistoryChangeKind kind);

const quorvel_domain::school::WeeklySubjectRequirement* requirement_of(const School& school, const Uuid& class_group_id,
                                                                       const Uuid& subject_id);
const quorvel_domain::school::ElectiveBlock* elective_of(const School& school, const Uuid& block_id);
const quorvel_domain::school::ElectiveSubjectAssignment* elective_assignment_of(const School& school,
                                                                                const Uuid& block_id,
                                                                                const Uuid& subject_id);

}  // namespace quorvel_application::history
