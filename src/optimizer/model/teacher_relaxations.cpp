/*
 * Adds the teacher-side elastic requirements: blocked slots, a minimum amount of teaching per day,
 * and a weekly cap on occupied slots. Each requirement ties a slack literal or integer to the
 * teacher's literals and registers it with add_relaxation, giving it its own weight and upper
 * bound. Blocks and caps read the slot index, so the variables must be built first. The daily
 * minimums read the teaching presence map instead, skip blocked slots, and use the sorted day
 * order so that variables are created in a fixed order.
 */
#include <algorithm>
#include <unordered_set>

#include "optimizer/model/linear_rules.hpp"
#include "optimizer/model/model_steps.hpp"
#include "optimizer/model/week_queries.hpp"

namespace quorvel_optimizer {

using kelvane::builder::sum;
using quorvel_domain::school::TeacherSlotAvoidanceLevel;

void relax_teacher_blocks(ElasticModel& elastic, const WeeklyRosteringArgs& args, const ElasticWeights& weights) {
  const auto& by_teacher = elastic.variables.slot_index.by_teacher;
  if (by_teacher.empty()) return;
  for (const auto& avoidance : args.teacher_slot_avoidances) {
    if (avoidance.level != TeacherSlotAvoidanceLevel::Blocked) continue;
    // A blocked pair where the teacher has no literal asks nothing and gets no relaxation.
    const auto found = by_teacher.find({avoidance.slot, avoidance.teacher_id});
    if (found == by_teacher.end()) continue;
    const BoolVar lifted = elastic.model.new_bool_var();
    // literal <= lifted for each literal, so any use of the slot forces lifted to 1. That costs
    // one unit however many literals are true.
    for (BoolVar literal : found->second) elastic.model.add_le(literal, lifted);
    add_relaxation(elastic, Relaxation::TeacherBlock{avoidance.teacher_id, avoidance.slot, lifted},
                   weights.teacher_block, 1);
  }
}

void relax_daily_minimums(ElasticModel& elastic, const WeeklyRosteringArgs& args, const ElasticWeights& weights) {
  const auto& setting = args.objectives.min_daily_teaching_slots;
  if (!setting.enabled) return;
  // The minimum is raised to at least 1, so an enabled setting of 0 still asks for one slot.
  const std::int64_t minimum = std::max<std::int64_t>(setting.minimum, 1);
  const auto presence = teaching_presence_by_slot_teacher(args, elastic.variables);
  std::unordered_set<SlotResource, SlotResourceHash> blocked;
  for (const auto& avoidance : args.teacher_slot_avoidances) {
    // Collects the Blocked pairs so the daily count can leave them out. Teachers are not pushed
    // into blocked slots to reach their minimum.
    if (avoidance.level == TeacherSlotAvoidanceLevel::Blocked) blocked.insert({avoidance.slot, avoidance.teacher_id});
  }
  const auto days = ordered_class_slots_by_day(args);
  std::vector<DayNumber> day_order;
  for (const auto& entry : days) day_order.push_back(entry.first);
  std::sort(day_order.begin(), day_order.end());

  for (const auto& teacher : args.teachers) {
    for (DayNumber day : day_order) {
      LinearExpr taught;
      std::int64_t teachable = 0;
      for (const RosteringSlot& slot : days.at(day)) {
        const SlotResource key{slot, teacher.id};
        if (blocked.contains(key)) continue;
        const auto found = presence.find(key);
        // A slot without presence literals for this teacher is not teachable and adds nothing.
        if (found == presence.end() || found->second.empty()) continue;
        taught += sum(found->second);
        ++teachable;
      }
      // A day with fewer teachable slots than the minimum asks nothing.
      if (teachable < minimum) continue;
      // taught + short_by >= minimum; for example, minimum 2, teachable 4 and taught 1 force
      // short_by >= 1.
      const IntVar short_by = elastic.model.new_int_var(0, minimum);
      taught += short_by;
      add_at_least(elastic.model, taught, minimum);
      add_relaxation(elastic, Relaxation::DailyMinimum{teacher.id, day, short_by}, weights.daily_minimum, minimum);
    }
  }
}

// Every occupied slot counts, breaks with on-call duty included.
void relax_weekly_caps(ElasticModel& elastic, const WeeklyRosteringArgs& args, const ElasticWeights& weights) {
  const auto& setting = args.objectives.max_weekly_in_school_slots;
  if (!setting.enabled) return;
  // The cap is raised to at least 1.
  const std::int64_t cap = std::max<std::int64_t>(setting.maximum, 1);
  const auto& by_teacher = elastic.variables.slot_index.by_teacher;
  // The slack bound is the number of week slots, counting all slots and not only class slots.
  const auto week_slots = static_cast<std::int64_t>(args.slots.size());
  for (const auto& teacher : args.teachers) {
    LinearExpr occupied;
    bool occupies_any = false;
    for (const RosteringSlot& slot : args.slots) {
      const auto found = by_teacher.find({slot, teacher.id});
      if (found == by_teacher.end() || found->second.empty()) continue;
      occupied += sum(found->second);
      occupies_any = true;
    }
    // Teachers with no literal anywhere in the week get no cap variable.
    if (!occupies_any) continue;
    const IntVar beyond = elastic.model.new_int_var(0, week_slots);
    occupied += -LinearExpr(beyond);
    // occupied - beyond <= cap; for example, cap 20 with 23 occupied slots forces beyond >= 3.
    add_at_most(elastic.model, occupied, cap);
    add_relaxation(elastic, Relaxation::WeeklyCap{teacher.id, beyond}, weights.weekly_cap, week_slots);
  }
}

}  // namespace quorvel_optimizer
