/*
 * Computes advisory warnings for one manual roster edit by visiting the edit event's variant with
 * Warn, a visitor that holds the school and the roster as they were before the edit. Each overload
 * checks only what its kind of edit can disturb. Because nothing is applied yet, counts add 1 for
 * the session being assigned, and unassigning subtracts 1. room_warnings and teacher_busy_at are
 * shared by several overloads and are also exported, and every session lookup goes through the
 * first-match finders of the sessions namespace.
 */
#include "application/roster_edit/roster_edit_warnings.hpp"

#include <algorithm>
#include <cstdint>

#include "application/roster_edit/roster_sessions.hpp"

namespace quorvel_application::roster_edit {

namespace {

namespace school = quorvel_domain::school;
using quorvel_application::rostering::RosteringSlot;
using Issues = std::vector<ValidationIssue>;

// An empty co-teacher optional never equals a Uuid, so a session without a co-teacher matches only
// on its main teacher.
bool teaches(const Uuid& teacher_id, const Uuid& teacher, const std::optional<Uuid>& co_teacher) {
  return teacher == teacher_id || co_teacher == teacher_id;
}

// A Blocked avoidance of the teacher whose slot has that day and start.
bool slot_blocked_by(const School& s, const Uuid& teacher_id, const RosteringSlot& slot) {
  return std::ranges::any_of(s.teacher_slot_avoidances(), [&](const school::TeacherSlotAvoidance& avoidance) {
    // Only avoidances of this teacher at the Blocked level count; every other level is ignored
    // here.
    if (avoidance.teacher_id != teacher_id || avoidance.level != school::TeacherSlotAvoidanceLevel::Blocked) {
      return false;
    }
    // The avoidance names a time slot by id, but the match is by day and start, so any slot
    // sharing them is blocked too; an avoidance whose slot id the schedule no longer holds never
    // blocks.
    const school::TimeSlot* avoided = s.schedule().find(avoidance.time_slot_id);
    return avoided != nullptr && avoided->day_of_week == slot.day_of_week && avoided->start_time == slot.start;
  });
}

// Counts the sessions that pass `keep` and list the teacher among their teacher_ids, narrowed to
// int32 to match the school's counts.
template <typename Sessions, typename Keep>
std::int32_t count_listing(const Sessions& list, const Uuid& teacher_id, Keep keep) {
  return static_cast<std::int32_t>(std::ranges::count_if(
      list, [&](const auto& session) { return keep(session) && sessions::lists(session.teacher_ids, teacher_id); }));
}

// The busy warning always comes before the blocked one, so the issue order is fixed for callers
// and tests.
void add_teacher_warnings(Issues& issues, const School& s, const RosterSolution& roster, const Uuid& teacher_id,
                          const RosteringSlot& slot) {
  // The check runs on the roster before the edit, so a teacher who already holds any session at
  // that day and start, including this very on-call or complementary slot, is reported busy.
  if (teacher_busy_at(roster, teacher_id, slot.day_of_week, slot.start)) {
    issues.emplace_back("ROSTER_EDIT_TEACHER_BUSY", teacher_id);
  }
  if (slot_blocked_by(s, teacher_id, slot)) issues.emplace_back("ROSTER_EDIT_TEACHER_SLOT_BLOCKED", teacher_id);
}

// Holds references only, so it must not outlive the visit in validate_roster_edit.
struct Warn {
  const School& school;
  const RosterSolution& roster;

  // Each session is checked against the room the other one holds now; occupancy is not checked
  // because the two rooms only trade places. If either key names no session in the roster, nothing
  // is reported.
  Issues operator()(const RosterEditEvent::RoomsSwapped& e) const {
    const auto room_a = session_room_of(e.a);
    const auto room_b = session_room_of(e.b);
    if (!room_a || !room_b) return {};
    Issues issues = room_warnings(school, e.a, *room_b);
    std::ranges::move(room_warnings(school, e.b, *room_a), std::back_inserter(issues));
    return issues;
  }

