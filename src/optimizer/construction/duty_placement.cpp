#include "optimizer/construction/duty_placement.hpp"

#include <algorithm>
#include <limits>
#include <unordered_map>
#include <unordered_set>

#include "optimizer/model/variable_walks.hpp"

namespace quorvel_optimizer::construction {

namespace {

using quorvel_domain::school::TeacherSlotAvoidanceLevel;

class TeacherTime {
 public:
  TeacherTime(const WeeklyRosteringArgs& args, const Variables& variables, const std::vector<bool>& chosen)
      : index_(variables.slot_index.by_teacher) {
    for (const auto& avoidance : args.teacher_slot_avoidances) {
      if (avoidance.level == TeacherSlotAvoidanceLevel::Blocked) blocked_.insert({avoidance.slot, avoidance.teacher_id});
    }
    const auto& cap = args.objectives.max_weekly_in_school_slots;
    if (cap.enabled) cap_ = std::max<std::int64_t>(cap.maximum, 1);
    for (const auto& [key, literals] : index_) {
      if (std::ranges::any_of(literals, [&](BoolVar v) { return is_true(chosen, v); })) take(key);
    }
  }

  static bool is_true(const std::vector<bool>& chosen, BoolVar v) {
    return v.index >= 0 && static_cast<std::size_t>(v.index) < chosen.size() && chosen[static_cast<std::size_t>(v.index)];
  }

  // Free, not Blocked, and below the weekly maximum.
  bool can_take(const RosteringSlot& slot, const Uuid& teacher) const {
    const SlotResource key{slot, teacher};
    if (busy_.contains(key) || blocked_.contains(key)) return false;
    const auto occupied = occupied_.find(teacher);
    return (occupied == occupied_.end() ? 0 : occupied->second) < cap_;
  }
  void take(const SlotResource& key) {
    if (busy_.insert(key).second) ++occupied_[key.id];
  }
  std::int64_t occupied(const Uuid& teacher) const {
    const auto found = occupied_.find(teacher);
    return found == occupied_.end() ? 0 : found->second;
  }

 private:
  const SlotResourceMap<std::vector<BoolVar>>& index_;
  std::unordered_set<SlotResource, SlotResourceHash> busy_;
  std::unordered_set<SlotResource, SlotResourceHash> blocked_;
  std::unordered_map<Uuid, std::int64_t> occupied_;
  std::int64_t cap_ = std::numeric_limits<std::int64_t>::max();
};

void choose(std::vector<bool>& chosen, BoolVar v) {
  if (v.index >= 0 && static_cast<std::size_t>(v.index) < chosen.size()) chosen[static_cast<std::size_t>(v.index)] = true;
}

// Up to `hours` of the slot variables in which every teacher can take part,
// spread over the days before doubling up on one.
void place_hours(std::span<const SlotVariable> slot_vars, std::span<const Uuid> teachers, std::uint32_t hours,
                 TeacherTime& time, std::vector<bool>& chosen) {
  std::unordered_map<DayNumber, int> per_day;
  std::uint32_t given = 0;
  for (int round = 0; given < hours && round < 2; ++round) {
    for (const SlotVariable& slot_var : slot_vars) {
      if (given == hours) break;
      if (TeacherTime::is_true(chosen, slot_var.var)) continue;
      if (round == 0 && per_day[day_number(slot_var.slot)] > 0) continue;
      if (!std::ranges::all_of(teachers, [&](const Uuid& t) { return time.can_take(slot_var.slot, t); })) continue;
      choose(chosen, slot_var.var);
      for (const Uuid& t : teachers) time.take({slot_var.slot, t});
      ++per_day[day_number(slot_var.slot)];
      ++given;
    }
  }
}

void place_activities(const Variables& variables, TeacherTime& time, std::vector<bool>& chosen) {
  for (const ComplementaryVariable& activity : variables.complementary) {
    if (const auto* together = std::get_if<ComplementaryVariable::Together>(&activity.variant)) {
      place_hours(together->slot_vars, together->teacher_ids, together->weekly_hours, time, chosen);
      continue;
    }
    const auto& independent = std::get<ComplementaryVariable::Independent>(activity.variant);
    for (const auto& teacher : independent.per_teacher) {
      place_hours(teacher.slot_vars, std::span<const Uuid>(&teacher.teacher_id, 1), independent.weekly_hours, time,
                  chosen);
    }
  }
}

struct TurnKey {
  Uuid teacher;
  Uuid turn;
  bool operator==(const TurnKey&) const = default;
};
struct TurnKeyHash {
  std::size_t operator()(const TurnKey& key) const noexcept {
    return std::hash<Uuid>{}(key.teacher) * 1'000'003 ^ std::hash<Uuid>{}(key.turn);
  }
};

void place_on_call(const WeeklyRosteringArgs& args, const Variables& variables, TeacherTime& time,
                   std::vector<bool>& chosen) {
  std::unordered_map<TurnKey, std::int64_t, TurnKeyHash> owed;
  for (const auto& teacher : args.teachers) {
    for (const auto& [turn, count] : teacher.on_call_by_turn) owed[{teacher.id, turn}] = count;
  }
  SlotMap<std::vector<const OnCallVariable*>> duties_at;
  for (const OnCallVariable& duty : variables.on_call_sessions) duties_at[duty.slot].push_back(&duty);
  // Each distinct slot once, scarcest first, then in input order.
  std::vector<std::pair<std::size_t, const RosteringSlot*>> order;
  SlotMap<bool> seen;
  for (const RosteringSlot& slot : args.slots) {
    if (slot.on_call_teachers_required < 1 || !seen.try_emplace(slot, true).second) continue;
    const auto found = duties_at.find(slot);
    order.emplace_back(found == duties_at.end() ? 0 : found->second.size(), &slot);
  }
  std::stable_sort(order.begin(), order.end(),
                   [](const auto& a, const auto& b) { return a.first < b.first; });
  for (const auto& [candidates, slot] : order) {
    const auto found = duties_at.find(*slot);
    if (found == duties_at.end() || !slot->turn_id) continue;
    std::vector<const OnCallVariable*> free;
    for (const OnCallVariable* duty : found->second) {
      if (TeacherTime::is_true(chosen, duty->var)) continue;
      if (owed[{duty->teacher_id, *slot->turn_id}] > 0 && time.can_take(duty->slot, duty->teacher_id)) {
        free.push_back(duty);
      }
    }
    // Those who owe most in the turn, then the least occupied, first.
    std::stable_sort(free.begin(), free.end(), [&](const OnCallVariable* a, const OnCallVariable* b) {
      const std::int64_t owes_a = owed[{a->teacher_id, *slot->turn_id}];
      const std::int64_t owes_b = owed[{b->teacher_id, *slot->turn_id}];
      if (owes_a != owes_b) return owes_a > owes_b;
      return time.occupied(a->teacher_id) < time.occupied(b->teacher_id);
    });
    std::int64_t needed = slot->on_call_teachers_required;
    for (const OnCallVariable* duty : free) {
      if (needed == 0) break;
      choose(chosen, duty->var);
      time.take({duty->slot, duty->teacher_id});
      --owed[{duty->teacher_id, *slot->turn_id}];
      --needed;
    }
  }
}

}  // namespace

void place_duties(const WeeklyRosteringArgs& args, const Variables& variables, std::vector<bool>& chosen) {
  TeacherTime time(args, variables, chosen);
  place_activities(variables, time, chosen);
  place_on_call(args, variables, time, chosen);
}

}  // namespace quorvel_optimizer::construction
