#pragma once

// The two ways a teacher is tied to placement variables, written once for
// the occupancy index and for the teaching presence.

#include "optimizer/model/variables.hpp"

namespace quorvel_optimizer {

// The lesson's teacher, then its co-teacher when set and different: a
// teacher who is their own co-teacher counts once.
template <typename Lesson, typename Visit>
void for_each_lesson_teacher(const Lesson& lesson, Visit&& visit) {
  visit(lesson.teacher_id);
  if (lesson.co_teacher_id && *lesson.co_teacher_id != lesson.teacher_id) visit(*lesson.co_teacher_id);
}

// (teacher, slot variable) for every teacher an activity's variable puts in
// its slot: each teacher's own variables, or every shared variable under
// every listed teacher.
template <typename Visit>
void for_each_activity_teacher_slot(const ComplementaryVariable& activity, Visit&& visit) {
  if (const auto* together = std::get_if<ComplementaryVariable::Together>(&activity.variant)) {
    for (const Uuid& teacher : together->teacher_ids) {
      for (const SlotVariable& slot_var : together->slot_vars) visit(teacher, slot_var);
    }
    return;
  }
  for (const auto& [teacher, vars] : std::get<ComplementaryVariable::Independent>(activity.variant).per_teacher) {
    for (const SlotVariable& slot_var : vars) visit(teacher, slot_var);
  }
}

}  // namespace quorvel_optimizer
