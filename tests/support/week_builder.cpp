/*
 * Builds WeeklyRosteringArgs for rostering tests. The free functions return single records with
 * fixed filler names and times, for tests that assemble args by hand. WeekBuilder instead appends
 * records to its public args member and gives each added entity a fresh id from one counter. A
 * group must be added before require() names it, because require only extends an existing group.
 * add_school_days rewrites the turn and on-call count of every slot already in args.
 */
#include <fmt/format.h>

#include "quorvel_test/rostering_input.hpp"

namespace quorvel_test {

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

// Period p runs from (8+p):00 to (8+p):50, so p = 1 gives 09:00 to 09:50.
RosteringSlot period(DayOfWeek d, int p, SlotKind kind) {
  RosteringSlot slot;
  slot.day_of_week = d;
  slot.start = TimeOfDay::hm(static_cast<std::uint8_t>(8 + p), 0);
  slot.end = TimeOfDay::hm(static_cast<std::uint8_t>(8 + p), 50);
  slot.kind = kind;
  return slot;
}

// Covers the gap after period p, from (8+p):50 to (8+p):59, so it ends before period p+1 starts; p
// = 0 gives 08:50 to 08:59.
RosteringSlot break_after(DayOfWeek d, int p) {
  RosteringSlot slot;
  slot.day_of_week = d;
  slot.start = TimeOfDay::hm(static_cast<std::uint8_t>(8 + p), 50);
  slot.end = TimeOfDay::hm(static_cast<std::uint8_t>(8 + p), 59);
  slot.kind = SlotKind::Break;
  return slot;
}

// Yields days × periods slots in day-major order: every period of day(0), then day(1). For
// example, week(2, 3) puts slots 0 to 2 on day(0).
std::vector<RosteringSlot> week(int days, int periods) {
  std::vector<RosteringSlot> slots;
  for (int d = 0; d < days; ++d) {
    for (int p = 0; p < periods; ++p) slots.push_back(period(day(d), p));
  }
  return slots;
}

RosteringWeeklySubjectRequirement requirement(Uuid subject, std::int32_t weekly, std::optional<Uuid> teacher,
                                              std::optional<Uuid> co_teacher, BlockPattern pattern) {
  return {subject, weekly, std::move(pattern), teacher, co_teacher};
}

RosteringClassGroup group(Uuid group_id, std::int32_t students,
                          std::vector<RosteringWeeklySubjectRequirement> requirements) {
  // The name takes the id's string from index 24 on, so groups whose ids differ there get distinct
  // names; substr throws std::out_of_range if the string is shorter than 24 characters.
  return {group_id, fmt::format("group {}", group_id.to_string().substr(24)), students, std::nullopt,
          std::move(requirements)};
}

RosteringTeacher teacher(Uuid teacher_id, std::map<Uuid, std::int32_t> on_call) {
  return {teacher_id, fmt::format("teacher {}", teacher_id.to_string().substr(24)), std::nullopt, std::move(on_call)};
}

RosteringRoom room(Uuid room_id, std::int32_t capacity, std::vector<Uuid> subjects) {
  // Every room built here is named "room"; the subject list is copied into the field's container
  // through an iterator range.
  return {room_id, "room", capacity, {subjects.begin(), subjects.end()}};
}

RosteringElectiveBlock elective(Uuid block_id, std::int32_t weekly,
                                std::vector<RosteringElectiveSubjectAssignment> subjects, std::vector<Uuid> groups,
                                BlockPattern pattern) {
  return {block_id, "block", std::move(subjects), {groups.begin(), groups.end()}, weekly, std::move(pattern)};
}

RosteringSlot with_turn(RosteringSlot slot, Uuid turn, std::int32_t on_call) {
  slot.turn_id = turn;
  slot.on_call_teachers_required = on_call;
  return slot;
}

RosteringTeacherSlotAvoidance avoid(Uuid teacher_id, RosteringSlot slot, TeacherSlotAvoidanceLevel level) {
  return {teacher_id, std::move(slot), level};
}

RosteringSimultaneousMember simultaneous(Uuid group_id, Uuid subject) { return member::Requirement{group_id, subject}; }
RosteringSimultaneousMember simultaneous_block(Uuid block_id) { return member::ElectiveBlock{block_id}; }
RosteringFollowsMember follows(Uuid group_id, Uuid subject) { return member::Requirement{group_id, subject}; }
RosteringFollowsMember follows_block(Uuid block_id) { return member::ElectiveBlock{block_id}; }

WeekBuilder::WeekBuilder() {
  // Neutral objectives: each test switches on what it looks at.
  args.objectives.compact_teacher_days.enabled = false;
  args.objectives.compact_group_days.enabled = false;
  args.objectives.balance_teacher_load.enabled = false;
}

// Hands out id(0, 0), id(0, 1) and so on in call order. Every entity, turn, simultaneous group and
// follows group the builder creates draws from this one counter.
Uuid WeekBuilder::next_id() { return id(0, next_++); }

namespace {

// Converts an offset from 08:00: 90 gives a total of 570 minutes, which is 9:30.
TimeOfDay minutes_after_eight(int minutes) {
  const int total = 8 * 60 + minutes;
  return TimeOfDay::hm(static_cast<std::uint8_t>(total / 60), static_cast<std::uint8_t>(total % 60));
}

}  // namespace

// Lessons are an hour long and back to back from 08:00. When break_after equals k, a 30-minute
// break goes in before lesson k: count 3 with break_after 1 gives 08:00–09:00, a break
// 09:00–09:30, then 09:30–10:30 and 10:30–11:30. A break_after outside 0..count-1 adds no break,
// and only the class slots are returned.
std::vector<RosteringSlot> WeekBuilder::add_day(DayOfWeek day, int count, std::optional<int> break_after) {
  std::vector<RosteringSlot> day_slots;
  int at = 0;
  for (int k = 0; k < count; ++k) {
    if (break_after && k == *break_after) {
      add_slot(break_slot(day, minutes_after_eight(at), minutes_after_eight(at + 30)));
      at += 30;
    }
    // The slot is copied out of the returned reference right away, because a later add_slot may
    // reallocate args.slots and leave a stored reference dangling.
    day_slots.push_back(add_slot(class_slot(day, minutes_after_eight(at), minutes_after_eight(at + 60))));
    at += 60;
  }
  return day_slots;
}

std::vector<std::vector<RosteringSlot>> WeekBuilder::add_school_days(int days, int periods, int break_after,
                                                                     const Uuid& class_turn, std::int32_t in_lessons,
                                                                     const Uuid& break_turn, std::int32_t at_breaks) {
  std::vector<std::vector<RosteringSlot>> class_slots;
  for (int d = 0; d < days; ++d) class_slots.push_back(add_day(day(d), periods, break_after));
  // Runs over all of args.slots, so slots added before this call, on any day, are reassigned as
  // well.
  for (RosteringSlot& slot : args.slots) {
    slot.turn_id = slot.is_class() ? class_turn : break_turn;
    slot.on_call_teachers_required = slot.is_class() ? in_lessons : at_breaks;
  }
  // add_day handed out copies before the turns were set.
  for (auto& day_slots : class_slots) {
    for (RosteringSlot& slot : day_slots) slot = with_turn(slot, class_turn, in_lessons);
  }
  return class_slots;
}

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
  args.rooms.push_back({id, std::move(name), capacity, {subject_ids.begin(), subject_ids.end()}});
  return id;
}

