/*
 * Decides whether a fixed-blocks pattern can be laid out with at most one block per day. It
 * collects the slots the pattern's class groups and teachers cannot use, and usable_runs finds
 * each day's longest uninterrupted stretch of the remaining class slots. Then, for each length up
 * to the longest block, it compares how many blocks need that length with how many days can supply
 * it. FixedBlocksDaySupply applies this to every non-spread requirement and elective block and
 * turns each shortfall into an issue.
 */
#include "application/validation/fixed_blocks_day_supply.hpp"

#include <algorithm>
#include <map>
#include <tuple>
#include <unordered_set>

namespace quorvel_application::validation {

using namespace rostering;

namespace {

using quorvel_domain::school::TeacherSlotAvoidanceLevel;

// Slots of one day ordered by start; slots that share a start are ordered by
// their other fields, so that the runs never depend on the input's order.
bool earlier(const RosteringSlot& a, const RosteringSlot& b) {
  auto key = [](const RosteringSlot& s) {
    // Comparing the whole tuple orders even slots with equal starts, so std::sort arranges them
    // the same way on every run.
    return std::tuple(s.start, s.end, s.on_call_teachers_required, s.kind, s.turn_id);
  };
  return key(a) < key(b);
}

// The longest run of usable class slots of each day that has one.
std::vector<std::int32_t> usable_runs(const WeeklyRosteringArgs& args,
                                      const std::unordered_set<RosteringSlot>& unusable) {
  // A std::map keeps the days in order, so the runs come out in day order. Break slots are never
  // collected, so they neither count toward a run nor cut one.
  std::map<DayOfWeek, std::vector<RosteringSlot>> class_slots;
  for (const RosteringSlot& slot : args.slots) {
    if (slot.is_class()) class_slots[slot.day_of_week].push_back(slot);
  }
  std::vector<std::int32_t> runs;
  for (auto& [day, slots] : class_slots) {
    std::sort(slots.begin(), slots.end(), earlier);
    std::int32_t longest = 0;
    std::int32_t current = 0;
    for (const RosteringSlot& slot : slots) {
      // An unusable slot resets the run. E.g. usable, usable, unusable, usable gives a longest run
      // of 2.
      current = unusable.contains(slot) ? 0 : current + 1;
      longest = std::max(longest, current);
    }
    if (longest > 0) runs.push_back(longest);
  }
  return runs;
}

}  // namespace

std::optional<DaySupplyShortfall> day_supply_shortfall(const WeeklyRosteringArgs& args,
                                                       const std::vector<std::uint8_t>& blocks,
                                                       const std::vector<std::optional<Uuid>>& teacher_ids,
                                                       const std::vector<Uuid>& class_group_ids) {
  // Returning here also keeps max_element below from being dereferenced on an empty range.
  if (blocks.empty()) return std::nullopt;
  std::unordered_set<Uuid> teachers;
  for (const auto& teacher : teacher_ids) {
    if (teacher) teachers.insert(*teacher);
  }
  const std::unordered_set<Uuid> groups(class_group_ids.begin(), class_group_ids.end());

  std::unordered_set<RosteringSlot> unusable;
  for (const RosteringTeacherSlotAvoidance& a : args.teacher_slot_avoidances) {
    // Only Blocked avoidances make a slot unusable; avoidances at other levels leave it in the
    // runs.
    if (a.level == TeacherSlotAvoidanceLevel::Blocked && teachers.contains(a.teacher_id)) unusable.insert(a.slot);
  }
  for (const RosteringClassGroupSlotBlock& b : args.class_group_slot_blocks) {
    if (groups.contains(b.class_group_id)) unusable.insert(b.slot);
  }
  const std::vector<std::int32_t> runs = usable_runs(args, unusable);

  const std::int32_t longest_block = *std::max_element(blocks.begin(), blocks.end());
  for (std::int32_t length = 1; length <= longest_block; ++length) {
    const auto needed =
        count32::of(std::count_if(blocks.begin(), blocks.end(), [&](std::uint8_t b) { return b >= length; }));
    const auto available =
        count32::of(std::count_if(runs.begin(), runs.end(), [&](std::int32_t r) { return r >= length; }));
    // The first short length is returned. E.g. blocks {3, 2, 2} and runs {4, 2, 1}: length 1 needs
    // 3 and has 3; length 2 needs 3 and has 2, so the result is needed 3, available 2, runLength
    // 2.
    if (available < needed) return DaySupplyShortfall{needed, available, length};
  }
  return std::nullopt;
}

std::vector<ValidationIssue> FixedBlocksDaySupply::evaluate(const ValidationContext& context) const {
  const WeeklyRosteringArgs& args = context.args;
  std::vector<ValidationIssue> issues;
  auto issue = [](const Uuid& entity, const DaySupplyShortfall& shortfall) {
    return ValidationIssue("VALIDATION_FIXED_BLOCKS_DAYS_UNREACHABLE", entity)
        .count("needed", shortfall.needed)
        .count("available", shortfall.available)
        .count("runLength", shortfall.run_length);
  };
  for (const RosteringClassGroup& group : args.class_groups) {
    for (const RosteringWeeklySubjectRequirement& r : group.weekly_subject_requirements) {
      if (r.block_pattern.is_spread()) continue;
      if (auto shortfall =
              day_supply_shortfall(args, r.block_pattern.blocks(), {r.teacher_id, r.co_teacher_id}, {group.id})) {
        issues.push_back(issue(group.id, *shortfall).reference("subjectId", r.subject_id));
      }
    }
  }
  for (const RosteringElectiveBlock& block : args.elective_blocks) {
    if (block.block_pattern.is_spread()) continue;
    std::vector<std::optional<Uuid>> teachers;
    for (const RosteringElectiveSubjectAssignment& a : block.subject_assignments) {
      // Every assignment's teacher and co-teacher are collected, so a Blocked avoidance by any one
      // of them removes that slot for the whole block.
      teachers.push_back(a.teacher_id);
      teachers.push_back(a.co_teacher_id);
    }
    const std::vector<Uuid> groups(block.participating_class_group_ids.begin(),
                                   block.participating_class_group_ids.end());
    if (auto shortfall = day_supply_shortfall(args, block.block_pattern.blocks(), teachers, groups)) {
      issues.push_back(issue(block.id, *shortfall));
    }
  }
  return issues;
}

}  // namespace quorvel_application::validation
