/*
 * Tests for the OnCallSupply check, which compares each turn's on-call demand with the duties
 * teachers owe in that turn. Slots come from turn_slots, one per day at a fixed period, and
 * schools from school, which carries only slots and teachers. The cases cover slots that need
 * on-call teachers but belong to no turn. They also cover teachers owing more duties than a turn
 * has slots or than their unblocked slots allow, turns whose demand the owed duties cannot meet,
 * and the order the issues come out in.
 */
#include "application/validation/on_call_supply.hpp"
#include "validation_fixture.hpp"

namespace {

using namespace validation_fixture;
using namespace quorvel_application::validation;

const Uuid kMorning = id(0, 0xa1), kAfternoon = id(0, 0xa2);
const Uuid kAna = id(0, 0x7a), kBen = id(0, 0x7b), kCarla = id(0, 0x7c);

// A turn's slots: one period each, on consecutive days, needing the given
// numbers of on-call teachers.
std::vector<RosteringSlot> turn_slots(Uuid turn, std::vector<std::int32_t> demands) {
  std::vector<RosteringSlot> slots;
  for (std::size_t i = 0; i < demands.size(); ++i) {
    // Morning slots sit at period 0 and any other turn at period 5, so two turns on the same day
    // never share a period.
    slots.push_back(with_turn(period(day(static_cast<int>(i)), turn == kMorning ? 0 : 5), turn, demands[i]));
  }
  return slots;
}

WeeklyRosteringArgs school(std::vector<RosteringSlot> slots, std::vector<RosteringTeacher> teachers) {
  WeeklyRosteringArgs args;
  args.slots = std::move(slots);
  args.teachers = std::move(teachers);
  return args;
}

// Expected shortfall for a turn: required is its summed positive demand, available the on-call
// places its teachers can fill, turnSlots how many slots the turn has.
ValidationIssue undersupplied(Uuid turn, std::int32_t required, std::int32_t available, std::int32_t slots,
                              std::int32_t turn_slots) {
  return ValidationIssue("VALIDATION_ON_CALL_UNDERSUPPLIED", turn)
      .count("required", required)
      .count("available", available)
      .count("slots", slots)
      .count("turnSlots", turn_slots);
}

// Expected issue when a teacher owes more duties in a turn than the turn has slots; it is raised
// against the teacher, with the turn as a reference.
ValidationIssue exceeds(Uuid teacher_id, Uuid turn, std::int32_t assigned, std::int32_t slots) {
  return ValidationIssue("VALIDATION_ON_CALL_EXCEEDS_TURN_SLOTS", teacher_id)
      .reference("turnId", turn)
      .count("assigned", assigned)
      .count("slots", slots);
}

TEST(OnCallSupply, SlotsWithoutATurn) {
  // This morning slot has a turn, so its demand of 0 is no part of the untimed count.
  auto slots = turn_slots(kMorning, {0});
  RosteringSlot two = period(day(0), 2), one = break_after(day(1), 1), none = period(day(1), 3),
                negative = period(day(2), 1);
  two.on_call_teachers_required = 2;
  one.on_call_teachers_required = 1;
  negative.on_call_teachers_required = -4;
  slots.insert(slots.end(), {two, one, none, negative});
  // Only slots without a turn and with positive demand count: two slots needing 2 + 1 = 3
  // teachers, whether class or break; the 0 and -4 slots are left out.
  expect_cases(OnCallSupply(), {
                                   {"slots needing 2 (a class) and 1 (a break) but 0 and -4 do not count",
                                    school(slots, {}),
                                    {ValidationIssue("VALIDATION_ON_CALL_SLOTS_WITHOUT_TURN", std::nullopt)
                                         .count("slots", 2)
                                         .count("required", 3)}},
                               });
}

TEST(OnCallSupply, TeachersOwingMoreThanATurnOffers) {
  // Adds one avoidance per listed slot index for the given teacher, Blocked unless another level
  // is passed.
  auto blocked = [](WeeklyRosteringArgs args, Uuid teacher_id, std::vector<std::size_t> slot_indexes,
                    TeacherSlotAvoidanceLevel level = TeacherSlotAvoidanceLevel::Blocked) {
    for (std::size_t i : slot_indexes) args.teacher_slot_avoidances.push_back(avoid(teacher_id, args.slots[i], level));
    return args;
  };
  const auto quiet_pair = turn_slots(kMorning, {0, 0});
  const auto quiet_four = turn_slots(kMorning, {0, 0, 0, 0});
  // Ana owes 2 in a turn of four slots, 3 of them blocked, so only 1 slot is left where she can
  // serve.
  const ValidationIssue blocked_in_turn = ValidationIssue("VALIDATION_ON_CALL_BLOCKED_IN_TURN", kAna)
                                              .reference("turnId", kMorning)
                                              .count("assigned", 2)
                                              .count("available", 1)
                                              .count("blocked", 3);

  // Owing more than the turn has slots gives only the exceeds issue, even with a blocked slot;
  // owing within the slots but above the unblocked ones gives the blocked issue; Strong avoidances
  // and another teacher's blocks leave Ana all 4 slots; counts of 0 or below raise nothing, even
  // for a turn with no slots.
  expect_cases(
      OnCallSupply(),
      {
          {"3 duties in a turn of 2 slots, blocked slots not reported besides",
           blocked(school(quiet_pair, {teacher(kAna, {{kMorning, 3}})}), kAna, {0}),
           {exceeds(kAna, kMorning, 3, 2)}},
          {"duties in a turn without slots",
           school(quiet_pair, {teacher(kAna, {{kAfternoon, 1}})}),
           {exceeds(kAna, kAfternoon, 1, 0)}},
          {"2 duties in a turn of 4 slots, 3 of them blocked",
           blocked(school(quiet_four, {teacher(kAna, {{kMorning, 2}})}), kAna, {0, 1, 3}),
           {blocked_in_turn}},
          {"Strong avoidances do not block on-call duty",
           blocked(school(quiet_four, {teacher(kAna, {{kMorning, 2}})}), kAna, {0, 1, 3},
                   TeacherSlotAvoidanceLevel::Strong),
           {}},
          {"another teacher's blocked slots",
           blocked(school(quiet_four, {teacher(kAna, {{kMorning, 2}})}), kBen, {0, 1, 3}),
           {}},
          {"counts of 0 or below owe nothing",
           school(quiet_pair, {teacher(kAna, {{kMorning, 0}, {kAfternoon, -3}}), teacher(kBen, {{kAfternoon, 0}})}),
           {}},
      });
}

TEST(OnCallSupply, TurnsWhoseSlotsCannotBeCovered) {
  // Teachers get ids 0x70, 0x71 and on, each owing its count in the morning turn.
  auto owing = [](std::vector<std::int32_t> duties) {
    std::vector<RosteringTeacher> teachers;
    for (std::size_t i = 0; i < duties.size(); ++i)
      teachers.push_back(teacher(id(0, 0x70 + i), {{kMorning, duties[i]}}));
    return teachers;
  };
  // Blocks the first morning slot for the first teacher built by owing.
  auto blocked_for_first = [](WeeklyRosteringArgs args) {
    args.teacher_slot_avoidances.push_back(avoid(id(0, 0x70), args.slots[0], TeacherSlotAvoidanceLevel::Blocked));
    return args;
  };
  // Afternoon slots come first and the morning slot last; with no teachers each turn falls short
  // by its whole demand.
  WeeklyRosteringArgs two_turns = school(turn_slots(kAfternoon, {1, 2}), {});
  for (const auto& slot : turn_slots(kMorning, {1})) two_turns.slots.push_back(slot);

  // A teacher fills at most one place per slot: demand 3, 0, 0 with one teacher owing 3 leaves 1
  // of 3 places, and 2, 1, 1 with one owing 3 fills 3 of 4, while a second teacher owing 1 fills
  // the fourth; owing 4 in a 2-slot turn is capped at 2, and its exceeds issue comes before the
  // shortfall.
  expect_cases(
      OnCallSupply(),
      {
          {"no duties owed: the whole turn is short",
           two_turns,
           {undersupplied(kMorning, 1, 0, 1, 1), undersupplied(kAfternoon, 3, 0, 2, 2)}},
          {"2, 0, 0 needed, two teachers owing 1", school(turn_slots(kMorning, {2, 0, 0}), owing({1, 1})), {}},
          {"3, 0 needed, three teachers owing 1", school(turn_slots(kMorning, {3, 0}), owing({1, 1, 1})), {}},
          {"3, 0 needed, two teachers owing 1: the whole turn fails",
           school(turn_slots(kMorning, {3, 0}), owing({1, 1})),
           {undersupplied(kMorning, 3, 2, 2, 2)}},
          {"2, 1, 1 needed, teachers owing 3 and 1", school(turn_slots(kMorning, {2, 1, 1}), owing({3, 1})), {}},
          {"2, 1, 1 needed, one teacher owing 3",
           school(turn_slots(kMorning, {2, 1, 1}), owing({3})),
           {undersupplied(kMorning, 4, 3, 3, 3)}},
          {"3, 0, 0 needed, one teacher owing 3: one slot needs three teachers",
           school(turn_slots(kMorning, {3, 0, 0}), owing({3})),
           {undersupplied(kMorning, 3, 1, 1, 3)}},
          {"2, 2 needed, one teacher owing 4: capped at the turn's 2 slots",
           school(turn_slots(kMorning, {2, 2}), owing({4})),
           {exceeds(id(0, 0x70), kMorning, 4, 2), undersupplied(kMorning, 4, 2, 2, 2)}},
          {"a blocked slot lowers what a teacher can give",
           blocked_for_first(school(turn_slots(kMorning, {1, 1}), owing({2}))),
           {ValidationIssue("VALIDATION_ON_CALL_BLOCKED_IN_TURN", id(0, 0x70))
                .reference("turnId", kMorning)
                .count("assigned", 2)
                .count("available", 1)
                .count("blocked", 1),
            undersupplied(kMorning, 2, 1, 2, 2)}},
          {"a negative demand counts as none", school(turn_slots(kMorning, {-5, 1}), owing({1})), {}},
      });
}

// Expected order: the untimed issue, then the morning shortfall, then the afternoon excess,
// although the afternoon slots and Carla's afternoon duty come first in the input; her 1 morning
// duty fills 1 of 2 places, and her 2 afternoon duties, capped at that turn's single slot, cover
// its demand of 1.
TEST(OnCallSupply, IssuesComeUntimedFirstThenTurnByTurn) {
  WeeklyRosteringArgs args = school(turn_slots(kAfternoon, {1}), {teacher(kCarla, {{kAfternoon, 2}, {kMorning, 1}})});
  for (const auto& slot : turn_slots(kMorning, {2})) args.slots.push_back(slot);
  // Day 4 period 3 has no turn, so it is the one untimed slot needing one teacher.
  RosteringSlot untimed = period(day(4), 3);
  untimed.on_call_teachers_required = 1;
  args.slots.push_back(untimed);
  EXPECT_EQ(
      run(OnCallSupply(), args),
      (Issues{
          ValidationIssue("VALIDATION_ON_CALL_SLOTS_WITHOUT_TURN", std::nullopt).count("slots", 1).count("required", 1),
          undersupplied(kMorning, 2, 1, 1, 1), exceeds(kCarla, kAfternoon, 2, 1)}));
}

}  // namespace
