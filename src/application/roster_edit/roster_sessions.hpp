#pragma once

#include <algorithm>
#include <optional>
#include <type_traits>
#include <variant>
#include <vector>

#include "application/roster/roster_edit_event.hpp"
#include "application/roster/roster_solution.hpp"
#include "common/time.hpp"
#include "common/uuid.hpp"
#include "domain/school/value_types.hpp"

// Finding the sessions of a roster that an edit names. Every search takes
// the first match in list order; slots match by day and exact start time
// (the end time plays no part). Each finder works on a const roster or on
// one being changed, and returns a pointer of the same constness.
namespace quorvel_application::roster_edit::sessions {

using quorvel_application::roster::RosterSessionKey;
using quorvel_application::roster::RosterSolution;
using quorvel_application::rostering::RosteringSlot;
using quorvel_common::TimeOfDay;
using quorvel_common::Uuid;
using quorvel_domain::school::DayOfWeek;

inline bool at(const RosteringSlot& slot, DayOfWeek day, const TimeOfDay& start) {
  return slot.day_of_week == day && slot.start == start;
}

inline bool lists(const std::vector<Uuid>& teacher_ids, const Uuid& teacher_id) {
  return std::ranges::find(teacher_ids, teacher_id) != teacher_ids.end();
}

// The class session of a class group's subject in a slot.
template <typename Roster>
auto* class_session(Roster& roster, const RosterSessionKey::Assignment& key) {
  auto found = std::ranges::find_if(roster.assignments, [&](const auto& session) {
    return session.class_group_id == key.class_group_id && session.subject_id == key.subject_id &&
           at(session.slot, key.day_of_week, key.start);
  });
  return found == roster.assignments.end() ? nullptr : &*found;
}

// The session of one subject inside the first elective session of the
// block in the slot.
template <typename Roster>
auto* elective_subject_session(Roster& roster, const RosterSessionKey::ElectiveSubject& key) {
  using Subject = std::remove_reference_t<decltype(roster.elective_sessions.front().subject_sessions.front())>;
  auto meeting = std::ranges::find_if(roster.elective_sessions, [&](const auto& session) {
    return session.block_id == key.block_id && at(session.slot, key.day_of_week, key.start);
  });
  if (meeting == roster.elective_sessions.end()) return static_cast<Subject*>(nullptr);
  auto subject = std::ranges::find_if(meeting->subject_sessions,
                                      [&](const auto& session) { return session.subject_id == key.subject_id; });
  return subject == meeting->subject_sessions.end() ? static_cast<Subject*>(nullptr) : &*subject;
}

// The room of the session a key names: the room field itself, to read or
// to change; null when the roster has no such session.
template <typename Roster>
auto* room_of(Roster& roster, const RosterSessionKey& key) {
  using Room = std::conditional_t<std::is_const_v<Roster>, const Uuid, Uuid>;
  if (const auto* assignment = key.get_if<RosterSessionKey::Assignment>()) {
    auto* session = class_session(roster, *assignment);
    return session == nullptr ? static_cast<Room*>(nullptr) : &session->room_id;
  }
  auto* session = elective_subject_session(roster, *key.get_if<RosterSessionKey::ElectiveSubject>());
  return session == nullptr ? static_cast<Room*>(nullptr) : &session->room_id;
}

// The on-call session of a slot.
template <typename Roster>
auto* on_call_session(Roster& roster, DayOfWeek day, const TimeOfDay& start) {
  auto found =
      std::ranges::find_if(roster.on_call_sessions, [&](const auto& session) { return at(session.slot, day, start); });
  return found == roster.on_call_sessions.end() ? nullptr : &*found;
}

// The complementary session of an activity in a slot that lists the teacher.
template <typename Roster>
auto* complementary_session_of(Roster& roster, const Uuid& activity_id, DayOfWeek day, const TimeOfDay& start,
                               const Uuid& teacher_id) {
  auto found = std::ranges::find_if(roster.complementary_sessions, [&](const auto& session) {
    return session.activity_id == activity_id && at(session.slot, day, start) && lists(session.teacher_ids, teacher_id);
  });
  return found == roster.complementary_sessions.end() ? nullptr : &*found;
}

// The day and start time of the slot a key names.
inline DayOfWeek day_of(const RosterSessionKey& key) {
  return std::visit([](const auto& k) { return k.day_of_week; }, key.variant);
}
inline const TimeOfDay& start_of(const RosterSessionKey& key) {
  return std::visit([](const auto& k) -> const TimeOfDay& { return k.start; }, key.variant);
}
inline const Uuid& subject_of(const RosterSessionKey& key) {
  return std::visit([](const auto& k) -> const Uuid& { return k.subject_id; }, key.variant);
}

}  // namespace quorvel_application::roster_edit::sessions
