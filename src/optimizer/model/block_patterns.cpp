#include "optimizer/model/block_patterns.hpp"

#include <algorithm>
#include <array>
#include <map>

#include "optimizer/model/linear_rules.hpp"
#include "optimizer/model/variable_walks.hpp"
#include "optimizer/model/week_queries.hpp"

namespace quorvel_optimizer {

namespace {

using kelvane::builder::sum;
using quorvel_domain::school::BlockPattern;

constexpr std::size_t days_in_week = 7;

// Every requirement's variables in one pass over the class sessions, rather
// than one pass per requirement.
RequirementMap<std::vector<SlotVariable>> sessions_by_requirement(const Variables& variables) {
  RequirementMap<std::vector<SlotVariable>> sessions;
  for_each_presence(variables.class_sessions, [&](const ClassSessionVariable& session) {
    sessions[{session.class_group_id, session.subject_id}].push_back({session.slot, session.presence});
  });
  return sessions;
}

Occupancy occupancy_of(std::span<const SlotVariable> vars) {
  Occupancy occupancy;
  for (const SlotVariable& slot_var : vars) occupancy[slot_var.slot].push_back(slot_var.var);
  return occupancy;
}

// At most one of the item's variables on each class day.
void limit_to_one_session_per_day(CpModelBuilder& model, std::span<const DayNumber> days,
                                  std::span<const SlotVariable> vars) {
  std::array<std::vector<BoolVar>, days_in_week> by_day;
  for (const SlotVariable& slot_var : vars) by_day[day_number(slot_var.slot)].push_back(slot_var.var);
  for (DayNumber day : days) {
    if (by_day[day].size() >= 2) add_at_most_one(model, by_day[day]);
  }
}

// The days of the map in ascending order, so that variables are numbered
// the same way in every build.
std::vector<DayNumber> days_ascending(const DaySlots& days) {
  std::vector<DayNumber> ordered;
  ordered.reserve(days.size());
  for (const auto& entry : days) ordered.push_back(entry.first);
  std::sort(ordered.begin(), ordered.end());
  return ordered;
}

// As the model was first written: a literal per day, forced true by the
// day's sessions (the objective keeps it down).
DayTaken day_literals(CpModelBuilder& model, const DaySlots& days, const Occupancy& occupancy) {
  DayTaken taken;
  for (DayNumber day : days_ascending(days)) {
    const std::vector<RosteringSlot>& slots = days.at(day);
    const BoolVar p = model.new_bool_var();
    LinearExpr day_sessions;
    for (const RosteringSlot& slot : slots) day_sessions += occupancy_at(occupancy, slot);
    model.add_le(day_sessions, p * static_cast<std::int64_t>(slots.size()));
    taken[day] = p;
  }
  return taken;
}

void apply_fixed_blocks(CpModelBuilder& model, const DaySlots& days, std::span<const SlotVariable> vars,
                        const BlockPattern& pattern, std::int64_t soft_weight, LinearExpr& soft_objective,
                        RoomChoiceReading reading) {
  const Occupancy occupancy = occupancy_of(vars);
  DayTaken taken = apply_fixed_blocks_runs(model, days, occupancy, pattern.blocks());
  if (soft_weight == 0) return;
  if (reading == RoomChoiceReading::WrittenOut) taken = day_literals(model, days, occupancy);
  discourage_missing_gap_days(model, taken, pattern.blocks().size(), pattern.gaps(), soft_weight, soft_objective);
}

// A run variable: when y is true, positions k .. k+h-1 are all occupied and
// the neighbours that exist are free. A position that can never be occupied
// gets no run through it, and a free neighbour needs no rule.
BoolVar run_at(CpModelBuilder& model, std::span<const LinearExpr> x, std::size_t k, std::size_t h) {
  const BoolVar y = model.new_bool_var();
  for (std::size_t q = k; q < k + h; ++q) model.add_le(y, x[q]);
  const auto free_neighbour = [&](const LinearExpr& neighbour) {
    if (neighbour.size() > 0) add_at_most(model, plus(y, neighbour), 1);
  };
  if (k > 0) free_neighbour(x[k - 1]);
  if (k + h < x.size()) free_neighbour(x[k + h]);
  return y;
}

bool can_be_occupied(std::span<const LinearExpr> x, std::size_t k, std::size_t h) {
  return std::all_of(x.begin() + static_cast<std::ptrdiff_t>(k), x.begin() + static_cast<std::ptrdiff_t>(k + h),
                     [](const LinearExpr& slot) { return slot.size() > 0; });
}

std::vector<LinearExpr> day_occupancy(const std::vector<RosteringSlot>& slots, const Occupancy& occupancy) {
  std::vector<LinearExpr> x;
  x.reserve(slots.size());
  for (const RosteringSlot& slot : slots) x.push_back(occupancy_at(occupancy, slot));
  return x;
}

// Runs of length 1 only: one run a day is one session a day, and a length
// used on at most `count` days is at most `count` sessions.
DayTaken apply_single_session_runs(CpModelBuilder& model, const DaySlots& days, const Occupancy& occupancy,
                                   std::int64_t count) {
  DayTaken taken;
  LinearExpr week;
  std::int64_t days_with_sessions = 0;
  for (DayNumber day : days_ascending(days)) {
    std::vector<BoolVar> literals;
    for (const RosteringSlot& slot : days.at(day)) {
      const auto found = occupancy.find(slot);
      if (found != occupancy.end()) literals.insert(literals.end(), found->second.begin(), found->second.end());
    }
    if (literals.size() >= 2) add_at_most_one(model, literals);
    if (!literals.empty()) ++days_with_sessions;
    taken[day] = sum(literals);
    week += taken[day];
  }
  if (days_with_sessions > count) add_at_most(model, week, count);
  return taken;
}

}  // namespace

// Only runs of the pattern's lengths get variables, at most one a day, and
// each occupied position is covered by exactly the chosen run: a day's
// occupied positions are then exactly one run of a pattern length, so that
// run is maximal without a rule on its neighbours, and each run variable is
// true exactly when its stretch is the day's run. The same placements as a
// variable for every start and length with the other lengths forbidden, at a
// fraction of the model's size.
DayTaken apply_fixed_blocks_runs(CpModelBuilder& model, const DaySlots& days, const Occupancy& occupancy,
                                 std::span<const std::uint8_t> blocks) {
  std::map<std::size_t, std::int64_t> allowed;  // length -> days it may take
  for (std::uint8_t length : blocks) {
    if (length > 0) ++allowed[length];
  }
  if (allowed.size() == 1 && allowed.begin()->first == 1) {
    return apply_single_session_runs(model, days, occupancy, allowed.begin()->second);
  }
  DayTaken taken;
  std::map<std::size_t, std::vector<BoolVar>> runs_by_length;
  for (DayNumber day : days_ascending(days)) {
    const std::vector<LinearExpr> x = day_occupancy(days.at(day), occupancy);
    std::vector<LinearExpr> covering(x.size());
    std::vector<BoolVar> day_runs;
    for (std::size_t k = 0; k < x.size(); ++k) {
      for (const auto& [h, count] : allowed) {
        if (k + h > x.size() || !can_be_occupied(x, k, h)) continue;
        const BoolVar y = run_at(model, x, k, h);
        for (std::size_t q = k; q < k + h; ++q) covering[q] += y;
        runs_by_length[h].push_back(y);
        day_runs.push_back(y);
      }
    }
    for (std::size_t q = 0; q < x.size(); ++q) {
      if (x[q].size() > 0) model.add_le(x[q], covering[q]);
    }
    if (day_runs.size() >= 2) add_at_most_one(model, day_runs);
    taken[day] = sum(day_runs);
  }
  for (const auto& [length, count] : allowed) {
    const std::vector<BoolVar>& runs = runs_by_length[length];
    if (static_cast<std::int64_t>(runs.size()) > count) add_at_most(model, sum(runs), count);
  }
  return taken;
}

void discourage_missing_gap_days(CpModelBuilder& model, const DayTaken& taken, std::size_t block_count,
                                 std::span<const std::uint8_t> gaps, std::int64_t weight, LinearExpr& soft_objective) {
  std::size_t gap_days = 0;
  for (std::uint8_t gap : gaps) gap_days += gap;
  if (block_count == 0 || gap_days == 0) return;

  std::array<std::optional<LinearExpr>, days_in_week> present;
  for (const auto& [day, expression] : taken) {
    if (day < days_in_week) present[day] = expression;
  }
  const auto others = static_cast<std::int64_t>(block_count - 1);
  for (std::size_t h = 1; h <= gap_days; ++h) {
    const std::size_t window = block_count - 1 + h;
    if (window > days_in_week) break;
    const BoolVar fits = model.new_bool_var();
    for (std::size_t start = 0; start + window <= days_in_week; ++start) {
      LinearExpr days_used;
      for (std::size_t d = start; d < start + window; ++d) {
        if (present[d]) days_used += *present[d];
      }
      model.add_le(days_used, plus(LinearExpr::constant(others), fits));
    }
    soft_objective += fits * weight;
  }
}

void apply_block_pattern_constraints(CpModelBuilder& model, const WeeklyRosteringArgs& args, const Variables& variables,
                                     std::int64_t soft_weight, LinearExpr& soft_objective, RoomChoiceReading reading) {
  const std::vector<DayNumber> week_days = class_days(args.slots);
  if (week_days.empty()) return;
  const auto sessions = sessions_by_requirement(variables);
  const DaySlots days = ordered_class_slots_by_day(args);
  for (const auto& group : args.class_groups) {
    for (const auto& requirement : group.weekly_subject_requirements) {
      const auto found = sessions.find({group.id, requirement.subject_id});
      const std::span<const SlotVariable> vars =
          found == sessions.end() ? std::span<const SlotVariable>() : std::span<const SlotVariable>(found->second);
      if (requirement.block_pattern.is_spread()) {
        limit_to_one_session_per_day(model, week_days, vars);
      } else {
        apply_fixed_blocks(model, days, vars, requirement.block_pattern, soft_weight, soft_objective, reading);
      }
    }
  }
}

void apply_elective_session_per_day_constraint(CpModelBuilder& model, const WeeklyRosteringArgs& args,
                                               const Variables& variables, std::int64_t soft_weight,
                                               LinearExpr& soft_objective, RoomChoiceReading reading) {
  const std::vector<DayNumber> week_days = class_days(args.slots);
  const DaySlots days = ordered_class_slots_by_day(args);
  const std::size_t pairs = std::min(args.elective_blocks.size(), variables.elective_blocks.size());
  for (std::size_t i = 0; i < pairs; ++i) {
    const auto& block = args.elective_blocks[i];
    const std::vector<SlotVariable>& vars = variables.elective_blocks[i].slot_vars;
    if (block.block_pattern.is_spread()) {
      // With more weekly sessions than class days, one a day cannot hold.
      const bool fits_one_a_day =
          static_cast<std::int64_t>(block.weekly_slots_required) <= static_cast<std::int64_t>(week_days.size());
      if (!week_days.empty() && fits_one_a_day) limit_to_one_session_per_day(model, week_days, vars);
    } else {
      apply_fixed_blocks(model, days, vars, block.block_pattern, soft_weight, soft_objective, reading);
    }
  }
}

}  // namespace quorvel_optimizer