Uuid WeekBuilder::add_class_group(std::int32_t students, std::string name) {
  const Uuid id = next_id();
  args.class_groups.push_back({id, std::move(name), students, std::nullopt, {}});
  return id;
}

// A turn has no record of its own here; only an id is reserved, for use as a slot's turn_id.
Uuid WeekBuilder::add_turn() { return next_id(); }

// Appends to the first group with that id; an unknown group id is ignored without error.
void WeekBuilder::require(const Uuid& group, const Uuid& subject, std::optional<Uuid> teacher, std::int32_t weekly,
                          BlockPattern pattern, std::optional<Uuid> co_teacher) {
  for (auto& class_group : args.class_groups) {
    if (class_group.id == group) {
      class_group.weekly_subject_requirements.push_back({subject, weekly, std::move(pattern), teacher, co_teacher});
      return;
    }
  }
}

// Each ElectiveSubject becomes one subject assignment, in the same order; duplicates stay as
// separate assignments.
Uuid WeekBuilder::add_elective(std::vector<Uuid> class_groups, std::int32_t weekly,
                               std::vector<ElectiveSubject> subjects, BlockPattern pattern, std::string name) {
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

// Every call takes a fresh id and the fixed name "Together"; the members are not checked against
// args.
void WeekBuilder::add_simultaneous(std::vector<RosteringSimultaneousMember> members) {
  args.simultaneous_groups.push_back({next_id(), "Together", std::move(members)});
}

void WeekBuilder::add_follows(RosteringFollowsMember before, RosteringFollowsMember after, bool allow_break) {
  args.follows_groups.push_back({next_id(), "Follows", std::move(before), std::move(after), allow_break});
}

}  // namespace quorvel_test
