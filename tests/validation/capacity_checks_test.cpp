/*
 * Table tests for the capacity validators. Each test builds small WeeklyRosteringArgs through
 * lambdas that take a base by value and return an adjusted copy. expect_cases then runs the check
 * on every named case and compares the issues it reports with the expected list. Together the
 * cases pin how each check weighs demand (weekly lessons, elective block slots, subject
 * assignments) against supply (class slots, avoidances, blocks, reserved and general-purpose
 * rooms), and which numbers each issue carries.
 */
#include <limits>

#include "application/validation/capacity_checks.hpp"
#include "validation_fixture.hpp"

namespace {

using namespace validation_fixture;
using namespace quorvel_application::validation;

const Uuid kGroupA = id(0, 0x1a), kGroupB = id(0, 0x1b);
const Uuid kMaths = id(0, 0x5a), kArt = id(0, 0x5b), kMusic = id(0, 0x5c);
const Uuid kAna = id(0, 0x7a), kBen = id(0, 0x7b);
const Uuid kRoom1 = id(0, 0x31), kRoom2 = id(0, 0x32), kRoom3 = id(0, 0x33);
const Uuid kBlock = id(0, 0xb1);

// One day of three class periods and a break after the first.
std::vector<RosteringSlot> three_periods_and_a_break() {
  // Gives class slots at 08:00, 09:00 and 10:00 at indexes 0 to 2 and the 08:50 break at index 3,
  // so three class slots make up the supply.
  auto slots = week(1, 3);
  slots.push_back(break_after(day(0), 0));
  return slots;
}

// Required is the group's weekly lessons plus the weekly slots of each elective block that lists
// it; available is the class slots not blocked for the group. The case one lesson more gives 2 + 2
// = 4 against 3, and the elective case 2 + 2 = 4 against 3. Blocking slots[0] twice alongside
// slots[1] and slots[2] still leaves 0 available, not -1.
TEST(GroupCapacity, Table) {
  const auto slots = three_periods_and_a_break();
  auto with = [&](std::vector<RosteringWeeklySubjectRequirement> requirements) {
    WeeklyRosteringArgs args;
    args.slots = slots;
    args.class_groups = {group(kGroupA, 20, std::move(requirements))};
    return args;
  };
  auto blocked = [&](WeeklyRosteringArgs args, std::vector<RosteringSlot> blocked_slots) {
    for (auto& slot : blocked_slots) args.class_group_slot_blocks.push_back({kGroupA, slot});
    return args;
  };
  auto in_block = [&](WeeklyRosteringArgs args, std::int32_t weekly, std::vector<Uuid> groups) {
    args.elective_blocks.push_back(elective(kBlock, weekly, {{kArt, kAna, {}}}, groups));
    return args;
  };
  auto oversubscribed = [](std::int32_t required, std::int32_t available) {
    return Issues{ValidationIssue("VALIDATION_GROUP_OVERSUBSCRIBED", kGroupA)
                      .count("required", required)
                      .count("available", available)};
  };
  // Clearing the slots after with() keeps the group and its requirement but leaves no supply at
  // all.
  WeeklyRosteringArgs no_week = with({requirement(kMaths, 1)});
  no_week.slots.clear();
  WeeklyRosteringArgs idle = with({});
  idle.slots.clear();

  expect_cases(
      GroupCapacity(),
      {
          {"a group without lessons in a week without slots", idle, {}},
          {"any lesson in a week without class slots", no_week, oversubscribed(1, 0)},
          {"demand equal to the class slots", with({requirement(kMaths, 2), requirement(kArt, 1)}), {}},
          {"one lesson more", with({requirement(kMaths, 2), requirement(kArt, 2)}), oversubscribed(4, 3)},
          {"an elective block the group takes part in", in_block(with({requirement(kMaths, 2)}), 2, {kGroupA}),
           oversubscribed(4, 3)},
          {"an elective block of other groups", in_block(with({requirement(kMaths, 2)}), 2, {kGroupB}), {}},
          {"a blocked class slot", blocked(with({requirement(kMaths, 3)}), {period(day(0), 2)}), oversubscribed(3, 2)},
          {"a blocked break", blocked(with({requirement(kMaths, 3)}), {break_after(day(0), 0)}), {}},
          {"more blocks than class slots",
           blocked(with({requirement(kMaths, 1)}), {slots[0], slots[1], slots[2], slots[0]}), oversubscribed(1, 0)},
          {"a negative count lowers the demand", with({requirement(kMaths, 5), requirement(kArt, -2)}), {}},
      });
}

TEST(GroupCapacity, SumsWrapAsSigned32BitNumbers) {
  constexpr std::int32_t kMax = std::numeric_limits<std::int32_t>::max();
  WeeklyRosteringArgs args;
  // kMax + kMax wraps to -2; three more lessons make 1, which the empty week cannot hold.
  args.class_groups = {
      group(kGroupA, 20, {requirement(kMaths, kMax), requirement(kArt, kMax), requirement(kMusic, 3)})};
  EXPECT_EQ(
      run(GroupCapacity(), args),
      Issues{ValidationIssue("VALIDATION_GROUP_OVERSUBSCRIBED", kGroupA).count("required", 1).count("available", 0)});
}

// Per requirement, Ana counts once even when she is both teacher and co-teacher. Per elective
// block, she counts the block's two weekly slots once for each subject assignment naming her.
// Capacity is the class slots minus her Strong and Blocked avoidances of class slots: 3 − 2 = 1
// against 2 lessons. In one lesson beyond the week she has 2 as teacher plus 2 as co-teacher, so 4
// against 3.
TEST(TeacherCapacity, Table) {
  const auto slots = three_periods_and_a_break();
  auto teaching = [&](std::vector<RosteringWeeklySubjectRequirement> requirements) {
    WeeklyRosteringArgs args;
    args.slots = slots;
    args.teachers = {teacher(kAna), teacher(kBen)};
    args.class_groups = {group(kGroupA, 20, std::move(requirements))};
    return args;
  };
  auto avoiding = [&](WeeklyRosteringArgs args, std::vector<RosteringTeacherSlotAvoidance> avoidances) {
    args.teacher_slot_avoidances = std::move(avoidances);
    return args;
  };
  auto with_block = [&](WeeklyRosteringArgs args, std::vector<RosteringElectiveSubjectAssignment> subjects) {
    args.elective_blocks.push_back(elective(kBlock, 2, std::move(subjects), {kGroupA}));
    return args;
  };
  auto ana_oversubscribed = [](std::int32_t required, std::int32_t capacity) {
    return Issues{ValidationIssue("VALIDATION_TEACHER_OVERSUBSCRIBED", kAna)
                      .count("required", required)
                      .count("capacity", capacity)};
  };
  // period(day(0), 1) starts at 09:00 like the second slot of the week, and a_break matches the
  // break in slots.
  const auto class_slot = period(day(0), 1);
  const auto a_break = break_after(day(0), 0);

  expect_cases(
      TeacherCapacity(),
      {
          {"teacher and co-teacher of one requirement counts it once",
           teaching({requirement(kMaths, 3, kAna, kAna)}),
           {}},
          {"a co-teacher's lessons count",
           teaching({requirement(kMaths, 1, kAna), requirement(kArt, 2, kBen, kAna)}),
           {}},
          {"one lesson beyond the week", teaching({requirement(kMaths, 2, kAna), requirement(kArt, 2, kBen, kAna)}),
           ana_oversubscribed(4, 3)},
          {"two subjects of one elective block count the block twice",
           with_block(teaching({}), {{kArt, kAna, {}}, {kMusic, kBen, kAna}}), ana_oversubscribed(4, 3)},
          {"one subject of an elective block counts it once",
           with_block(teaching({}), {{kArt, kAna, kAna}, {kMusic, kBen, {}}}),
           {}},
          {"Strong and Blocked avoidances of class slots lower the capacity",
           avoiding(teaching({requirement(kMaths, 2, kAna)}),
                    {avoid(kAna, class_slot, TeacherSlotAvoidanceLevel::Strong),
                     avoid(kAna, period(day(0), 2), TeacherSlotAvoidanceLevel::Blocked)}),
           ana_oversubscribed(2, 1)},
          {"Soft avoidances, avoided breaks and other teachers' avoidances do not",
           avoiding(teaching({requirement(kMaths, 3, kAna)}),
                    {avoid(kAna, class_slot, TeacherSlotAvoidanceLevel::Soft),
                     avoid(kAna, a_break, TeacherSlotAvoidanceLevel::Blocked),
                     avoid(kBen, class_slot, TeacherSlotAvoidanceLevel::Blocked)}),
           {}},
      });
}

// For each subject that some room reserves, available is the number of such rooms times the class
// slots. Required is that subject's weekly lessons over all groups, plus the block's weekly slots
// once per subject assignment. Five maths lessons against two rooms × two slots = 4 fall short by
// one; art in with_elective is 1 + 2 × 1 = 3 against 1 × 2. Music has no reserved room there and
// is not reported.
TEST(DedicatedRoomCapacity, Table) {
  auto school = [](std::vector<RosteringRoom> rooms, std::vector<RosteringClassGroup> groups) {
    WeeklyRosteringArgs args;
    args.slots = week(1, 2);
    args.rooms = std::move(rooms);
    args.class_groups = std::move(groups);
    return args;
  };
  // Splits the total so group A takes lessons − 1 and group B one, giving lessons in all.
  auto two_maths_rooms = [&](std::int32_t lessons) {
    return school(
        {room(kRoom1, 30, {kMaths}), room(kRoom2, 30, {kMaths, kArt})},
        {group(kGroupA, 20, {requirement(kMaths, lessons - 1)}), group(kGroupB, 20, {requirement(kMaths, 1)})});
  };
  auto with_elective = school({room(kRoom1, 30, {kArt})}, {group(kGroupA, 20, {requirement(kArt, 1)})});
  // The block lists no participating groups, yet its two art assignments still add to art's
  // demand.
  with_elective.elective_blocks = {elective(kBlock, 1, {{kArt, kAna, {}}, {kArt, kBen, {}}, {kMusic, kBen, {}}})};
  // Rooms listed with the larger subject identifier first.
  auto both_short = school({room(kRoom1, 30, {kMusic}), room(kRoom2, 30, {kArt})},
                           {group(kGroupA, 20, {requirement(kArt, 3), requirement(kMusic, 4)})});

  expect_cases(
      DedicatedRoomCapacity(),
      {
          {"no room reserved for any subject",
           school({room(kRoom1, 30)}, {group(kGroupA, 20, {requirement(kMaths, 9)})}),
           {}},
          {"a subject in two rooms has twice the class slots", two_maths_rooms(4), {}},
          {"one lesson more than two rooms hold",
           two_maths_rooms(5),
           {ValidationIssue("VALIDATION_ROOMS_INSUFFICIENT", kMaths).count("required", 5).count("available", 4)}},
          {"an elective block counts once per subject assignment",
           with_elective,
           {ValidationIssue("VALIDATION_ROOMS_INSUFFICIENT", kArt).count("required", 3).count("available", 2)}},
          {"subjects in identifier order",
           both_short,
           {ValidationIssue("VALIDATION_ROOMS_INSUFFICIENT", kArt).count("required", 3).count("available", 2),
            ValidationIssue("VALIDATION_ROOMS_INSUFFICIENT", kMusic).count("required", 4).count("available", 2)}},
      });
}

// Compares the group's students with the largest room reserved for each subject it requires. The
// maths rooms hold 25 and 28, so 28 students fit and 29 give an issue with capacity 28. Art has no
// reserved room. The 10-seat music room serves only the elective block, and no case expects an
// issue for it.
TEST(DedicatedRoomSeating, Table) {
  auto school = [](std::vector<RosteringRoom> rooms, std::int32_t students) {
    WeeklyRosteringArgs args;
    args.rooms = std::move(rooms);
    args.class_groups = {group(kGroupA, students, {requirement(kArt, 1), requirement(kMaths, 2)})};
    args.elective_blocks = {elective(kBlock, 1, {{kMusic, kAna, {}}}, {kGroupA})};
    return args;
  };
  const auto rooms = std::vector{room(kRoom1, 25, {kMaths}), room(kRoom2, 28, {kMaths}), room(kRoom3, 10, {kMusic})};

  expect_cases(DedicatedRoomSeating(),
               {
                   {"no reserved rooms", school({room(kRoom1, 5)}, 30), {}},
                   {"the largest reserved room exactly as large as the group", school(rooms, 28), {}},
                   {"only the largest reserved room matters",
                    school(rooms, 29),
                    {ValidationIssue("VALIDATION_DEDICATED_ROOM_TOO_SMALL", kGroupA)
                         .reference("subjectId", kMaths)
                         .count("students", 29)
                         .count("capacity", 28)}},
               });
}

// Lessons of subjects that no room reserves need general-purpose rooms, meaning rooms that list no
// subject. For each group size S, required is such lessons of groups with at least S students, and
// available is the general-purpose rooms with at least S seats. The size with the greatest excess
// is reported, the smaller one on ties. With rooms of 40, 20 and 20, size 10 has 4 lessons for 3
// rooms and size 30 has 3 for 1, so 30 is reported.
TEST(GenericRoomPressure, Table) {
  // One class slot a week, so a room holds one lesson.
  auto school = [](std::vector<RosteringRoom> rooms, std::vector<RosteringClassGroup> groups) {
    WeeklyRosteringArgs args;
    args.slots = week(1, 1);
    args.rooms = std::move(rooms);
    args.class_groups = std::move(groups);
    return args;
  };
  // The issue names no entity, since it concerns the room pool as a whole.
  auto pool = [](std::int32_t students, std::int32_t required, std::int32_t available) {
    return Issues{ValidationIssue("VALIDATION_ROOM_POOL_OVERSUBSCRIBED", std::nullopt)
                      .count("students", students)
                      .count("required", required)
                      .count("available", available)};
  };
  const auto three_rooms_of_15 = std::vector{room(kRoom1, 15), room(kRoom2, 15), room(kRoom3, 15)};
  const auto a_large_and_two_medium = std::vector{room(kRoom1, 40), room(kRoom2, 20), room(kRoom3, 20)};

  expect_cases(
      GenericRoomPressure(),
      {
          {"no lessons", school({}, {group(kGroupA, 20)}), {}},
          {"no general-purpose room at all",
           school({room(kRoom1, 90, {kArt})}, {group(kGroupA, 20, {requirement(kMaths, 2)})}), pool(20, 2, 0)},
          {"lessons in reserved rooms are not counted",
           school({room(kRoom1, 90, {kArt})}, {group(kGroupA, 20, {requirement(kArt, 2), requirement(kMaths, 0)})}),
           {}},
          {"a negative count is taken as none", school({}, {group(kGroupA, 20, {requirement(kMaths, -4)})}), {}},
          {"every group fits", school(three_rooms_of_15, {group(kGroupA, 10, {requirement(kMaths, 3)})}), {}},
          {"equal excess at two sizes reports the smaller",
           school(three_rooms_of_15,
                  {group(kGroupA, 10, {requirement(kMaths, 3)}), group(kGroupB, 20, {requirement(kArt, 3)})}),
           pool(10, 6, 3)},
          {"the size with the greatest excess",
           school(a_large_and_two_medium,
                  {group(kGroupA, 10, {requirement(kMaths, 1)}), group(kGroupB, 30, {requirement(kArt, 3)})}),
           pool(30, 3, 1)},
      });
}

}  // namespace
