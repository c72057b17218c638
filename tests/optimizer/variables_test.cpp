// Placement variables, the occupancy index and the week queries.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>

#include "model_view.hpp"
#include "optimizer/model/variables.hpp"
#include "optimizer/model/week_queries.hpp"
#include "quorvel_test/rostering_input.hpp"

namespace {

using namespace quorvel_optimizer;
using namespace quorvel_test;
using quorvel_application::optimizer::RosteringSetupError;
using ::testing::ElementsAre;
using ::testing::UnorderedElementsAre;

// Declares all placement variables on a fresh model builder. Building variables must succeed and
// must add no constraints. On failure, the error message is reported and an empty Variables is
// returned, so the test's later checks fail instead of crashing.
Variables built(const WeeklyRosteringArgs& args) {
  CpModelBuilder model;
  auto variables = build_variables(model, args);
  EXPECT_TRUE(variables.has_value()) << (variables ? "" : variables.error().message());
  EXPECT_EQ(model.model().constraints_size(), 0);
  return variables ? std::move(*variables) : Variables{};
}

// Keeps the sessions' order, so a result can be checked for order as well as content.
std::vector<RosteringSlot> slots_of(const std::vector<ClassSessionVariable>& sessions) {
  std::vector<RosteringSlot> slots;
  for (const auto& session : sessions) slots.push_back(session.slot);
  return slots;
}

// Looks up a (slot, id) key. A missing key yields a shared static empty vector, so a test can
// check size or emptiness without first checking for presence. The returned reference points
// either into the map or at that static.
const std::vector<BoolVar>& entry(const SlotResourceMap<std::vector<BoolVar>>& map, const RosteringSlot& slot,
                                  const Uuid& id) {
  static const std::vector<BoolVar> none;
  const auto found = map.find({slot, id});
  return found == map.end() ? none : found->second;
}

// Three class slots and two non-class slots on Monday. The group blocks the first class slot, and
// the teacher owes one duty in the turn given to the non-class slots.
TEST(PlacementVariables, ClassLessonsOnlyInClassSlotsTheGroupHasNotBlocked) {
  WeekBuilder week;
  const auto monday = week.add_day(DayOfWeek::Monday, 3, 2);
  const Uuid turn = week.add_turn();
  for (auto& slot : week.args.slots) {
    if (!slot.is_class()) slot.turn_id = turn;
  }
  // The first non-class slot in input order; the single on-call variable is expected there.
  const RosteringSlot pause = *std::find_if(week.args.slots.begin(), week.args.slots.end(),
                                            [](const RosteringSlot& s) { return !s.is_class(); });
  const Uuid teacher = week.add_teacher();
  week.args.teachers.back().on_call_by_turn[turn] = 1;
  const Uuid subject = week.add_subject();
  week.add_room(30);
  const Uuid group = week.add_class_group();
  week.require(group, subject, teacher, 2);
  // The group blocks this slot, so no lesson variable may be created on it.
  week.block(group, monday[0]);

  const Variables variables = built(week.args);
  EXPECT_THAT(slots_of(variables.class_sessions), UnorderedElementsAre(monday[1], monday[2]));
  ASSERT_EQ(variables.on_call_sessions.size(), 1u);
  EXPECT_EQ(variables.on_call_sessions[0].slot, pause);
  EXPECT_EQ(entry(variables.slot_index.by_teacher, pause, teacher).size(), 1u);
  // The blocked slot has no entry at all for the group.
  EXPECT_TRUE(entry(variables.slot_index.by_class_group, monday[0], group).empty());
}

// An elective loses a slot when any one of its groups blocks it, and each group's index holds the
// elective's slot variable. An elective with no groups keeps all three slots.
TEST(PlacementVariables, AnElectiveLosesEverySlotThatOneOfItsGroupsBlocks) {
  WeekBuilder week;
  const auto monday = week.add_day(DayOfWeek::Monday, 3);
  const Uuid teacher = week.add_teacher();
  const Uuid subject = week.add_subject();
  week.add_room(30);
  const Uuid first = week.add_class_group();
  const Uuid second = week.add_class_group();
  week.block(second, monday[1]);
  // Shared by both groups: one session a week, offering the single subject with its teacher.
  const Uuid shared = week.add_elective({first, second}, 1, {{subject, teacher}});
  const Uuid open = week.add_elective({}, 1, {{subject, teacher}});

  const Variables variables = built(week.args);
  ASSERT_EQ(variables.elective_blocks.size(), 2u);
  const auto& block = variables.elective_blocks[0];
  EXPECT_EQ(block.block_id, shared);
  ASSERT_EQ(block.slot_vars.size(), 2u);
  // One variable per remaining slot for the single subject, so two.
  EXPECT_EQ(block.subject_vars.size(), 2u);
  EXPECT_THAT(block.class_group_ids, UnorderedElementsAre(first, second));
  // Each remaining slot variable is the only index entry for each of the two groups on that slot.
  for (const auto& slot_var : block.slot_vars) {
    EXPECT_NE(slot_var.slot, monday[1]);
    for (const Uuid& group : {first, second}) {
      EXPECT_THAT(entry(variables.slot_index.by_class_group, slot_var.slot, group), ElementsAre(slot_var.var));
    }
  }
  EXPECT_EQ(variables.elective_blocks[1].block_id, open);
  EXPECT_EQ(variables.elective_blocks[1].slot_vars.size(), 3u);
}

struct RoomCase {
  const char* name;
  std::vector<std::pair<std::int32_t, bool>> rooms;  // capacity, reserved for the subject
  bool elective;
  std::optional<RoomChoice> expected;  // nothing: the setup error
};

// Table-driven checks of the room choice for a class group of 25, or for an elective. The cases
// show that reserved rooms win over generic ones. A class pools with its size (Pooled{25}) and an
// elective pools with 0. When no room can serve, the result is a setup error naming the group or
// block and the subject.
TEST(PlacementVariables, RoomChoices) {
  const Uuid lab_marker = id(0, 0);  // replaced by the first reserved room's id below
  const std::vector<RoomCase> cases = {
      {"a reserved room too small fails even beside a big generic room", {{20, true}, {40, false}}, false, {}},
      {"reserved rooms big enough, never generic ones",
       {{20, true}, {30, true}, {40, false}},
       false,
       RoomChoice::Dedicated{lab_marker}},
      {"a generic room big enough pools the class", {{20, false}, {30, false}}, false, RoomChoice::Pooled{25}},
      {"no generic room big enough", {{20, false}}, false, {}},
      {"an elective subject uses its reserved room whatever its size",
       {{5, true}},
       true,
       RoomChoice::Dedicated{lab_marker}},
      {"an elective subject without reserved rooms needs any generic room", {{5, false}}, true, RoomChoice::Pooled{0}},
      {"an elective subject without any room", {}, true, {}},
  };
  for (const RoomCase& c : cases) {
    SCOPED_TRACE(c.name);
    WeekBuilder week;
    week.add_day(DayOfWeek::Monday, 1);
    const Uuid teacher = week.add_teacher();
    const Uuid subject = week.add_subject();
    std::vector<Uuid> reserved;
    for (const auto& [capacity, is_reserved] : c.rooms) {
      const Uuid room = week.add_room(capacity, is_reserved ? std::vector<Uuid>{subject} : std::vector<Uuid>{});
      // Keeps each reserved room that can seat the group: 25 or more for a class, any size for an
      // elective. For example, with reserved rooms of 20 and 30, only the 30 room is kept.
      if (is_reserved && capacity >= (c.elective ? 0 : 25)) reserved.push_back(room);
    }
    // The thresholds used above depend on this group size of 25.
    const Uuid group = week.add_class_group(25);
    Uuid block;
    if (c.elective) {
      block = week.add_elective({group}, 1, {{subject, teacher}});
    } else {
      week.require(group, subject, teacher, 1);
    }
    CpModelBuilder model;
    const auto variables = build_variables(model, week.args);
    // Each failing case expects the error variant matching the kind of input: a block-and-subject
    // error for an elective, a group-and-subject error for a class.
    if (!c.expected) {
      ASSERT_FALSE(variables.has_value());
      const RosteringSetupError expected =
          c.elective ? RosteringSetupError(RosteringSetupError::NoRoomForElectiveBlock{block, subject})
                     : RosteringSetupError(RosteringSetupError::NoRoomForClassGroup{group, subject});
      EXPECT_EQ(variables.error(), expected);
      continue;
    }
    ASSERT_TRUE(variables.has_value());
    std::vector<RoomChoice> choices;
    if (c.elective) {
      for (const auto& subject_var : variables->elective_blocks[0].subject_vars) choices.push_back(subject_var.room);
    } else {
      for (const auto& session : variables->class_sessions) choices.push_back(session.room);
    }
    // A Dedicated expectation is only meaningful if exactly one reserved room qualified; its id
    // replaces the marker.
    RoomChoice expected = *c.expected;
    if (std::holds_alternative<RoomChoice::Dedicated>(expected.variant)) {
      ASSERT_EQ(reserved.size(), 1u);
      expected = RoomChoice::Dedicated{reserved[0]};
    }
    // With a single slot there is exactly one session, or one subject variable, to compare.
    EXPECT_THAT(choices, ElementsAre(expected));
  }
}

// Only the first setup error is returned. Class requirements are checked before electives,
// whatever order they were added in, as the last case shows.
TEST(PlacementVariables, SetupErrorsComeFromTheFirstOffenderInStepOrder) {
  struct Case {
    const char* name;
    // `make` adds the faulty input and may set `culprit`; `expected` builds the error from the
    // ids.
    void (*make)(WeekBuilder&, const Uuid& teacher, const Uuid& subject, const Uuid& group, Uuid& culprit);
    RosteringSetupError (*expected)(const Uuid& subject, const Uuid& group, const Uuid& culprit);
  };
  const std::vector<Case> cases = {
      {"a requirement without teacher",
       [](WeekBuilder& w, const Uuid&, const Uuid& s, const Uuid& g, Uuid&) { w.require(g, s, std::nullopt, 1); },
       [](const Uuid& s, const Uuid& g, const Uuid&) {
         return RosteringSetupError(RosteringSetupError::MissingClassTeacher{g, s});
       }},
      {"a requirement's teacher who is not on the staff",
       [](WeekBuilder& w, const Uuid&, const Uuid& s, const Uuid& g, Uuid& culprit) {
         // An id that was never added as a teacher.
         culprit = w.next_id();
         w.require(g, s, culprit, 1);
       },
       [](const Uuid&, const Uuid&, const Uuid& culprit) {
         return RosteringSetupError(RosteringSetupError::UnknownPreassignedTeacher{culprit});
       }},
      {"an elective subject without teacher, after a sound requirement",
       [](WeekBuilder& w, const Uuid& t, const Uuid& s, const Uuid& g, Uuid& culprit) {
         w.require(g, s, t, 1);
         // Here the culprit is the elective block's id, which the error names together with the
         // subject.
         culprit = w.add_elective({g}, 1, {{s, std::nullopt}});
       },
       [](const Uuid& s, const Uuid&, const Uuid& culprit) {
         return RosteringSetupError(RosteringSetupError::MissingElectiveTeacher{culprit, s});
       }},
      {"an elective teacher who is not on the staff",
       [](WeekBuilder& w, const Uuid&, const Uuid& s, const Uuid& g, Uuid& culprit) {
         culprit = w.next_id();
         w.add_elective({g}, 1, {{s, culprit}});
       },
       [](const Uuid&, const Uuid&, const Uuid& culprit) {
         return RosteringSetupError(RosteringSetupError::UnknownPreassignedTeacher{culprit});
       }},
      {"a class error wins over an elective error listed before it",
       [](WeekBuilder& w, const Uuid&, const Uuid& s, const Uuid& g, Uuid&) {
         w.add_elective({g}, 1, {{s, std::nullopt}});
         w.require(g, s, std::nullopt, 1);
       },
       [](const Uuid& s, const Uuid& g, const Uuid&) {
         return RosteringSetupError(RosteringSetupError::MissingClassTeacher{g, s});
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    WeekBuilder week;
    week.add_day(DayOfWeek::Monday, 2);
    const Uuid teacher = week.add_teacher();
    const Uuid subject = week.add_subject();
    week.add_room(30);
    const Uuid group = week.add_class_group();
    // Default-constructed; cases that do not set it also do not use it.
    Uuid culprit;
    c.make(week, teacher, subject, group, culprit);
    CpModelBuilder model;
    const auto variables = build_variables(model, week.args);
    ASSERT_FALSE(variables.has_value());
    EXPECT_EQ(variables.error(), c.expected(subject, group, culprit));
  }
}

// A co-teacher equal to the lesson's own teacher is not indexed a second time; a different
// co-teacher gets the session in their own entry.
TEST(PlacementVariables, CoTeachersAreIndexedOnceAndOnlyWhenDifferent) {
  WeekBuilder week;
  const auto monday = week.add_day(DayOfWeek::Monday, 1);
  const Uuid teacher = week.add_teacher();
  const Uuid partner = week.add_teacher();
  const Uuid maths = week.add_subject();
  const Uuid art = week.add_subject();
  week.add_room(30);
  const Uuid group = week.add_class_group();
  // The sixth argument is the co-teacher, here the teacher themself.
  week.require(group, maths, teacher, 1, BlockPattern::spread(), teacher);
  week.require(group, art, teacher, 1, BlockPattern::spread(), partner);

  const Variables variables = built(week.args);
  ASSERT_EQ(variables.class_sessions.size(), 2u);
  // One entry per session for the teacher, although the first session names them twice.
  EXPECT_THAT(entry(variables.slot_index.by_teacher, monday[0], teacher),
              ElementsAre(variables.class_sessions[0].var, variables.class_sessions[1].var));
  EXPECT_THAT(entry(variables.slot_index.by_teacher, monday[0], partner), ElementsAre(variables.class_sessions[1].var));
}

// On-call variables appear only in turns where a teacher owes a positive number of duties. Slots
// with no turn get none.
TEST(PlacementVariables, OnCallVariablesOnlyInTheTurnsATeacherOwes) {
  WeekBuilder week;
  week.add_day(DayOfWeek::Monday, 2, 1);
  const Uuid owed = week.add_turn();
  const Uuid other = week.add_turn();
  week.args.slots[0].turn_id = owed;                                                        // class
  week.args.slots[1].turn_id = owed;                                                        // break
  week.args.slots[2].turn_id = other;                                                       // class
  week.add_slot(class_slot(DayOfWeek::Tuesday, TimeOfDay::hm(8, 0), TimeOfDay::hm(9, 0)));  // no turn
  const Uuid idle = week.add_teacher();
  // Owes zero in one turn and a negative amount in the other, so this teacher gets no variables.
  week.args.teachers.back().on_call_by_turn = {{owed, 0}, {other, -1}};
  const Uuid duty = week.add_teacher();
  week.args.teachers.back().on_call_by_turn = {{owed, 1}, {other, 0}};

  const Variables variables = built(week.args);
  std::vector<RosteringSlot> slots;
  for (const auto& on_call : variables.on_call_sessions) {
    EXPECT_EQ(on_call.teacher_id, duty);
    EXPECT_NE(on_call.teacher_id, idle);
    slots.push_back(on_call.slot);
  }
  // Both the class slot and the break slot of the owed turn get a variable, but not the other
  // turn's slot or the Tuesday slot.
  EXPECT_THAT(slots, UnorderedElementsAre(week.args.slots[0], week.args.slots[1]));
}

TEST(PlacementVariables, ComplementaryActivities) {
  WeekBuilder week;
  const auto monday = week.add_day(DayOfWeek::Monday, 2, 1);
  const Uuid ana = week.add_teacher();
  const Uuid ben = week.add_teacher();
  // These first two activities yield no variables: the first has zero weekly hours, the second has
  // no teachers.
  week.add_activity(0, {ana}, ComplementaryScheduling::Together);
  week.add_activity(2, {}, ComplementaryScheduling::Independent);
  const Uuid meeting = week.add_activity(1, {ana, ben}, ComplementaryScheduling::Together);
  const Uuid tutoring = week.add_activity(2, {ana, ben}, ComplementaryScheduling::Independent);

  const Variables variables = built(week.args);
  ASSERT_EQ(variables.complementary.size(), 2u);
  // A Together activity shares one variable per class slot among all its teachers.
  const auto& together = std::get<ComplementaryVariable::Together>(variables.complementary[0].variant);
  EXPECT_EQ(together.activity_id, meeting);
  EXPECT_EQ(together.weekly_hours, 1u);
  ASSERT_EQ(together.slot_vars.size(), 2u);  // class slots only
  const auto& independent = std::get<ComplementaryVariable::Independent>(variables.complementary[1].variant);
  EXPECT_EQ(independent.activity_id, tutoring);
  // An Independent activity gets its own slot variables for each teacher, in the order the
  // teachers were listed.
  ASSERT_EQ(independent.per_teacher.size(), 2u);
  EXPECT_EQ(independent.per_teacher[1].teacher_id, ben);
  for (std::size_t k = 0; k < 2; ++k) {
    const RosteringSlot& slot = monday[k];
    EXPECT_EQ(together.slot_vars[k].slot, slot);
    // In each teacher's entry the shared Together variable comes before that teacher's Independent
    // variable, following activity order.
    EXPECT_THAT(entry(variables.slot_index.by_teacher, slot, ana),
                ElementsAre(together.slot_vars[k].var, independent.per_teacher[0].slot_vars[k].var));
    EXPECT_THAT(entry(variables.slot_index.by_teacher, slot, ben),
                ElementsAre(together.slot_vars[k].var, independent.per_teacher[1].slot_vars[k].var));
  }
}

// Checks the order of a teacher's entries on one slot (lessons, elective subjects, duties, then
// activities), and that only the class lesson, which sits in the reserved lab, is indexed by room.
TEST(PlacementVariables, TheIndexListsLessonsElectivesDutiesThenActivities) {
  WeekBuilder week;
  const auto monday = week.add_day(DayOfWeek::Monday, 1);
  const Uuid turn = week.add_turn();
  week.args.slots[0].turn_id = turn;
  const RosteringSlot slot = week.args.slots[0];
  const Uuid teacher = week.add_teacher();
  week.args.teachers.back().on_call_by_turn[turn] = 1;
  const Uuid subject = week.add_subject();
  // Reserved for the lesson's subject and big enough for the group of 8, so the class session is
  // placed here rather than pooled.
  const Uuid lab = week.add_room(10, {subject});
  week.add_room(30);
  const Uuid other_subject = week.add_subject();
  const Uuid group = week.add_class_group(8);
  week.require(group, subject, teacher, 1);
  week.add_elective({group}, 1, {{other_subject, teacher}});
  week.add_activity(1, {teacher}, ComplementaryScheduling::Together);

  const Variables variables = built(week.args);
  const auto& block = variables.elective_blocks[0];
  const auto& activity = std::get<ComplementaryVariable::Together>(variables.complementary[0].variant);
  EXPECT_THAT(entry(variables.slot_index.by_teacher, slot, teacher),
              ElementsAre(variables.class_sessions[0].var, block.subject_vars[0].var, variables.on_call_sessions[0].var,
                          activity.slot_vars[0].var));
  EXPECT_THAT(entry(variables.slot_index.by_class_group, slot, group),
              ElementsAre(variables.class_sessions[0].var, block.slot_vars[0].var));
  EXPECT_THAT(entry(variables.slot_index.by_room, slot, lab), ElementsAre(variables.class_sessions[0].var));
  const auto& pooled = variables.slot_index.pooled_by_slot.at(slot);
  // Only the elective's subject pools, with 0 students; the class session is absent because it has
  // a dedicated room.
  EXPECT_THAT(pooled, ElementsAre(PooledCandidate{0, block.subject_vars[0].var}));
  (void)monday;
}

// Adding the same slot twice yields two sessions but a single index key for the slot. A group of
// 31 is too big for the 30-seat room but fits the 40-seat one, so both sessions pool with 31
// students.
TEST(PlacementVariables, TwoEqualInputSlotsAreOneKey) {
  WeekBuilder week;
  const auto monday = week.add_day(DayOfWeek::Monday, 1);
  week.add_slot(monday[0]);
  const Uuid teacher = week.add_teacher();
  const Uuid subject = week.add_subject();
  week.add_room(30);
  const Uuid group = week.add_class_group(31);
  week.add_room(40);
  week.require(group, subject, teacher, 1);

  const Variables variables = built(week.args);
  EXPECT_EQ(variables.class_sessions.size(), 2u);
  EXPECT_EQ(variables.slot_index.by_class_group.size(), 1u);
  EXPECT_EQ(entry(variables.slot_index.by_class_group, monday[0], group).size(), 2u);
  EXPECT_EQ(variables.slot_index.pooled_by_slot.at(monday[0]).size(), 2u);
  // The pooled student count is the group size.
  EXPECT_EQ(variables.slot_index.pooled_by_slot.at(monday[0])[0].students, 31u);
}

// Generic rooms are listed by capacity from largest to smallest, with ties broken by id. The room
// reserved for a subject is left out, and only groups with a preferred room appear in the
// preferred-room map.
TEST(PlacementVariables, GenericRoomsByCapacityThenIdAndPreferredRooms) {
  WeekBuilder week;
  const Uuid small = week.add_room(20);
  const Uuid big_second = week.add_room(30);
  const Uuid subject = week.add_subject();
  week.add_room(50, {subject});
  // The expectation below places this id ahead of the builder's 30-seat room when the capacities
  // tie.
  const Uuid big_first = id(0, 0);
  week.args.rooms.push_back({big_first, "First", 30, {}});
  const Uuid plain = week.add_class_group();
  const Uuid choosy = week.add_class_group();
  week.args.class_groups.back().preferred_room_id = small;

  const Variables variables = built(week.args);
  EXPECT_THAT(variables.generic_rooms,
              ElementsAre(GenericRoom{big_first, 30}, GenericRoom{big_second, 30}, GenericRoom{small, 20}));
  EXPECT_EQ(variables.preferred_rooms.size(), 1u);
  EXPECT_EQ(variables.preferred_rooms.at(choosy), small);
  EXPECT_FALSE(variables.preferred_rooms.contains(plain));
}

// A requirement of zero sessions still gets one variable per class slot: three here.
TEST(PlacementVariables, ARequirementOfNoSessionsStillGetsItsVariables) {
  WeekBuilder week;
  week.add_day(DayOfWeek::Monday, 3);
  const Uuid teacher = week.add_teacher();
  const Uuid subject = week.add_subject();
  week.add_room(30);
  week.require(week.add_class_group(), subject, teacher, 0);
  EXPECT_EQ(built(week.args).class_sessions.size(), 3u);
}

// class_days lists the days that have class slots, as indices, so Friday, which has only a break,
// is left out. Within each day, class slots are ordered by start time.
TEST(WeekQueries, ClassDaysAndEachDaysClassSlotsByStart) {
  WeekBuilder week;
  const auto at = [](int h) { return TimeOfDay::hm(static_cast<std::uint8_t>(h), 0); };
  const RosteringSlot wed_late = week.add_slot(class_slot(DayOfWeek::Wednesday, at(10), at(11)));
  const RosteringSlot mon_b = week.add_slot(class_slot(DayOfWeek::Monday, at(9), at(10)));
  week.add_slot(break_slot(DayOfWeek::Friday, at(8), at(9)));
  const RosteringSlot wed_early = week.add_slot(class_slot(DayOfWeek::Wednesday, at(8), at(9)));
  RosteringSlot mon_a = class_slot(DayOfWeek::Monday, at(9), at(11));  // same start as mon_b, added later
  week.add_slot(mon_a);
  week.add_slot(break_slot(DayOfWeek::Monday, at(8), at(9)));

  EXPECT_THAT(class_days(week.args.slots), ElementsAre(0, 2));
  const auto by_day = ordered_class_slots_by_day(week.args);
  EXPECT_EQ(by_day.size(), 2u);
  // Both Monday class slots start at 9; the one added first stays first, so ties keep input order.
  EXPECT_THAT(by_day.at(0), ElementsAre(mon_b, mon_a));
  EXPECT_THAT(by_day.at(2), ElementsAre(wed_early, wed_late));
}

// Teaching presence keeps lessons (for the teacher and the co-teacher) and activities that count
// as teaching load. It leaves out duties and other activities, which the general teacher index
// still holds.
TEST(WeekQueries, TeachingPresenceLeavesOutDutiesAndActivitiesThatAreNotTeaching) {
  WeekBuilder week;
  const auto monday = week.add_day(DayOfWeek::Monday, 1);
  const Uuid turn = week.add_turn();
  week.args.slots[0].turn_id = turn;
  const RosteringSlot slot = week.args.slots[0];
  const Uuid teacher = week.add_teacher();
  const Uuid partner = week.add_teacher();
  week.args.teachers[0].on_call_by_turn[turn] = 1;
  const Uuid subject = week.add_subject();
  week.add_room(30);
  const Uuid group = week.add_class_group();
  week.require(group, subject, teacher, 1, BlockPattern::spread(), partner);
  week.add_activity(1, {teacher}, ComplementaryScheduling::Independent, /*counts_as_teaching_load=*/true);
  week.add_activity(1, {teacher}, ComplementaryScheduling::Together, /*counts_as_teaching_load=*/false);

  const Variables variables = built(week.args);
  const auto presence = teaching_presence_by_slot_teacher(week.args, variables);
  const auto& teaching = std::get<ComplementaryVariable::Independent>(variables.complementary[0].variant);
  EXPECT_THAT(entry(presence, slot, teacher),
              ElementsAre(variables.class_sessions[0].var, teaching.per_teacher[0].slot_vars[0].var));
  EXPECT_THAT(entry(presence, slot, partner), ElementsAre(variables.class_sessions[0].var));
  // The general index holds all four: the lesson, the duty and both activities.
  EXPECT_EQ(entry(variables.slot_index.by_teacher, slot, teacher).size(), 4u);

  const auto occupancy = subject_occupancy_by_slot(variables.class_sessions, group, subject);
  EXPECT_THAT(occupancy.at(slot), ElementsAre(variables.class_sessions[0].var));
  // The query is keyed by group and subject, so passing a teacher id as the subject matches
  // nothing.
  EXPECT_TRUE(subject_occupancy_by_slot(variables.class_sessions, group, teacher).empty());
  (void)monday;
}

}  // namespace
