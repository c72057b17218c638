/*
 * Estimates, from the input alone, the best and worst value the week's soft objectives can reach.
 * Weekly teaching loads per teacher feed the load-balance and compact-teacher terms. Class-group
 * session counts feed the compact-group term. Each soft or strong slot avoidance adds its weight
 * to the worst case only, since an ideal week avoids them all.
 */
#include "optimizer/model/objective_reference.hpp"

#include <algorithm>
#include <cstdint>
#include <unordered_map>

#include "optimizer/model/soft_objectives.hpp"
#include "optimizer/model/week_queries.hpp"

namespace quorvel_optimizer {

namespace {

// Negative requirement counts add nothing to a group's session total.
std::int64_t at_least_zero(std::int32_t count) { return std::max<std::int32_t>(count, 0); }

// Every teacher's weekly teaching: lessons as teacher and as co-teacher
// (both when they are one person), elective subjects, and activities that
// count as teaching.
std::unordered_map<Uuid, std::int64_t> weekly_loads(const WeeklyRosteringArgs& args) {
  std::unordered_map<Uuid, std::int64_t> loads;
  const auto add = [&](const std::optional<Uuid>& teacher, std::int64_t count) {
    if (teacher) loads[*teacher] += count;
  };
  for (const auto& group : args.class_groups) {
    for (const auto& requirement : group.weekly_subject_requirements) {
      add(requirement.teacher_id, requirement.weekly_slots_required);
      add(requirement.co_teacher_id, requirement.weekly_slots_required);
    }
  }
  for (const auto& block : args.elective_blocks) {
    for (const auto& assignment : block.subject_assignments) {
      // Each teacher of an elective subject is charged the block's weekly sessions, once for every
      // subject assignment naming them.
      add(assignment.teacher_id, block.weekly_slots_required);
      add(assignment.co_teacher_id, block.weekly_slots_required);
    }
  }
  for (const auto& activity : args.complementary_activities) {
    if (!activity.counts_as_teaching_load) continue;
    for (const Uuid& teacher : activity.teacher_ids) loads[teacher] += activity.weekly_hours;
  }
  return loads;
}

}  // namespace

ObjectiveReference objective_reference(const WeeklyRosteringArgs& args) {
  using quorvel_domain::school::TeacherSlotAvoidanceLevel;
  const auto& objectives = args.objectives;
  const auto days = ordered_class_slots_by_day(args);
  const auto day_count = static_cast<std::int64_t>(days.size());
  std::int64_t longest_day = 0;
  for (const auto& [day, slots] : days) longest_day = std::max(longest_day, static_cast<std::int64_t>(slots.size()));

  std::int64_t ideal = 0;
  std::int64_t worst = 0;
  // Balance is only scored with at least two days and a day holding a slot; with one day there is
  // nothing to spread.
  const bool balanced = objectives.balance_teacher_load.enabled && longest_day >= 1 && day_count >= 2;
  const bool compact_teachers = objectives.compact_teacher_days.enabled;
  for (const auto& [teacher, load] : weekly_loads(args)) {
    if (load < 1) continue;
    if (balanced) {
      // The ideal case spreads the load evenly and rounds up to a whole day's share. For example,
      // a load of 7 over 5 days gives (7 + 4) / 5 = 2.
      ideal += (load + day_count - 1) / day_count * daily_load_weight;
      // The worst case piles as much as one day holds onto a single day. For example, a longest
      // day of 6 and a load of 7 gives 6.
      worst += std::min(longest_day, load) * daily_load_weight;
    }
    // The worst case for compact teacher days charges the compact weight once per taught session.
    if (compact_teachers) worst += load * compact_days_weight;
  }

  if (objectives.compact_group_days.enabled) {
    for (const auto& group : args.class_groups) {
      std::int64_t sessions = 0;
      for (const auto& requirement : group.weekly_subject_requirements) {
        sessions += at_least_zero(requirement.weekly_slots_required);
      }
      for (const auto& block : args.elective_blocks) {
        // A group's elective sessions count only for the blocks it takes part in.
        if (block.participating_class_group_ids.contains(group.id))
          sessions += at_least_zero(block.weekly_slots_required);
      }
      worst += sessions * compact_days_weight;
    }
  }

  for (const auto& avoidance : args.teacher_slot_avoidances) {
    if (avoidance.level == TeacherSlotAvoidanceLevel::Soft) worst += soft_avoidance_weight;
    if (avoidance.level == TeacherSlotAvoidanceLevel::Strong) worst += strong_avoidance_weight;
  }
  return ObjectiveReference{static_cast<double>(ideal), static_cast<double>(worst)};
}

}  // namespace quorvel_optimizer
