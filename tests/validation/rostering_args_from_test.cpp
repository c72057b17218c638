/*
 * Tests for rostering_args_from, which turns a School into the WeeklyRosteringArgs the validation
 * checks read, together with RosteringTeacher's on-call total and the RosteringSetupError
 * messages. Slots are compared after sorted because their order may change from build to build,
 * and slot_of gives the expected built form of a school slot. The DanglingReferences fixture
 * stores the small school as a memento and points it at ids that do not exist. It then rebuilds
 * the school from that memento, to pin down which unresolved references are dropped and which are
 * passed on.
 */
#include <algorithm>
#include <set>

#include "application/optimizer/rostering_setup_error.hpp"
#include "application/rostering/rostering_args_from.hpp"
#include "domain/school/memento/school_memento.hpp"
#include "quorvel_test/school_builder.hpp"
#include "validation_fixture.hpp"

namespace {

using namespace quorvel_test::small_school;
using quorvel_domain::school::School;
using quorvel_test::id;
using namespace quorvel_application::rostering;
using quorvel_application::optimizer::RosteringSetupError;
namespace memento = quorvel_domain::memento;
using quorvel_domain::school::RosterPin;
using quorvel_domain::school::TeacherSlotAvoidanceLevel;

std::vector<RosteringSlot> sorted(std::vector<RosteringSlot> slots) {
  // Sorts by every field, so two lists holding the same slots compare equal whatever order the
  // build chose.
  std::sort(slots.begin(), slots.end(), [](const RosteringSlot& a, const RosteringSlot& b) {
    return std::tuple(a.day_of_week, a.start, a.end, a.on_call_teachers_required, a.kind, a.turn_id) <
           std::tuple(b.day_of_week, b.start, b.end, b.on_call_teachers_required, b.kind, b.turn_id);
  });
  return slots;
}

RosteringSlot slot_of(const School& s, const Uuid& slot) {
  // The id must be in the school's schedule, since the slot that find returns is read directly.
  const auto* t = s.schedule().find(slot);
  return {t->day_of_week, t->start_time, t->end_time, t->on_call_teachers_required, t->kind, t->turn_id};
}

TEST(RosteringArgsFrom, CopiesTheSchoolsWeek) {
  const School school = make();
  // Stops the test if building the school hit a fatal failure, instead of going on to check a
  // partial school.
  ASSERT_FALSE(testing::Test::HasFatalFailure());
  const WeeklyRosteringArgs args = rostering_args_from(school);

  std::vector<RosteringSlot> expected_slots;
  // Every slot in the schedule, class or break, must appear in args.slots in its built form.
  for (const auto* slot : school.schedule().time_slots()) expected_slots.push_back(slot_of(school, slot->id));
  EXPECT_EQ(sorted(args.slots), sorted(expected_slots));

  ASSERT_EQ(args.teachers.size(), 3u);
  // Teachers keep the school's order; Ana owes 2 duties in kTurn.
  EXPECT_EQ(args.teachers[0], (RosteringTeacher{kAna, "Ana Alba", std::nullopt, {{kTurn, 2}}}));
  EXPECT_EQ(args.teachers[2].id, kCarla);
  EXPECT_EQ(args.subjects, (std::vector<RosteringSubject>{{kMaths, "Maths", {}},
                                                          {kEnglish, "English", {}},
                                                          {kScience, "Science", {}},
                                                          {kArt, "Art", {}},
                                                          {kMusic, "Music", {}}}));
  ASSERT_EQ(args.class_groups.size(), 2u);
  const auto* group = school.find_class_group(k1A);
  EXPECT_EQ(args.class_groups[0].id, k1A);
  EXPECT_EQ(args.class_groups[0].number_of_students, 25);
  // Requirements are copied in the school's order, each with subject, weekly count, block pattern,
  // teacher and co_teacher_id.
  ASSERT_EQ(args.class_groups[0].weekly_subject_requirements.size(), group->weekly_subject_requirements.size());
  for (std::size_t i = 0; i < group->weekly_subject_requirements.size(); ++i) {
    const auto& r = group->weekly_subject_requirements[i];
    EXPECT_EQ(args.class_groups[0].weekly_subject_requirements[i],
              (RosteringWeeklySubjectRequirement{r.subject_id, r.weekly_slots_required, r.block_pattern, r.teacher_id,
                                                 r.co_teacher_id}));
  }
  ASSERT_EQ(args.rooms.size(), 3u);
  EXPECT_EQ(args.rooms[2], (RosteringRoom{kLab, "Lab", 30, {kScience}}));
  ASSERT_EQ(args.complementary_activities.size(), 1u);
  // The one activity comes out naming all three teachers.
  EXPECT_EQ(args.complementary_activities[0].teacher_ids, (std::vector<Uuid>{kAna, kBen, kCarla}));
  // Carla's Strong avoidance and 1B's blocked slot both point at day 4 period 5 and carry that
  // slot's built form rather than its id.
  EXPECT_EQ(args.teacher_slot_avoidances,
            (std::vector<RosteringTeacherSlotAvoidance>{
                {kCarla, slot_of(school, slot_id(4, 5)), TeacherSlotAvoidanceLevel::Strong}}));
  EXPECT_EQ(args.class_group_slot_blocks,
            (std::vector<RosteringClassGroupSlotBlock>{{k1B, slot_of(school, slot_id(4, 5))}}));
  EXPECT_EQ(args.pins, (std::vector<RosteringPin>{RosteringPin::Session{k1A, kMaths, slot_of(school, slot_id(0, 0))}}));
  EXPECT_EQ(args.objectives, school.rostering_objectives());

  const auto* block = school.find_elective(kOptions);
  EXPECT_EQ(args.elective_blocks,
            (std::vector<RosteringElectiveBlock>{
                {kOptions, "Options", {{kArt, kAna, {}}, {kMusic, kBen, {}}}, {k1A, k1B}, 2, block->block_pattern}}));
  EXPECT_EQ(args.simultaneous_groups,
            (std::vector<RosteringSimultaneousGroup>{{kEnglishTogether,
                                                      "English together",
                                                      {RosteringSimultaneousMember::Requirement{k1A, kEnglish},
                                                       RosteringSimultaneousMember::Requirement{k1B, kEnglish}}}}));
  EXPECT_EQ(args.follows_groups,
            (std::vector<RosteringFollowsGroup>{{kScienceAfterMaths, "Science after maths",
                                                 RosteringFollowsMember::Requirement{k1A, kMaths},
                                                 RosteringFollowsMember::Requirement{k1A, kScience}, true}}));
}

TEST(RosteringArgsFrom, OnlyTheOrderOfSlotsDiffersBetweenBuilds) {
  const School school = make();
  ASSERT_FALSE(testing::Test::HasFatalFailure());
  const WeeklyRosteringArgs first = rostering_args_from(school);
  // Each of five rebuilds must equal the first once the first build's slot order is copied over,
  // so slot order is the only thing allowed to vary; some_order_differs records that it does vary.
  bool some_order_differs = false;
  for (int build = 0; build < 5; ++build) {
    WeeklyRosteringArgs again = rostering_args_from(school);
    some_order_differs = some_order_differs || again.slots != first.slots;
    EXPECT_EQ(sorted(again.slots), sorted(first.slots));
    // Copying the slot order first means any difference left is in some field other than slot
    // order.
    again.slots = first.slots;
    EXPECT_EQ(again, first);
  }
  // 35 slots: five equal shuffles in a row would be a fault, not luck.
  EXPECT_TRUE(some_order_differs);
}

// The small school with references the commands would never leave behind,
// written into its snapshot: the way such data reaches a school.
class DanglingReferences : public testing::Test {
 protected:
  // Each test starts from a fresh memento of the valid small school and edits it before building.
  void SetUp() override {
    School school = make();
    ASSERT_FALSE(HasFatalFailure());
    record_ = school.to_memento();
  }
  // Rebuilds the school from the memento on every call, so edits made to record_ before the call
  // are seen.
  WeeklyRosteringArgs args() const { return rostering_args_from(School::from_memento(record_)); }

