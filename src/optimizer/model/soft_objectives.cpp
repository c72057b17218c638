/*
 * Adds the soft preference terms to the shared `preferences` expression: penalties for intraday
 * gaps of teachers and class groups, a peak daily load per teacher, and a cost per literal in the
 * slots a teacher avoids. Every term reads occupancy from the slot index built with the variables,
 * where each list is keyed by (slot, teacher or class group), and reads each day's slots from
 * ordered_class_slots_by_day. These functions only add variables, constraints and terms. None of
 * them rescales a term added earlier.
 */
#include "optimizer/model/soft_objectives.hpp"

#include <algorithm>

#include "optimizer/model/linear_rules.hpp"
#include "optimizer/model/week_queries.hpp"

namespace quorvel_optimizer {

namespace {

using kelvane::builder::sum;
using quorvel_domain::school::TeacherSlotAvoidanceLevel;

using BusyLists = SlotResourceMap<std::vector<BoolVar>>;

// Returns null both for an absent pair and for an empty list, so callers treat the two cases
// alike, as a slot the entity can never be busy in.
const std::vector<BoolVar>* busy_list(const BusyLists& busy, const RosteringSlot& slot, const Uuid& entity) {
  const auto found = busy.find({slot, entity});
  if (found == busy.end() || found->second.empty()) return nullptr;
  return &found->second;
}

// The window runs from the entity's first to its last possible slot of the
// day; slots inside it that the entity can never use stay in with
// occupancy 0 and are charged like any other free slot.
template <typename Entities>
void compact_days(CpModelBuilder& model, const DayMap<std::vector<RosteringSlot>>& days, const Entities& entities,
                  const BusyLists& busy, std::int64_t weight, LinearExpr& preferences) {
  // The days come from an unordered map. Sorting them fixes the order in which variables and
  // constraints are created.
  std::vector<DayNumber> day_order;
  for (const auto& entry : days) day_order.push_back(entry.first);
  std::sort(day_order.begin(), day_order.end());
  for (const auto& entity : entities) {
    for (DayNumber day : day_order) {
      const std::vector<RosteringSlot>& slots = days.at(day);
      std::vector<LinearExpr> occupancy(slots.size());
      std::optional<std::size_t> first;
      std::size_t last = 0;
      for (std::size_t k = 0; k < slots.size(); ++k) {
        // occupancy[k] stays an empty expression, with value 0, for slots the entity has no
        // literal in.
        if (const auto* literals = busy_list(busy, slots[k], entity.id)) {
          occupancy[k] = sum(*literals);
          if (!first) first = k;
          last = k;
        }
      }
      // A gap needs an interior slot, so the window must span at least three slots; for example,
      // busy lists at k = 1 and k = 3 give the window 1..3.
      if (!first || last - *first < 2) continue;
      compact_intraday_gaps(model, std::span<const LinearExpr>(occupancy).subspan(*first, last - *first + 1), weight,
                            preferences);
    }
  }
}

}  // namespace

// started and continuing are only bounded from below, so the minimised gap terms pull them to the
// least values the occupancies allow. A gap is forced only where some slot before or at k and some
// slot at or after k are busy and slot k itself is free.
void compact_intraday_gaps(CpModelBuilder& model, std::span<const LinearExpr> occupancies, std::int64_t weight,
                           LinearExpr& preferences) {
  const std::size_t n = occupancies.size();
  std::vector<BoolVar> started(n);
  std::vector<BoolVar> continuing(n);
  for (std::size_t k = 0; k < n; ++k) {
    started[k] = model.new_bool_var();
    model.add_ge(started[k], occupancies[k]);
    // Chaining started[k] >= started[k - 1] makes started stay 1 from the first busy slot onward.
    if (k > 0) model.add_ge(started[k], started[k - 1]);
  }
  // Runs backward so continuing[k + 1] exists before continuing[k] is bounded by it.
  for (std::size_t k = n; k-- > 0;) {
    continuing[k] = model.new_bool_var();
    model.add_ge(continuing[k], occupancies[k]);
    if (k + 1 < n) model.add_ge(continuing[k], continuing[k + 1]);
  }
  // The first and last positions get no gap literal, because no busy slot can lie on both sides of
  // them inside the window.
  for (std::size_t k = 1; k + 1 < n; ++k) {
    const BoolVar gap = model.new_bool_var();
    LinearExpr free_between = started[k];
    free_between += continuing[k];
    free_between += -occupancies[k];
    free_between += LinearExpr::constant(-1);
    // Example: busy, free, busy gives 1 + 1 - 0 - 1 = 1, so the gap is forced. A free slot before
    // the first busy one gives 0 + 1 - 0 - 1 = 0, and an occupied slot gives 1 + 1 - 1 - 1 = 0.
    model.add_ge(gap, free_between);
    preferences += gap * weight;
  }
}

void compact_teacher_days(CpModelBuilder& model, const WeeklyRosteringArgs& args, const Variables& variables,
                          std::int64_t weight, LinearExpr& preferences) {
  compact_days(model, ordered_class_slots_by_day(args), args.teachers, variables.slot_index.by_teacher, weight,
               preferences);
}

void compact_group_days(CpModelBuilder& model, const WeeklyRosteringArgs& args, const Variables& variables,
                        std::int64_t weight, LinearExpr& preferences) {
  compact_days(model, ordered_class_slots_by_day(args), args.class_groups, variables.slot_index.by_class_group, weight,
               preferences);
}

void balance_teacher_daily_load(CpModelBuilder& model, const WeeklyRosteringArgs& args, const Variables& variables,
                                std::int64_t weight, LinearExpr& preferences) {
  const auto days = ordered_class_slots_by_day(args);
  // With fewer than two teaching days there is nothing to balance.
  if (days.size() < 2) return;
  std::size_t max_slots = 0;
  for (const auto& [day, slots] : days) max_slots = std::max(max_slots, slots.size());
  // max_slots, the longest day, is the upper bound of the peak variable.
  if (max_slots == 0) return;
  const BusyLists& busy = variables.slot_index.by_teacher;
  for (const auto& teacher : args.teachers) {
    std::vector<std::vector<BoolVar>> loads;
    for (const auto& [day, slots] : days) {
      std::vector<BoolVar> day_literals;
      for (const RosteringSlot& slot : slots) {
        if (const auto* literals = busy_list(busy, slot, teacher.id)) {
          day_literals.insert(day_literals.end(), literals->begin(), literals->end());
        }
      }
      // Days where the teacher can never be busy are left out, so they never act as a low day.
      if (!day_literals.empty()) loads.push_back(std::move(day_literals));
    }
    // Teachers who can be busy on only one day get no peak variable.
    if (loads.size() < 2) continue;
    const IntVar peak = model.new_int_var(0, static_cast<std::int64_t>(max_slots));
    // peak - load <= 0 for each day, so the peak is at least every day's load. For example, loads
    // 3, 5 and 2 force peak >= 5, costing 5 x weight.
    for (const auto& day_literals : loads) add_at_most(model, plus(sum(day_literals), -LinearExpr(peak)), 0);
    preferences += LinearExpr(peak) * weight;
  }
}

void discourage_teacher_avoided_slots(const WeeklyRosteringArgs& args, const Variables& variables,
                                      LinearExpr& preferences) {
  const BusyLists& busy = variables.slot_index.by_teacher;
  if (args.teacher_slot_avoidances.empty() || busy.empty()) return;
  for (const auto& avoidance : args.teacher_slot_avoidances) {
    // Blocked slots are handled as relaxable requirements in relax_teacher_blocks, not as
    // preference costs.
    if (avoidance.level == TeacherSlotAvoidanceLevel::Blocked) continue;
    const std::int64_t weight =
        avoidance.level == TeacherSlotAvoidanceLevel::Soft ? soft_avoidance_weight : strong_avoidance_weight;
    if (const auto* literals = busy_list(busy, avoidance.slot, avoidance.teacher_id)) {
      // The cost applies per true literal; for example, two literals true in a Strong slot cost 2
      // x 2000.
      preferences += sum(*literals) * weight;
    }
  }
}

}  // namespace quorvel_optimizer
