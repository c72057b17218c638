/*
 * Counts a teacher's weekly lessons, treating a teacher and a co-teacher alike: each requirement
 * taught adds its weekly slots, and each elective block adds its weekly slots times the number of
 * its subjects the teacher teaches.
 */
#include "application/validation/teaching_load.hpp"

#include <algorithm>

#include "application/validation/feasibility_check.hpp"

namespace quorvel_application::validation {

using namespace rostering;

std::int32_t subjects_taught_in(const RosteringElectiveBlock& block, const Uuid& teacher) {
  return count32::of(std::count_if(
      block.subject_assignments.begin(), block.subject_assignments.end(),
      [&](const RosteringElectiveSubjectAssignment& a) { return teaches(a.teacher_id, a.co_teacher_id, teacher); }));
}

std::int32_t lessons_taught(const WeeklyRosteringArgs& args, const Uuid& teacher) {
  std::int32_t lessons = 0;
  for (const RosteringClassGroup& group : args.class_groups) {
    for (const RosteringWeeklySubjectRequirement& r : group.weekly_subject_requirements) {
      if (teaches(r.teacher_id, r.co_teacher_id, teacher)) lessons = count32::add(lessons, r.weekly_slots_required);
    }
  }
  for (const RosteringElectiveBlock& block : args.elective_blocks) {
    // Example: a block of 2 weekly slots in which the teacher teaches 3 subjects adds 6; a block
    // in which the teacher teaches none adds 0.
    lessons = count32::add(lessons, count32::mul(block.weekly_slots_required, subjects_taught_in(block, teacher)));
  }
  return lessons;
}

}  // namespace quorvel_application::validation
