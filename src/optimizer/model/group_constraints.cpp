/*
 * Adds the hard simultaneous and follows group rules. Both first gather the occupancy of each
 * designated member, meaning its variables by slot, into one MemberOccupancies, and then build
 * constraints from occupancy_at. Simultaneous groups set neighbouring members equal slot by slot.
 * Follows groups walk each day's class slots and tie one member to the slot before it.
 * member_weekly_sessions reads the weekly counts from the args and decides which member of a
 * follows pair is tied.
 */
#include "optimizer/model/group_constraints.hpp"

#include <algorithm>
#include <optional>

#include "optimizer/model/block_patterns.hpp"
#include "optimizer/model/linear_rules.hpp"
#include "optimizer/model/variable_walks.hpp"
#include "optimizer/model/week_queries.hpp"

namespace quorvel_optimizer {

namespace {

namespace member = quorvel_application::rostering::member;
using MemberVariant = DesignatedMember;

// Every member's variables by slot, gathered in one pass over the class
// sessions rather than one pass per member. An elective block member has
// none when the block has no variables in this model.
class MemberOccupancies {
 public:
  // Requirements are gathered in a single for_each_presence pass over the class sessions, using
  // presence literals; that pass is skipped when no member is a requirement.
  template <typename Members>
  MemberOccupancies(const Variables& variables, const Members& members) {
    for (const MemberVariant& designated : members) {
      if (const auto* requirement = std::get_if<member::Requirement>(&designated)) {
        // operator[] creates an empty entry even when no session matches, so of() can use at() and
        // never returns null for a requirement.
        requirements_[{requirement->class_group_id, requirement->subject_id}];
        continue;
      }
      const Uuid& block_id = std::get<member::ElectiveBlock>(designated).block_id;
      for (const ElectiveBlockVariables& block : variables.elective_blocks) {
        // The contains check stops a block named in several groups from having its slot variables
        // collected twice.
        if (block.block_id != block_id || blocks_.contains(block_id)) continue;
        Occupancy& occupancy = blocks_[block_id];
        for (const SlotVariable& slot_var : block.slot_vars) occupancy[slot_var.slot].push_back(slot_var.var);
        break;
      }
    }
    if (requirements_.empty()) return;
    for_each_presence(variables.class_sessions, [&](const ClassSessionVariable& session) {
      const auto found = requirements_.find({session.class_group_id, session.subject_id});
      if (found != requirements_.end()) found->second[session.slot].push_back(session.presence);
    });
  }

  // A requirement always yields an occupancy, possibly empty; an elective block yields null when
  // it has no variables in this model.
  const Occupancy* of(const MemberVariant& designated) const {
    if (const auto* requirement = std::get_if<member::Requirement>(&designated)) {
      return &requirements_.at({requirement->class_group_id, requirement->subject_id});
    }
    const auto found = blocks_.find(std::get<member::ElectiveBlock>(designated).block_id);
    return found == blocks_.end() ? nullptr : &found->second;
  }

