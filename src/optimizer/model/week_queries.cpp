/*
 * Derives read-only groupings from the week's slots and its variables. Two functions keep only
 * class slots, either as distinct days or as slots per day. Two others gather presence literals
 * (and teaching-load activity slots) into maps keyed by slot, or by slot and teacher, through the
 * walks in variable_walks. occupancy_at then turns one slot's entry in such a map into a sum.
 */
#include "optimizer/model/week_queries.hpp"

#include <algorithm>
#include <unordered_set>

#include "optimizer/model/variable_walks.hpp"

namespace quorvel_optimizer {

std::vector<DayNumber> class_days(std::span<const RosteringSlot> slots) {
  std::vector<DayNumber> days;
  for (const RosteringSlot& slot : slots) {
    if (slot.is_class()) days.push_back(day_number(slot));
  }
  // Sorting before unique removes every duplicate, not only adjacent ones: days [3, 1, 3] become
  // [1, 3].
  std::sort(days.begin(), days.end());
  days.erase(std::unique(days.begin(), days.end()), days.end());
  return days;
}

DayMap<std::vector<RosteringSlot>> ordered_class_slots_by_day(const WeeklyRosteringArgs& args) {
  DayMap<std::vector<RosteringSlot>> by_day;
  for (const RosteringSlot& slot : args.slots) {
    // Break slots are left out here, so a day that has only breaks never gets an entry.
    if (slot.is_class()) by_day[day_number(slot)].push_back(slot);
  }
  for (auto& [day, slots] : by_day) {
    std::stable_sort(slots.begin(), slots.end(),
                     [](const RosteringSlot& a, const RosteringSlot& b) { return a.start < b.start; });
  }
  return by_day;
}

SlotMap<std::vector<BoolVar>> subject_occupancy_by_slot(std::span<const ClassSessionVariable> class_sessions,
                                                        const Uuid& class_group_id, const Uuid& subject_id) {
  SlotMap<std::vector<BoolVar>> occupancy;
  // Pushes the session's presence literal rather than its room-choice variable, so the map is
  // keyed by slot but relies on the presence rules.
  for_each_presence(class_sessions, [&](const ClassSessionVariable& session) {
    if (session.class_group_id == class_group_id && session.subject_id == subject_id) {
      occupancy[session.slot].push_back(session.presence);
    }
  });
  return occupancy;
}

SlotResourceMap<std::vector<BoolVar>> teaching_presence_by_slot_teacher(const WeeklyRosteringArgs& args,
                                                                        const Variables& variables) {
  SlotResourceMap<std::vector<BoolVar>> presence;
  const auto add_lesson = [&](const auto& lesson) {
    // One lesson is filed under each teacher that for_each_lesson_teacher yields for it, all with
    // the same presence literal.
    for_each_lesson_teacher(lesson, [&](const Uuid& teacher) {
      presence[{lesson.slot, teacher}].push_back(lesson.presence);
    });
  };
  for_each_presence(variables.class_sessions, add_lesson);
  for (const ElectiveBlockVariables& block : variables.elective_blocks)
    for_each_presence(block.subject_vars, add_lesson);
  // Activity ids whose counts_as_teaching_load flag is set; activities that got no variables are
  // absent from variables.complementary and add nothing.
  std::unordered_set<Uuid> teaching_activities;
  for (const auto& activity : args.complementary_activities) {
    if (activity.counts_as_teaching_load) teaching_activities.insert(activity.id);
  }
  for (const ComplementaryVariable& activity : variables.complementary) {
    if (!teaching_activities.contains(activity.activity_id())) continue;
    for_each_activity_teacher_slot(activity, [&](const Uuid& teacher, const SlotVariable& slot_var) {
      // Each teacher's slot variable is added under that teacher, so a Together activity lists its
      // one slot variable under every teacher.
      presence[{slot_var.slot, teacher}].push_back(slot_var.var);
    });
  }
  return presence;
}

LinearExpr occupancy_at(const SlotMap<std::vector<BoolVar>>& occupancy, const RosteringSlot& slot) {
  const auto found = occupancy.find(slot);
  if (found == occupancy.end()) return {};
  return kelvane::builder::sum(found->second);
}

}  // namespace quorvel_optimizer