  // Reservation and size are always checked. Occupancy is skipped when the session already sits in
  // that room, since the session would otherwise find itself.
  Issues operator()(const RosterEditEvent::RoomChanged& e) const {
    Issues issues = room_warnings(school, e.session, e.room_id);
    // A key naming no session yields nullopt here, which differs from any room id, so the
    // occupancy scan still runs.
    if (session_room_of(e.session) == e.room_id) return issues;
    const DayOfWeek day = sessions::day_of(e.session);
    const TimeOfDay& start = sessions::start_of(e.session);
    // Only class sessions and elective subject sessions at the same day and start are scanned for
    // the room.
    const bool class_there = std::ranges::any_of(roster.assignments, [&](const auto& session) {
      return sessions::at(session.slot, day, start) && session.room_id == e.room_id;
    });
    const bool elective_there = std::ranges::any_of(roster.elective_sessions, [&](const auto& meeting) {
      return sessions::at(meeting.slot, day, start) &&
             std::ranges::any_of(meeting.subject_sessions, [&](const auto& s) { return s.room_id == e.room_id; });
    });
    if (class_there || elective_there) issues.emplace_back("ROSTER_EDIT_ROOM_OCCUPIED", e.room_id);
    return issues;
  }

  Issues operator()(const RosterEditEvent::OnCallAssigned& e) const {
    Issues issues;
    add_teacher_warnings(issues, school, roster, e.teacher_id, e.slot);
    const auto* on_call = sessions::on_call_session(roster, e.slot.day_of_week, e.slot.start);
    const std::int32_t covering = on_call == nullptr ? 0 : static_cast<std::int32_t>(on_call->teacher_ids.size());
    // Example: required 2 and the slot's on-call session already lists 2, so 2 + 1 = 3 > 2 warns.
    // With no on-call session, covering is 0, and this warns only when the requirement is below 1.
    if (covering + 1 > e.slot.on_call_teachers_required) {
      issues.push_back(ValidationIssue("ROSTER_EDIT_ON_CALL_COVERAGE_EXCEEDED", std::nullopt)
                           .count("required", e.slot.on_call_teachers_required)
                           .count("assigned", covering + 1));
    }
    const school::Teacher* teacher = school.find_teacher(e.teacher_id);
    // With a turn, the target is the teacher's count for that turn and only on-call duties of that
    // turn are counted. Without one, the target is total_on_call() and every on-call duty is
    // counted. An unknown teacher or a missing turn entry leaves the target at 0, so any
    // assignment warns.
    std::int32_t target = 0;
    std::int32_t duties = 0;
    if (e.slot.turn_id) {
      if (teacher != nullptr) {
        const auto count = teacher->on_call_by_turn.find(*e.slot.turn_id);
        if (count != teacher->on_call_by_turn.end()) target = count->second;
      }
      duties = count_listing(roster.on_call_sessions, e.teacher_id,
                             [&](const auto& session) { return session.slot.turn_id == e.slot.turn_id; });
    } else {
      if (teacher != nullptr) target = teacher->total_on_call();
      duties = count_listing(roster.on_call_sessions, e.teacher_id, [](const auto&) { return true; });
    }
    // Example: target 3 with 3 listed duties gives 4 > 3 and warns; 2 listed duties gives 3, which
    // does not.
    if (duties + 1 > target) {
      issues.push_back(ValidationIssue("ROSTER_EDIT_ON_CALL_OVER_TARGET", e.teacher_id)
                           .count("target", target)
                           .count("assigned", duties + 1));
    }
    return issues;
  }

  Issues operator()(const RosterEditEvent::OnCallUnassigned& e) const {
    const auto* on_call = sessions::on_call_session(roster, e.day_of_week, e.start);
    if (on_call == nullptr) return {};
    // One fewer than listed. Example: required 2 with 2 listed leaves 1 < 2, a below-coverage
    // warning. With no on-call session at that slot there is nothing to report.
    const std::int32_t remaining = static_cast<std::int32_t>(on_call->teacher_ids.size()) - 1;
    if (remaining >= on_call->slot.on_call_teachers_required) return {};
    return {ValidationIssue("ROSTER_EDIT_ON_CALL_COVERAGE_BELOW", std::nullopt)
                .count("required", on_call->slot.on_call_teachers_required)
                .count("assigned", remaining)};
  }