 private:
  RequirementMap<Occupancy> requirements_;
  std::unordered_map<Uuid, Occupancy> blocks_;
};

// One class slot of a day as a follows group sees it, walked in the
// direction in which the tied member must be preceded.
struct FollowsStep {
  LinearExpr tied;   // the tied member's sessions here
  LinearExpr other;  // the other member's sessions here
  bool touches_previous = false;
};

// tied(k) <= tied(k-1) + other(k-1) when the two slots touch, else
// tied(k) <= tied(k-1); nothing of the tied member at the day's first step.
void tie_to_neighbour(CpModelBuilder& model, const std::vector<FollowsStep>& steps) {
  for (std::size_t k = 0; k < steps.size(); ++k) {
    // A slot where the tied member has no variables needs no constraint.
    if (steps[k].tied.size() == 0) continue;  // nothing to tie at this slot
    if (k == 0) {
      // In walk order, the first slot of the day has nothing before it, so the tied member is
      // forbidden there.
      add_at_most(model, steps[k].tied, 0);
    } else if (steps[k].touches_previous) {
      // With after tied and consecutive slots 1 and 2, after at 2 requires before or after at 1,
      // so each run of after sessions starts right behind a before session.
      model.add_le(steps[k].tied, plus(steps[k - 1].tied, steps[k - 1].other));
    } else {
      model.add_le(steps[k].tied, steps[k - 1].tied);
    }
  }
}

}  // namespace

// An unknown class group, subject or block counts as 0 sessions rather than an error.
std::int64_t member_weekly_sessions(const WeeklyRosteringArgs& args, const DesignatedMember& designated) {
  if (const auto* requirement = std::get_if<member::Requirement>(&designated)) {
    for (const auto& group : args.class_groups) {
      if (group.id != requirement->class_group_id) continue;
      for (const auto& wanted : group.weekly_subject_requirements) {
        if (wanted.subject_id == requirement->subject_id) return wanted.weekly_slots_required;
      }
      return 0;
    }
    return 0;
  }
  const Uuid& block_id = std::get<member::ElectiveBlock>(designated).block_id;
  for (const auto& block : args.elective_blocks) {
    if (block.id == block_id) return block.weekly_slots_required;
  }
  return 0;
}

void apply_simultaneous_group_constraints(CpModelBuilder& model, const WeeklyRosteringArgs& args,
                                          const Variables& variables) {
  // Every member of every group is collected first, so the occupancies are gathered in one pass.
  std::vector<MemberVariant> designated_members;
  for (const auto& group : args.simultaneous_groups) {
    for (const auto& designated : group.members) designated_members.push_back(designated.variant);
  }
  const MemberOccupancies occupancies(variables, designated_members);
  for (const auto& group : args.simultaneous_groups) {
    std::vector<const Occupancy*> members;
    for (const auto& designated : group.members) {
      if (const Occupancy* occupancy = occupancies.of(designated.variant)) members.push_back(occupancy);
    }
    // A group with fewer than two members present adds nothing.
    if (members.size() < 2) continue;
    for (const RosteringSlot& slot : args.slots) {
      if (!slot.is_class()) continue;
      // Only neighbouring members are set equal, and the chain A = B, B = C makes all of them
      // equal in every class slot.
      for (std::size_t i = 0; i + 1 < members.size(); ++i) {
        const LinearExpr first = occupancy_at(*members[i], slot);
        const LinearExpr second = occupancy_at(*members[i + 1], slot);
        // If one member has variables here and the other has none, the equation forces the first
        // member's sum to 0 in this slot.
        if (first.size() == 0 && second.size() == 0) continue;  // both absent: nothing to equate
        add_equal(model, plus(first, -second), 0);
      }
    }
  }
}

void apply_follows_group_constraints(CpModelBuilder& model, const WeeklyRosteringArgs& args,
                                     const Variables& variables) {
  const DaySlots days = ordered_class_slots_by_day(args);
  std::vector<DayNumber> day_order;
  for (const auto& entry : days) day_order.push_back(entry.first);
  // Days are sorted only to fix the order in which the constraints are added.
  std::sort(day_order.begin(), day_order.end());

  std::vector<MemberVariant> designated_members;
  for (const auto& group : args.follows_groups) {
    designated_members.push_back(group.before.variant);
    designated_members.push_back(group.after.variant);
  }
  const MemberOccupancies occupancies(variables, designated_members);
  for (const auto& group : args.follows_groups) {
    const Occupancy* before = occupancies.of(group.before.variant);
    const Occupancy* after = occupancies.of(group.after.variant);
    // A follows group with either member absent, such as a block with no variables, adds no
    // constraint.
    if (!before || !after) continue;
    // The member with more weekly sessions is left free: before 3 and after 2 ties after; equal
    // counts tie before.
    const bool after_is_tied =
        member_weekly_sessions(args, group.before.variant) > member_weekly_sessions(args, group.after.variant);
    for (DayNumber day : day_order) {
      std::vector<RosteringSlot> slots = days.at(day);
      // Tying the before member walks the day backwards: its runs must end
      // where an after session begins.
      if (!after_is_tied) std::reverse(slots.begin(), slots.end());
      std::vector<FollowsStep> steps(slots.size());
      for (std::size_t k = 0; k < slots.size(); ++k) {
        steps[k].tied = occupancy_at(after_is_tied ? *after : *before, slots[k]);
        steps[k].other = occupancy_at(after_is_tied ? *before : *after, slots[k]);
        if (k > 0) {
          // earlier and later are real-time order whatever the walk direction, so touches compares
          // the true end and start times.
          const RosteringSlot& earlier = after_is_tied ? slots[k - 1] : slots[k];
          const RosteringSlot& later = after_is_tied ? slots[k] : slots[k - 1];
          // allow_break treats every pair of consecutive class slots in the day as touching, even
          // when a break lies between them.
          steps[k].touches_previous = group.allow_break || earlier.end == later.start;
        }
      }
      tie_to_neighbour(model, steps);
    }
  }
}

}  // namespace quorvel_optimizer
