/*
 * Builds the input of a rostering week for tests, one call at a time, all into the public args.
 * Each add_ method that creates something takes a fresh id from a counter, appends it to args and
 * returns the id, so ids follow call order and never repeat within one builder; add_turn only
 * takes the id. The rule methods (require, avoid, block, pin_session, pin_elective,
 * add_simultaneous, add_follows) then refer to those ids or slots. The constructor switches the
 * three soft objectives off, and add_day lays a day's slots back to back from eight o'clock.
 */
#include "optimizer/week_builder.hpp"

#include <fmt/format.h>

namespace week_builder {

using namespace quorvel_application::rostering;

// The number fills the last twelve hex digits of the id, in lowercase: 26 gives
// 00000000-0000-0000-0000-00000000001a.
Uuid numbered_id(std::uint64_t n) { return *Uuid::parse(fmt::format("00000000-0000-0000-0000-{:012x}", n)); }

// Only day, start and end are set; every other field of the slot keeps its default, and break_slot
// changes just its kind.
RosteringSlot class_slot(DayOfWeek day, TimeOfDay start, TimeOfDay end) {
  RosteringSlot slot;
  slot.day_of_week = day;
  slot.start = start;
  slot.end = end;
  return slot;
}

RosteringSlot break_slot(DayOfWeek day, TimeOfDay start, TimeOfDay end) {
  RosteringSlot slot = class_slot(day, start, end);
  slot.kind = quorvel_domain::school::SlotKind::Break;
  return slot;
}

WeekBuilder::WeekBuilder() {
  // Neutral objectives: each test switches on what it looks at.
  args.objectives.compact_teacher_days.enabled = false;
  args.objectives.compact_group_days.enabled = false;
  args.objectives.balance_teacher_load.enabled = false;
}

// Post-increment: each call uses the current counter and moves it on by one, so two calls never
// return the same id.
Uuid WeekBuilder::next_id() { return numbered_id(next_++); }

namespace {

// Minutes count from 08:00: 90 gives 9:30 and 390 gives 14:30.
TimeOfDay minutes_after_eight(int minutes) {
  const int total = 8 * 60 + minutes;
  return TimeOfDay::hm(static_cast<std::uint8_t>(total / 60), static_cast<std::uint8_t>(total % 60));
}

}  // namespace

// Class slots last sixty minutes and a break thirty, all contiguous. With count 6 and break_after
// 3 the class slots run 8-9, 9-10 and 10-11, a break 11:00-11:30, then 11:30-12:30, 12:30-13:30
// and 13:30-14:30. The break goes before class slot number break_after, so it is added only when
// break_after is below count. It lands in args.slots but is left out of the returned vector, which
// holds only class slots.
std::vector<RosteringSlot> WeekBuilder::add_day(DayOfWeek day, int count, std::optional<int> break_after) {
  std::vector<RosteringSlot> day_slots;
  int at = 0;
  for (int k = 0; k < count; ++k) {
    if (break_after && k == *break_after) {
      add_slot(break_slot(day, minutes_after_eight(at), minutes_after_eight(at + 30)));
      at += 30;
    }
    day_slots.push_back(add_slot(class_slot(day, minutes_after_eight(at), minutes_after_eight(at + 60))));
    at += 60;
  }
  return day_slots;
}

// The reference points into args.slots and may dangle after the next slot is added, so add_day
// copies it at once.
RosteringSlot& WeekBuilder::add_slot(RosteringSlot slot) { return args.slots.emplace_back(std::move(slot)); }

Uuid WeekBuilder::add_teacher(std::string name) {
  const Uuid id = next_id();
  args.teachers.push_back({id, std::move(name), std::nullopt, {}});
  return id;
}

Uuid WeekBuilder::add_subject(std::string name) {
  const Uuid id = next_id();
  args.subjects.push_back({id, std::move(name), std::nullopt});
  return id;
}

Uuid WeekBuilder::add_room(std::int32_t capacity, std::vector<Uuid> subject_ids, std::string name) {
  const Uuid id = next_id();
  // The subject ids are copied into the room's subject list.
  args.rooms.push_back({id, std::move(name), capacity, {subject_ids.begin(), subject_ids.end()}});
  return id;
}

Uuid WeekBuilder::add_class_group(std::int32_t students, std::string name) {
  const Uuid id = next_id();
  args.class_groups.push_back({id, std::move(name), students, std::nullopt, {}});
  return id;
}

// A turn is just a reserved id; nothing is added to args, and callers attach it to slots and
// teachers themselves.
Uuid WeekBuilder::add_turn() { return next_id(); }

// The requirement goes to the first group with that id; if no group has it, the call adds nothing.
void WeekBuilder::require(const Uuid& group, const Uuid& subject, std::optional<Uuid> teacher, std::int32_t weekly,
                          BlockPattern pattern, std::optional<Uuid> co_teacher) {
  for (auto& class_group : args.class_groups) {
    if (class_group.id == group) {
      class_group.weekly_subject_requirements.push_back({subject, weekly, std::move(pattern), teacher, co_teacher});
      return;
    }
  }
}

Uuid WeekBuilder::add_elective(std::vector<Uuid> class_groups, std::int32_t weekly,
                               std::vector<ElectiveSubject> subjects, BlockPattern pattern, std::string name) {
  // Each subject contributes its subject, teacher and co-teacher ids; the class groups are copied
  // into the block's participant list.
  const Uuid id = next_id();
  RosteringElectiveBlock block;
  block.id = id;
  block.name = std::move(name);
  for (const auto& subject : subjects) {
    block.subject_assignments.push_back({subject.subject_id, subject.teacher_id, subject.co_teacher_id});
  }
  block.participating_class_group_ids = {class_groups.begin(), class_groups.end()};
  block.weekly_slots_required = weekly;
  block.block_pattern = std::move(pattern);
  args.elective_blocks.push_back(std::move(block));
  return id;
}

Uuid WeekBuilder::add_activity(std::int32_t weekly_hours, std::vector<Uuid> teachers,
                               ComplementaryScheduling scheduling, bool counts_as_teaching_load, std::string name) {
  const Uuid id = next_id();
  args.complementary_activities.push_back(
      {id, std::move(name), weekly_hours, std::move(teachers), scheduling, counts_as_teaching_load});
  return id;
}

void WeekBuilder::avoid(const Uuid& teacher, const RosteringSlot& slot, TeacherSlotAvoidanceLevel level) {
  args.teacher_slot_avoidances.push_back({teacher, slot, level});
}

void WeekBuilder::block(const Uuid& group, const RosteringSlot& slot) {
  args.class_group_slot_blocks.push_back({group, slot});
}

void WeekBuilder::pin_session(const Uuid& group, const Uuid& subject, const RosteringSlot& slot) {
  args.pins.push_back(RosteringPin::Session{group, subject, slot});
}

void WeekBuilder::pin_elective(const Uuid& block_id, const RosteringSlot& slot) {
  args.pins.push_back(RosteringPin::ElectiveBlockSlot{block_id, slot});
}

void WeekBuilder::add_simultaneous(std::vector<RosteringSimultaneousMember> members) {
  // Each simultaneous group and follows group gets its own fresh id, under a fixed name.
  args.simultaneous_groups.push_back({next_id(), "Together", std::move(members)});
}

void WeekBuilder::add_follows(RosteringFollowsMember before, RosteringFollowsMember after, bool allow_break) {
  args.follows_groups.push_back({next_id(), "Follows", std::move(before), std::move(after), allow_break});
}

}  // namespace week_builder