  Issues operator()(const RosterEditEvent::ComplementaryAssigned& e) const {
    Issues issues;
    add_teacher_warnings(issues, school, roster, e.teacher_id, e.slot);
    const school::ComplementaryActivity* activity = school.find_complementary_activity(e.activity_id);
    // An unknown activity still returns the teacher warnings already gathered, but skips the hours
    // check.
    if (activity == nullptr) return issues;
    // The teacher's existing sessions of this activity plus the new one, compared with
    // weekly_hours. Example: weekly_hours 2 with 2 listed sessions gives 3 > 2 and warns.
    const std::int32_t assigned =
        1 + count_listing(roster.complementary_sessions, e.teacher_id,
                          [&](const auto& session) { return session.activity_id == e.activity_id; });
    if (assigned > activity->weekly_hours) {
      issues.push_back(ValidationIssue("ROSTER_EDIT_COMPLEMENTARY_OVER_HOURS", e.activity_id)
                           .reference("teacherId", e.teacher_id)
                           .count("weeklyHours", activity->weekly_hours)
                           .count("assigned", assigned));
    }
    return issues;
  }

  // Removing a complementary session raises no warning.
  Issues operator()(const RosterEditEvent::ComplementaryUnassigned&) const { return {}; }

 private:
  // Copies the room id out of the roster so it can be compared as an optional; nullopt when the
  // key names no session.
  std::optional<Uuid> session_room_of(const RosterSessionKey& key) const {
    const Uuid* room = sessions::room_of(roster, key);
    return room == nullptr ? std::nullopt : std::optional<Uuid>(*room);
  }
};

}  // namespace

std::vector<ValidationIssue> validate_roster_edit(const School& school, const RosterSolution& roster,
                                                  const RosterEditEvent& event) {
  // std::visit requires an overload for every event alternative, so a new kind of edit fails to
  // compile until Warn handles it.
  return std::visit(Warn{school, roster}, event.variant);
}

std::vector<ValidationIssue> room_warnings(const School& s, const RosterSessionKey& key, const Uuid& room_id) {
  const school::Room* room = s.find_room(room_id);
  // A room the school does not hold yields no warnings at all, not even a reservation one.
  if (room == nullptr) return {};
  Issues issues;
  const Uuid& subject_id = sessions::subject_of(key);
  // An empty subject set means the room takes any subject; otherwise a subject outside the set is
  // reserved against.
  if (!room->subject_ids.empty() && !room->subject_ids.contains(subject_id)) {
    issues.push_back(ValidationIssue("ROSTER_EDIT_ROOM_RESERVED", room_id).reference("subjectId", subject_id));
  }
  const auto* lesson = key.get_if<RosterSessionKey::Assignment>();
  // Only class sessions have a group size; elective subject sessions get the reservation check
  // alone.
  if (lesson == nullptr) return issues;
  const school::ClassGroup* group = s.find_class_group(lesson->class_group_id);
  // An unknown class group skips the size check. Example: 32 students in a room of capacity 30
  // warns.
  if (group != nullptr && group->number_of_students > room->capacity) {
    issues.push_back(ValidationIssue("ROSTER_EDIT_ROOM_TOO_SMALL", room_id)
                         .reference("classGroupId", group->id)
                         .count("students", group->number_of_students)
                         .count("capacity", room->capacity));
  }
  return issues;
}

// Scans class sessions, elective subject sessions, on-call sessions and complementary sessions in
// that order, stopping at the first hit; slots match on day and exact start only.
bool teacher_busy_at(const RosterSolution& roster, const Uuid& teacher_id, DayOfWeek day, const TimeOfDay& start) {
  const auto here = [&](const RosteringSlot& slot) { return sessions::at(slot, day, start); };
  return std::ranges::any_of(
             roster.assignments,
             [&](const auto& s) { return here(s.slot) && teaches(teacher_id, s.teacher_id, s.co_teacher_id); }) ||
         std::ranges::any_of(roster.elective_sessions,
                             [&](const auto& meeting) {
                               return here(meeting.slot) &&
                                      std::ranges::any_of(meeting.subject_sessions, [&](const auto& s) {
                                        return teaches(teacher_id, s.teacher_id, s.co_teacher_id);
                                      });
                             }) ||
         std::ranges::any_of(
             roster.on_call_sessions,
             [&](const auto& s) { return here(s.slot) && sessions::lists(s.teacher_ids, teacher_id); }) ||
         std::ranges::any_of(roster.complementary_sessions,
                             [&](const auto& s) { return here(s.slot) && sessions::lists(s.teacher_ids, teacher_id); });
}

}  // namespace quorvel_application::roster_edit
