#pragma once

#include <algorithm>
#include <cstdint>
#include <optional>
#include <ostream>
#include <random>
#include <string>
#include <vector>

#include <fmt/format.h>
#include <gtest/gtest.h>

#include "application/rostering/weekly_rostering_args.hpp"
#include "application/validation/feasibility_check.hpp"
#include "application/validation/validation_issue.hpp"

namespace quorvel_application::validation {

// Issues print as "CODE entity {params}" in failure messages.
inline void PrintTo(const ValidationIssue& issue, std::ostream* out) {
  *out << issue.code << " " << (issue.entity_id ? issue.entity_id->to_string() : "-") << " ";
  nlohmann::json params = nlohmann::json::object();
  for (const auto& [key, value] : issue.params) params[key] = value;
  *out << params.dump();
}

}  // namespace quorvel_application::validation

// Small builders of rostering input for the check tables. Identifiers are
// readable numbers; slots are periods of an hour from 08:00.
namespace validation_fixture {

using namespace quorvel_application::rostering;
using quorvel_application::validation::FeasibilityCheck;
using quorvel_application::validation::ValidationContext;
using quorvel_application::validation::ValidationIssue;
using quorvel_common::TimeOfDay;
using quorvel_common::Uuid;
using quorvel_domain::school::DayOfWeek;
using quorvel_domain::school::SlotKind;
using quorvel_domain::school::TeacherSlotAvoidanceLevel;
using Issues = std::vector<ValidationIssue>;

inline Uuid id(std::uint64_t n) { return *Uuid::parse(fmt::format("00000000-0000-0000-0000-{:012x}", n)); }

inline DayOfWeek day(int index) { return static_cast<DayOfWeek>(index); }

// Period p (0-based) of a day: 08:00 + p hours, 50 minutes long.
inline RosteringSlot period(DayOfWeek d, int p, SlotKind kind = SlotKind::Class) {
  RosteringSlot slot;
  slot.day_of_week = d;
  slot.start = TimeOfDay::hm(static_cast<std::uint8_t>(8 + p), 0);
  slot.end = TimeOfDay::hm(static_cast<std::uint8_t>(8 + p), 50);
  slot.kind = kind;
  return slot;
}

// A break slot right after period p.
inline RosteringSlot break_after(DayOfWeek d, int p) {
  RosteringSlot slot;
  slot.day_of_week = d;
  slot.start = TimeOfDay::hm(static_cast<std::uint8_t>(8 + p), 50);
  slot.end = TimeOfDay::hm(static_cast<std::uint8_t>(8 + p), 59);
  slot.kind = SlotKind::Break;
  return slot;
}

// `days` days of `periods` class periods each.
inline std::vector<RosteringSlot> week(int days, int periods) {
  std::vector<RosteringSlot> slots;
  for (int d = 0; d < days; ++d) {
    for (int p = 0; p < periods; ++p) slots.push_back(period(day(d), p));
  }
  return slots;
}

inline RosteringWeeklySubjectRequirement requirement(Uuid subject, std::int32_t weekly, std::optional<Uuid> teacher = {},
                                                     std::optional<Uuid> co_teacher = {},
                                                     BlockPattern pattern = BlockPattern::spread()) {
  return {subject, weekly, std::move(pattern), teacher, co_teacher};
}

inline RosteringClassGroup group(Uuid group_id, std::int32_t students,
                                 std::vector<RosteringWeeklySubjectRequirement> requirements = {}) {
  return {group_id, fmt::format("group {}", group_id.to_string().substr(24)), students, std::nullopt,
          std::move(requirements)};
}

inline RosteringTeacher teacher(Uuid teacher_id, std::map<Uuid, std::int32_t> on_call = {}) {
  return {teacher_id, fmt::format("teacher {}", teacher_id.to_string().substr(24)), std::nullopt, std::move(on_call)};
}

inline RosteringRoom room(Uuid room_id, std::int32_t capacity, std::vector<Uuid> subjects = {}) {
  return {room_id, "room", capacity, {subjects.begin(), subjects.end()}};
}

inline RosteringElectiveBlock elective(Uuid block_id, std::int32_t weekly,
                                       std::vector<RosteringElectiveSubjectAssignment> subjects,
                                       std::vector<Uuid> groups = {}, BlockPattern pattern = BlockPattern::spread()) {
  return {block_id, "block", std::move(subjects), {groups.begin(), groups.end()}, weekly, std::move(pattern)};
}

inline RosteringSlot with_turn(RosteringSlot slot, Uuid turn, std::int32_t on_call) {
  slot.turn_id = turn;
  slot.on_call_teachers_required = on_call;
  return slot;
}

inline RosteringTeacherSlotAvoidance avoid(Uuid teacher_id, RosteringSlot slot, TeacherSlotAvoidanceLevel level) {
  return {teacher_id, std::move(slot), level};
}

inline RosteringSimultaneousMember simultaneous(Uuid group_id, Uuid subject) {
  return member::Requirement{group_id, subject};
}
inline RosteringSimultaneousMember simultaneous_block(Uuid block_id) { return member::ElectiveBlock{block_id}; }
inline RosteringFollowsMember follows(Uuid group_id, Uuid subject) { return member::Requirement{group_id, subject}; }
inline RosteringFollowsMember follows_block(Uuid block_id) { return member::ElectiveBlock{block_id}; }

inline std::uint32_t count_class_slots(const WeeklyRosteringArgs& args) {
  return static_cast<std::uint32_t>(
      std::count_if(args.slots.begin(), args.slots.end(), [](const RosteringSlot& s) { return s.is_class(); }));
}

// Runs one check as validate_rostering would, and again over the slots in
// other orders, which must not change what it finds.
inline Issues run(const FeasibilityCheck& check, const WeeklyRosteringArgs& args) {
  const Issues issues = check.evaluate(ValidationContext{args, count_class_slots(args)});
  WeeklyRosteringArgs shuffled = args;
  std::mt19937 order(7);
  for (int round = 0; round < 3; ++round) {
    std::shuffle(shuffled.slots.begin(), shuffled.slots.end(), order);
    EXPECT_EQ(check.evaluate(ValidationContext{shuffled, count_class_slots(shuffled)}), issues)
        << "the result depends on the order of the slots";
  }
  return issues;
}

// One row of a check's table: what the case shows, its input, what it finds.
struct Case {
  std::string shows;
  WeeklyRosteringArgs args;
  Issues expected;
};

inline void expect_cases(const FeasibilityCheck& check, const std::vector<Case>& cases) {
  for (const Case& c : cases) {
    SCOPED_TRACE(c.shows);
    EXPECT_EQ(run(check, c.args), c.expected);
  }
}

}  // namespace validation_fixture