  static memento::SimultaneousMemberMemento requirement(Uuid group, Uuid subject) {
    return memento::SimultaneousMemberMemento::requirement(group, subject);
  }
  static memento::SimultaneousMemberMemento block(Uuid block_id) {
    return memento::SimultaneousMemberMemento::elective_block(block_id);
  }

  memento::SchoolMemento record_;
  // kGone names nothing in the small school; kBlock is its real elective block.
  const Uuid kBlock = kOptions, kGone = id(0xff);
};

TEST_F(DanglingReferences, GroupsKeepOnlyMembersThatResolve) {
  // After unresolved members are dropped, "one left" keeps a single member and is dropped whole,
  // while "two left" keeps its two members in their order and survives.
  record_.simultaneous_groups = {
      {id(0, 0xc1), "one left", {requirement(k1A, kGone), block(kBlock)}},
      {id(0, 0xc2), "two left", {requirement(k1A, kMaths), block(kGone), requirement(kGone, kMaths), block(kBlock)}},
  };
  using FollowsMember = memento::FollowsMemberMemento;
  // A follows group is dropped when either side does not resolve, whether it is a requirement with
  // a gone subject or a gone block.
  record_.follows_groups = {
      {id(0, 0xf1), "after a gone subject", FollowsMember::requirement(k1A, kMaths),
       FollowsMember::requirement(k1B, kGone), true},
      {id(0, 0xf2), "kept", FollowsMember::elective_block(kBlock), FollowsMember::requirement(k1B, kEnglish), true},
      {id(0, 0xf3), "before a gone block", FollowsMember::elective_block(kGone),
       FollowsMember::requirement(k1B, kEnglish), false},
  };
  const WeeklyRosteringArgs built = args();

  EXPECT_EQ(built.simultaneous_groups,
            (std::vector<RosteringSimultaneousGroup>{{id(0, 0xc2),
                                                      "two left",
                                                      {RosteringSimultaneousMember::Requirement{k1A, kMaths},
                                                       RosteringSimultaneousMember::ElectiveBlock{kBlock}}}}));
  EXPECT_EQ(built.follows_groups,
            (std::vector<RosteringFollowsGroup>{{id(0, 0xf2), "kept", RosteringFollowsMember::ElectiveBlock{kBlock},
                                                 RosteringFollowsMember::Requirement{k1B, kEnglish}, true}}));
}

TEST_F(DanglingReferences, SlotReferencesThatAreGoneAreLeftOut) {
  // Only slot ids are resolved here: the avoidance on a gone slot goes while the gone teacher's
  // stays, so with Carla's existing one 2 remain.
  record_.teacher_slot_avoidances.push_back({kAna, kGone, TeacherSlotAvoidanceLevel::Blocked});
  record_.teacher_slot_avoidances.push_back({kGone, slot_id(1, 1), TeacherSlotAvoidanceLevel::Soft});
  // Class blocks work the same way: the one on a gone slot is dropped, the gone group's is kept
  // after the existing 1B block.
  record_.class_group_slot_blocks.push_back({k1A, kGone});
  record_.class_group_slot_blocks.push_back({kGone, slot_id(1, 1)});
  // Of the three new pins only the one on a gone slot is dropped; with the school's own pin that
  // leaves 3.
  record_.roster_pins.push_back(RosterPin::session(k1B, kMaths, kGone));
  record_.roster_pins.push_back(RosterPin::session(k1B, kGone, slot_id(1, 1)));
  record_.roster_pins.push_back(RosterPin::elective_block_slot(kGone, slot_id(2, 2)));
  // The school is kept here, unlike in args(), so slot_of can read its slots for the expected
  // values.
  const School school = School::from_memento(record_);
  const WeeklyRosteringArgs built = rostering_args_from(school);

  const auto has_avoidance_of = [&](Uuid teacher) {
    return std::any_of(built.teacher_slot_avoidances.begin(), built.teacher_slot_avoidances.end(),
                       [&](const auto& a) { return a.teacher_id == teacher; });
  };
  EXPECT_EQ(built.teacher_slot_avoidances.size(), 2u);
  EXPECT_TRUE(has_avoidance_of(kGone)) << "the teacher is not checked";
  EXPECT_EQ(built.class_group_slot_blocks,
            (std::vector<RosteringClassGroupSlotBlock>{{k1B, slot_of(school, slot_id(4, 5))},
                                                       {kGone, slot_of(school, slot_id(1, 1))}}));
  EXPECT_EQ(built.pins.size(), 3u) << "stale pins on existing slots stay for the optimizer to report";
  // The pin that stays despite its gone block is the one whose slot still exists.
  EXPECT_TRUE(std::count(built.pins.begin(), built.pins.end(),
                         RosteringPin(RosteringPin::ElectiveBlockSlot{kGone, slot_of(school, slot_id(2, 2))})));
}

TEST_F(DanglingReferences, AWeekWithoutSlotsDropsEverySlotReference) {
  // With no slots every slot reference drops out, while the class groups are still built.
  record_.schedule.time_slots.clear();
  const WeeklyRosteringArgs built = args();
  EXPECT_TRUE(built.slots.empty());
  EXPECT_TRUE(built.teacher_slot_avoidances.empty());
  EXPECT_TRUE(built.class_group_slot_blocks.empty());
  EXPECT_TRUE(built.pins.empty());
  EXPECT_EQ(built.class_groups.size(), 2u);
}

TEST(RosteringArgsFrom, AnActivityForEveryTeacherInASchoolWithoutTeachers) {
  // The activity is built for every teacher, so a school without teachers gives it an empty list.
  School school(id(0, 1), "No staff");
  school.add_complementary_activity(id(0, 0xd1), "Meetings");
  const WeeklyRosteringArgs built = rostering_args_from(school);
  ASSERT_EQ(built.complementary_activities.size(), 1u);
  EXPECT_TRUE(built.complementary_activities[0].teacher_ids.empty());
}

TEST(RosteringTeacher, TotalOnCallLeavesOutNegativeCounts) {
  // 2 + 0 counts and -1 is left out, giving a total of 2.
  const RosteringTeacher teacher{id(0, 1), "T", {}, {{id(0, 0xa1), 2}, {id(0, 0xa2), 0}, {id(0, 0xa3), -1}}};
  EXPECT_EQ(teacher.total_on_call(), 2u);
}

TEST(RosteringSetupError, Messages) {
  const Uuid a = id(0, 0xa), b = id(0, 0xb);
  // Each error variant prints its ids in hyphenated lowercase form inside a fixed sentence; using
  // a = 0xa and b = 0xb shows where each id lands.
  const std::pair<RosteringSetupError, std::string> cases[] = {
      {RosteringSetupError::MissingClassTeacher{a, b},
       "class group 00000000-0000-4000-8000-00000000000a subject 00000000-0000-4000-8000-00000000000b has no teacher "
       "assigned"},
      {RosteringSetupError::MissingElectiveTeacher{a, b},
       "elective block 00000000-0000-4000-8000-00000000000a subject 00000000-0000-4000-8000-00000000000b has no "
       "teacher "
       "assigned"},
      {RosteringSetupError::NoRoomForClassGroup{a, b},
       "no valid room found for class group 00000000-0000-4000-8000-00000000000a subject "
       "00000000-0000-4000-8000-00000000000b"},
      {RosteringSetupError::UnknownPreassignedTeacher{a},
       "pre-assigned teacher 00000000-0000-4000-8000-00000000000a not found in teacher list"},
      {RosteringSetupError::NoRoomForElectiveBlock{a, b},
       "no valid room found for elective block 00000000-0000-4000-8000-00000000000a subject "
       "00000000-0000-4000-8000-00000000000b"},
      {RosteringSetupError::StalePin{a},
       "the pin on 00000000-0000-4000-8000-00000000000a references a session that no longer exists at its pinned slot"},
  };
  for (const auto& [error, message] : cases) EXPECT_EQ(error.message(), message);
}

}  // namespace
