#pragma once

// The week as the construction sees it: class slots numbered day by day,
// class groups, teachers and reserved rooms numbered, and every lesson that
// must be placed as an item of the week model's own variables. An item is a
// class-group requirement, an elective block, or several of them that a
// simultaneous group ties to the same slots; its sessions come in units, one
// per block of its weekly shape (a Spread item's units are single lessons).
// A placement found on this problem is a set of the model's variables, so
// nothing can be placed where the model has no variable.

#include <cstdint>
#include <optional>
#include <vector>

#include "optimizer/model/variables.hpp"

namespace quorvel_optimizer::construction {

using quorvel_domain::school::BlockPattern;

// Where one lesson of an item sits when it meets: one of its room choices.
struct RoomNeed {
  // Reserved rooms (room numbers) in choice order; empty for a lesson that
  // takes a generic room.
  std::vector<int> rooms;
  std::uint32_t students = 0;  // seats wanted in a generic room
  // The variable of each choice in each slot: vars[slot * choices() + choice].
  std::vector<std::optional<BoolVar>> vars;

  bool pooled() const { return rooms.empty(); }
  int choices() const { return pooled() ? 1 : static_cast<int>(rooms.size()); }
  const std::optional<BoolVar>& var(int slot, int choice) const {
    return vars[static_cast<std::size_t>(slot * choices() + choice)];
  }
};

// A class-group requirement or an elective block.
struct Member {
  bool is_block = false;
  std::size_t source = 0;                          // class group index (requirement), or elective block index
  std::size_t requirement = 0;                     // the requirement's index within its class group
  std::vector<int> groups;                         // class groups it occupies
  std::vector<int> teachers;                       // teachers and co-teachers of its lessons, one entry per lesson role
  std::vector<RoomNeed> needs;                     // a requirement's one lesson, or one per subject of the block
  std::vector<std::optional<BoolVar>> block_vars;  // elective block: its variable in each slot
  std::vector<bool> open;                          // per slot: every variable a session there needs exists
  int wanted = 0;                                  // weekly sessions
  BlockPattern pattern;
  bool one_a_day = false;  // at most one session a day (Spread) or one run a day (FixedBlocks)
};

struct Item {
  std::vector<int> members;
  std::vector<int> groups;    // distinct
  std::vector<int> teachers;  // distinct
  std::vector<bool> open;     // per slot: open for every member, no teacher Blocked
  bool one_run_a_day = false;
  std::vector<int> unit_lengths;  // the runs to place, in pattern order
};

// The tied member's sessions must follow (or precede) the other member's.
struct FollowsRule {
  int tied = 0;
  int other = 0;
  bool tied_is_after = true;  // else the tied member is the one before
  bool allow_break = false;
};

// A school pin the construction honours: one unit of the item placed over
// the slot.
struct PinnedSlot {
  int item = 0;
  int slot = 0;
};

// Teachers who may be on call in a class slot, and how many of them lessons
// may take while the slot keeps the cover it requires.
struct OnCallReserve {
  std::vector<bool> candidate;  // per (teacher, slot): teacher * slot_count + slot
  std::vector<int> spare;       // per slot; a slot without cover to keep has more than enough
};

// An activity whose teachers meet together: each of its hours needs a slot
// in which all of them are free of lessons.
struct Meeting {
  std::size_t activity = 0;   // its index in the model's complementary variables
  std::vector<int> teachers;  // distinct
  int hours = 0;
  // per slot: offered to the activity, and none of its teachers Blocked or
  // pinned there
  std::vector<bool> open;
};

// The least a teacher teaches on a day that has enough teachable slots for
// it; 0 when the school asks for no daily minimum.
struct DailyMinimum {
  int minimum = 0;
  std::vector<bool> applies;  // per (teacher, day): teacher * day_count + day
};

struct PlacementProblem {
  std::vector<RosteringSlot> slots;    // class slots, by day, then start
  std::vector<int> day_of;             // per slot: index into days
  std::vector<int> position_of;        // per slot: position within its day
  std::vector<std::vector<int>> days;  // per class day: its slots in start order
  // per slot: it ends when the next slot of its day starts
  std::vector<bool> touches_next;
  int group_count = 0;
  int teacher_count = 0;
  int room_count = 0;
  std::vector<std::uint32_t> generic_capacities;  // largest first
  std::vector<Member> members;
  std::vector<Item> items;
  std::vector<FollowsRule> follows;
  std::vector<PinnedSlot> pins;
  std::vector<Meeting> meetings;
  OnCallReserve on_call;
  DailyMinimum daily_minimum;

  int slot_count() const { return static_cast<int>(slots.size()); }
};

PlacementProblem placement_problem(const WeeklyRosteringArgs& args, const Variables& variables);

}  // namespace quorvel_optimizer::construction
