#pragma once

// The ways a teacher or a session is tied to placement variables, written
// once for the occupancy index, the teaching presence and the rules that
// read a session's presence.

#include "optimizer/model/variables.hpp"

namespace quorvel_optimizer {

// Each session's presence once a slot, with the room choice that carries
// it, in creation order.
template <typename Lessons, typename Visit>
void for_each_presence(const Lessons& lessons, Visit&& visit) {
  for (const auto& lesson : lessons) {
    if (lesson.carries_presence) visit(lesson);
  }
}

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

// Every placement variable, in the order of the records: class sessions,
// each elective block's slot variables then its subjects, on-call duties,
// activities. Presence literals and the model's other variables are not
// placement variables.
template <typename Visit>
void for_each_placement_variable(const Variables& variables, Visit&& visit) {
  for (const ClassSessionVariable& session : variables.class_sessions) visit(session.var);
  for (const ElectiveBlockVariables& block : variables.elective_blocks) {
    for (const SlotVariable& slot_var : block.slot_vars) visit(slot_var.var);
    for (const ElectiveSubjectVariable& subject : block.subject_vars) visit(subject.var);
  }
  for (const OnCallVariable& duty : variables.on_call_sessions) visit(duty.var);
  for (const ComplementaryVariable& activity : variables.complementary) {
    for_each_activity_teacher_slot(activity, [&](const Uuid&, const SlotVariable& slot_var) { visit(slot_var.var); });
  }
}

}  // namespace quorvel_optimizer
