/*
 * Implements five capacity checks that compare weekly demand against the context's class slots C,
 * and for rooms against C times the rooms able to serve a lesson. Each check walks the rostering
 * args, totals demand with count32 arithmetic, and emits a ValidationIssue carrying the compared
 * counts when demand is larger. Group and teacher capacity subtract slots lost to blocks or hard
 * avoidances and clamp at zero. The room checks separate subjects with reserved rooms from those
 * using the general-purpose pool, and dedicated_subjects supplies that split to both checks that
 * need it.
 */
#include "application/validation/capacity_checks.hpp"

#include "application/validation/teaching_load.hpp"

#include <algorithm>
#include <set>
#include <utility>

namespace quorvel_application::validation {

using namespace rostering;

namespace {

using quorvel_domain::school::TeacherSlotAvoidanceLevel;

std::int32_t class_slots(const ValidationContext& context) { return count32::of(context.class_slot_count); }

// Every subject some room is reserved for, in identifier order.
std::set<Uuid> dedicated_subjects(const WeeklyRosteringArgs& args) {
  std::set<Uuid> subjects;
  for (const RosteringRoom& room : args.rooms) subjects.insert(room.subject_ids.begin(), room.subject_ids.end());
  return subjects;
}

}  // namespace

std::vector<ValidationIssue> GroupCapacity::evaluate(const ValidationContext& context) const {
  const WeeklyRosteringArgs& args = context.args;
  std::vector<ValidationIssue> issues;
  for (const RosteringClassGroup& group : args.class_groups) {
    std::int32_t required = 0;
    for (const RosteringWeeklySubjectRequirement& r : group.weekly_subject_requirements) {
      required = count32::add(required, r.weekly_slots_required);
    }
    for (const RosteringElectiveBlock& block : args.elective_blocks) {
      // Elective blocks count toward every group that takes part, adding the block's weekly slots
      // once per block.
      if (block.participating_class_group_ids.contains(group.id)) {
        required = count32::add(required, block.weekly_slots_required);
      }
    }
    // Only blocks on class slots reduce capacity; a block on a break slot is ignored because
    // breaks are not in C.
    const auto blocked = count32::of(std::count_if(
        args.class_group_slot_blocks.begin(), args.class_group_slot_blocks.end(),
        [&](const RosteringClassGroupSlotBlock& b) { return b.class_group_id == group.id && b.slot.is_class(); }));
    // Clamped at zero so that blocks outnumbering C give 0, not a negative count. E.g. C = 30 with
    // 3 blocked leaves 27, and 28 required lessons raise an issue.
    const std::int32_t available = std::max(count32::sub(class_slots(context), blocked), 0);
    if (required > available) {
      issues.push_back(ValidationIssue("VALIDATION_GROUP_OVERSUBSCRIBED", group.id)
                           .count("required", required)
                           .count("available", available));
    }
  }
  return issues;
}

std::vector<ValidationIssue> TeacherCapacity::evaluate(const ValidationContext& context) const {
  const WeeklyRosteringArgs& args = context.args;
  std::vector<ValidationIssue> issues;
  for (const RosteringTeacher& teacher : args.teachers) {
    const std::int32_t required = lessons_taught(args, teacher.id);
    const auto avoided = count32::of(std::count_if(
        args.teacher_slot_avoidances.begin(), args.teacher_slot_avoidances.end(),
        [&](const RosteringTeacherSlotAvoidance& a) {
          // Soft avoidances leave the slot usable and are not counted; any other level removes one
          // class slot from the teacher's capacity.
          return a.teacher_id == teacher.id && a.level != TeacherSlotAvoidanceLevel::Soft && a.slot.is_class();
        }));
    const std::int32_t capacity = std::max(count32::sub(class_slots(context), avoided), 0);
    if (required > capacity) {
      issues.push_back(ValidationIssue("VALIDATION_TEACHER_OVERSUBSCRIBED", teacher.id)
                           .count("required", required)
                           .count("capacity", capacity));
    }
  }
  return issues;
}

std::vector<ValidationIssue> DedicatedRoomCapacity::evaluate(const ValidationContext& context) const {
  const WeeklyRosteringArgs& args = context.args;
  std::vector<ValidationIssue> issues;
  for (const Uuid& subject : dedicated_subjects(args)) {
    std::int32_t required = 0;
    for (const RosteringClassGroup& group : args.class_groups) {
      for (const RosteringWeeklySubjectRequirement& r : group.weekly_subject_requirements) {
        if (r.subject_id == subject) required = count32::add(required, r.weekly_slots_required);
      }
    }
    for (const RosteringElectiveBlock& block : args.elective_blocks) {
      const auto sessions = count32::of(
          std::count_if(block.subject_assignments.begin(), block.subject_assignments.end(),
                        [&](const RosteringElectiveSubjectAssignment& a) { return a.subject_id == subject; }));
      // Each matching assignment in a block counts as a separate session. E.g. a block of 2 weekly
      // slots with two assignments of this subject adds 4.
      required = count32::add(required, count32::mul(block.weekly_slots_required, sessions));
    }
    const auto rooms = count32::of(std::count_if(args.rooms.begin(), args.rooms.end(), [&](const RosteringRoom& room) {
      return room.subject_ids.contains(subject);
    }));
    // Each reserved room can host one lesson per class slot, so 2 rooms with C = 30 offer 60.
    const std::int32_t available = count32::mul(class_slots(context), rooms);
    if (required > available) {
      issues.push_back(ValidationIssue("VALIDATION_ROOMS_INSUFFICIENT", subject)
                           .count("required", required)
                           .count("available", available));
    }
  }
  return issues;
}

std::vector<ValidationIssue> DedicatedRoomSeating::evaluate(const ValidationContext& context) const {
  const WeeklyRosteringArgs& args = context.args;
  std::vector<ValidationIssue> issues;
  for (const RosteringClassGroup& group : args.class_groups) {
    for (const RosteringWeeklySubjectRequirement& r : group.weekly_subject_requirements) {
      std::optional<std::int32_t> largest;
      for (const RosteringRoom& room : args.rooms) {
        // value_or seeds the maximum with the first matching room's own capacity, so the result is
        // the largest seat count among the rooms reserved for the subject.
        if (room.subject_ids.contains(r.subject_id)) largest = std::max(largest.value_or(room.capacity), room.capacity);
      }
      // If no room is reserved for the subject, largest stays empty and this check raises nothing;
      // general-purpose rooms play no part here.
      if (largest && *largest < group.number_of_students) {
        issues.push_back(ValidationIssue("VALIDATION_DEDICATED_ROOM_TOO_SMALL", group.id)
                             .reference("subjectId", r.subject_id)
                             .count("students", group.number_of_students)
                             .count("capacity", *largest));
      }
    }
  }
  return issues;
}

std::vector<ValidationIssue> GenericRoomPressure::evaluate(const ValidationContext& context) const {
  const WeeklyRosteringArgs& args = context.args;
  const std::set<Uuid> dedicated = dedicated_subjects(args);
  // (students, weekly slots) of every lesson that needs a general-purpose room.
  std::vector<std::pair<std::int32_t, std::int32_t>> entries;
  for (const RosteringClassGroup& group : args.class_groups) {
    for (const RosteringWeeklySubjectRequirement& r : group.weekly_subject_requirements) {
      if (!dedicated.contains(r.subject_id)) {
        // Negative weekly counts are taken as zero so they cannot offset other groups' demand.
        entries.emplace_back(group.number_of_students, std::max(r.weekly_slots_required, 0));
      }
    }
  }
  if (entries.empty()) return {};
  // Sorting by student count, ascending, makes each threshold's demand the suffix from its first
  // entry to the end.
  std::sort(entries.begin(), entries.end());

  // A group of f students fits only rooms of at least f seats, so the groups
  // of at least f students compete for those rooms alone.
  struct Pressure {
    std::int32_t students;
    std::int32_t demand;
    std::int32_t available;
    std::int32_t excess;
  };
  std::optional<Pressure> worst;
  // upper_bound skips every entry with the same student count, so each distinct size is visited
  // once, smallest first.
  for (auto threshold = entries.begin(); threshold != entries.end();
       threshold = std::upper_bound(threshold, entries.end(), threshold->first,
                                    [](std::int32_t f, const auto&entry) { return f < entry.first; })) {
    const std::int32_t f = threshold->first;
    std::int32_t demand = 0;
    for (auto it = threshold; it != entries.end(); ++it) demand = count32::add(demand, it->second);
    const auto rooms = count32::of(std::count_if(args.rooms.begin(), args.rooms.end(), [&](const RosteringRoom& room) {
      // Only rooms reserved for no subject form the general pool, and only those with at least f
      // seats count.
      return room.subject_ids.empty() && room.capacity >= f;
    }));
    const std::int32_t available = count32::mul(class_slots(context), rooms);
    const std::int32_t excess = count32::sub(demand, available);
    // A strictly greater excess replaces the worst, so on a tie the smaller threshold, visited
    // first, is kept. E.g. entries (20,3), (30,4), (30,2), C = 5, and pool rooms of 25 and 35
    // seats: f = 20 gives 9 against 10; f = 30 gives 6 against 5, an excess of 1, which is
    // reported.
    if (excess >= 1 && (!worst || excess > worst->excess)) worst = Pressure{f, demand, available, excess};
  }
  if (!worst) return {};
  return {ValidationIssue("VALIDATION_ROOM_POOL_OVERSUBSCRIBED", std::nullopt)
              .count("students", worst->students)
              .count("required", worst->demand)
              .count("available", worst->available)};
}

}  // namespace quorvel_application::validation
