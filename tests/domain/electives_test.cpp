/*
 * Tests the school's elective-block commands. The fixture builds a 30-slot week, three subjects,
 * three teachers, class groups A and B, and a drama requirement for C. SetUp adds block
 * "Languages" and then puts it in a simultaneous group beside that requirement. Each test issues
 * commands on f.school and checks the stored block, its block pattern, the roster pins, and the
 * groups that go with the block. The refusal table pairs each command with the error kind its
 * first failing check should report, so the order of the cases also records the order of the
 * checks.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "quorvel_test/school_builder.hpp"
#include "school_commands_support.hpp"

namespace {

using namespace quorvel_test;
using school_commands_test::expect_refusals;
using school_commands_test::Refusal;
using Kind = quorvel_domain::DomainError::Kind;
using Assignments = std::vector<ElectiveSubjectAssignment>;

// Builds an assignment with only a subject, for cases where the teachers do not matter.
ElectiveSubjectAssignment taught(const Uuid& subject) { return {subject, std::nullopt, std::nullopt}; }

// Six days of five class slots (30 in the week). Block "Languages" (three a
// week, class groups A and B) teaches maths by T and physics by U with V.
// Art has no teacher yet. "Parallel" runs the block beside C's drama.
class ElectiveBlocks : public ::testing::Test {
 protected:
  // Members initialise in declaration order, so the builder must come first. Every id below is
  // drawn from it in the order written.
  SchoolBuilder f;
  // Six days of five slots each; week[day][slot] gives a slot id for pins.
  std::vector<std::vector<Uuid>> week = f.week(6, 5);
  Uuid maths = f.subject("Maths");
  Uuid physics = f.subject("Physics");
  Uuid art = f.subject("Art");
  Uuid t = f.teacher("T");
  Uuid u = f.teacher("U");
  Uuid v = f.teacher("V");
  Uuid a = f.class_group("A");
  Uuid b = f.class_group("B");
  // The pair is (class group, subject), as its use in SimultaneousMember::requirement below shows;
  // its first element is class group C.
  std::pair<Uuid, Uuid> drama = f.requirement(3, "C");
  Uuid c = drama.first;
  // Reserved ids only; nothing is stored under them until SetUp adds the block and the group.
  Uuid languages = f.next_id();
  Uuid parallel = f.next_id();

  // The block must exist before the simultaneous group can name it as a member.
  void SetUp() override {
    // Maths has a primary teacher only, physics has primary u and co-teacher v, and art has
    // neither.
    expect_ok(f.school.add_elective_block(
        languages, "Languages", {{maths, t, std::nullopt}, {physics, u, v}, {art, std::nullopt, std::nullopt}}, {a, b},
        3));
    expect_ok(f.school.add_simultaneous_group(
        parallel, "Parallel",
        {SimultaneousMember::elective_block(languages), SimultaneousMember::requirement(drama.first, drama.second)}));
  }
  // Dereferences without a null check, so tests call it only while the block still exists.
  const ElectiveBlock& block() const { return *f.school.find_elective(languages); }
};

// The participants are a set, so {c, a} compares equal to {a, c}.
TEST_F(ElectiveBlocks, AddStoresTheBlockWithTheDefaultPattern) {
  const Uuid id = f.next_id();
  // With no pattern given, a count of 8 is stored as four fixed blocks of two.
  expect_ok(f.school.add_elective_block(id, "Sports", {{art, v, std::nullopt}}, {c, a}, 8));
  EXPECT_EQ(
      *f.school.find_elective(id),
      (ElectiveBlock{id, "Sports", {{art, v, std::nullopt}}, {a, c}, 8, BlockPattern::fixed_blocks({2, 2, 2, 2})}));
  // The fixture's count of 3 got the spread pattern instead.
  EXPECT_EQ(block().block_pattern, BlockPattern::spread());
  // Names differing only in a non-ASCII letter's case are different.
  expect_ok(f.school.add_elective_block(f.next_id(), "Ñu", {taught(art)}, {a}, 1));
  expect_ok(f.school.add_elective_block(f.next_id(), "ñu", {taught(art)}, {a}, 1));
}

// With no time slots defined there is no weekly capacity to exceed.
TEST(ElectiveBlocksWithoutClassSlots, AcceptAnyCountWithSpread) {
  SchoolBuilder f;
  const Uuid id = f.next_id();
  expect_ok(f.school.add_elective_block(id, "Any", {taught(f.subject())}, {f.class_group()}, 31));
  EXPECT_EQ(f.school.find_elective(id)->block_pattern, BlockPattern::spread());
  // Even a negative count is not refused here.
  expect_ok(f.school.set_elective_block_weekly_slots(id, -2));
}

TEST_F(ElectiveBlocks, RefusalsReportTheFirstFailingCheck) {
  const Uuid unknown = f.next_id();
  // Fetches a fresh id each time a case is built and copies it into the returned command, so each
  // add uses an id nothing holds yet. The weekly count defaults to the fixture's 3.
  auto add = [&](std::string name, Assignments assignments, std::set<Uuid> participants, std::int32_t weekly = 3) {
    return
        [=, id = f.next_id()](School& s) { return s.add_elective_block(id, name, assignments, participants, weekly); };
  };
  // Case pairs show which check comes first. Name clashes come before subject checks, and subject
  // checks before participant checks. Teacher existence comes before the primary-teacher rule.
  // Subject existence comes before duplicate subjects. Capacity and name checks come before the
  // lookup of the block.
  const std::vector<Refusal> cases = {
      {"name in other capitals first", add("LANGUAGES", {}, {}), Kind::DuplicatedElectiveBlockName},
      {"no subject, before no participant", add("New", {}, {}), Kind::ElectiveBlockRequiresSubjects},
      {"a teacher also co-teaching", add("New", {{maths, t, std::nullopt}, {physics, u, t}}, {a}),
       Kind::DuplicatedTeacherInElectiveBlock},
      {"co-teacher same as primary", add("New", {{maths, t, t}}, {a}), Kind::CoTeacherSameAsPrimary},
      {"co-teacher without primary", add("New", {{maths, std::nullopt, u}}, {a}),
       Kind::CoTeacherRequiresPrimaryTeacher},
      {"unknown co-teacher without primary", add("New", {{maths, std::nullopt, unknown}}, {a}), Kind::TeacherNotFound},
      {"unknown primary teacher", add("New", {{maths, unknown, std::nullopt}}, {a}), Kind::TeacherNotFound},
      {"a subject twice", add("New", {{maths, t, std::nullopt}, {maths, u, std::nullopt}}, {a}),
       Kind::DuplicatedSubjectInElectiveBlock},
      {"an unknown subject twice fails at the first", add("New", {taught(unknown), taught(unknown)}, {a}),
       Kind::SubjectNotFound},
      {"no participant", add("New", {taught(maths)}, {}), Kind::ElectiveBlockRequiresParticipants},
      {"unknown participant", add("New", {taught(maths)}, {a, unknown}), Kind::ClassGroupNotFound},
      {"31 weekly slots of 30", add("New", {taught(maths)}, {a}, 31), Kind::WeeklySlotsExceedScheduleCapacity},
      {"rename to a taken name before an unknown block",
       [=](School& s) { return s.rename_elective_block(unknown, "languages"); }, Kind::DuplicatedElectiveBlockName},
      {"rename an unknown block", [=](School& s) { return s.rename_elective_block(unknown, "New"); },
       Kind::ElectiveBlockNotFound},
      {"subjects of an unknown block", [=](School& s) { return s.set_elective_block_subjects(unknown, {}); },
       Kind::ElectiveBlockNotFound},
      {"no subjects", [=, this](School& s) { return s.set_elective_block_subjects(languages, {}); },
       Kind::ElectiveBlockRequiresSubjects},
      {"participants of an unknown block", [=](School& s) { return s.set_elective_block_participants(unknown, {}); },
       Kind::ElectiveBlockNotFound},
      {"no participants", [=, this](School& s) { return s.set_elective_block_participants(languages, {}); },
       Kind::ElectiveBlockRequiresParticipants},
      {"unknown participant", [=, this](School& s) { return s.set_elective_block_participants(languages, {unknown}); },
       Kind::ClassGroupNotFound},
      {"a participant another member of its group involves",
       [=, this](School& s) {
         // C takes part in drama, which sits beside this block in "Parallel", so the two members
         // would share a class group.
         return s.set_elective_block_participants(languages, {a, c});
       },
       Kind::SimultaneousMembersShareClassGroup},
      {"count over capacity before an unknown block",
       [=](School& s) { return s.set_elective_block_weekly_slots(unknown, 31); },
       Kind::WeeklySlotsExceedScheduleCapacity},
      {"count of an unknown block", [=](School& s) { return s.set_elective_block_weekly_slots(unknown, 2); },
       Kind::ElectiveBlockNotFound},
      {"pattern of an unknown block",
       [=](School& s) { return s.set_elective_block_block_pattern(unknown, BlockPattern::fixed_blocks({})); },
       Kind::ElectiveBlockNotFound},
      {"a pattern not summing to the count",
       [=, this](School& s) { return s.set_elective_block_block_pattern(languages, BlockPattern::fixed_blocks({2})); },
       Kind::FixedBlocksSumMismatch},
      {"unknown teacher before an unknown block",
       [=, this](School& s) { return s.set_elective_block_subject_teacher(unknown, maths, unknown); },
       Kind::TeacherNotFound},
      {"teacher of an unknown block",
       [=, this](School& s) { return s.set_elective_block_subject_teacher(unknown, maths, t); },
       Kind::ElectiveBlockNotFound},
      {"teacher of a subject not in the block",
       [=, this](School& s) { return s.set_elective_block_subject_teacher(languages, unknown, t); },
       Kind::ElectiveBlockSubjectNotInBlock},
      {"the subject's co-teacher as its teacher",
       [=, this](School& s) { return s.set_elective_block_subject_teacher(languages, physics, v); },
       Kind::CoTeacherSameAsPrimary},
      {"another subject's teacher",
       [=, this](School& s) { return s.set_elective_block_subject_teacher(languages, art, t); },
       Kind::DuplicatedTeacherInElectiveBlock},
      {"another subject's co-teacher",
       [=, this](School& s) { return s.set_elective_block_subject_teacher(languages, maths, v); },
       Kind::DuplicatedTeacherInElectiveBlock},
      {"unknown co-teacher before an unknown block",
       [=, this](School& s) { return s.assign_co_teacher_to_elective_subject(unknown, maths, unknown); },
       Kind::TeacherNotFound},
      {"co-teacher of an unknown block",
       [=, this](School& s) { return s.assign_co_teacher_to_elective_subject(unknown, maths, u); },
       Kind::ElectiveBlockNotFound},
      {"co-teacher of a subject not in the block",
       [=, this](School& s) { return s.assign_co_teacher_to_elective_subject(languages, unknown, u); },
       Kind::ElectiveBlockSubjectNotInBlock},
      {"co-teacher without primary",
       [=, this](School& s) { return s.assign_co_teacher_to_elective_subject(languages, art, u); },
       Kind::CoTeacherRequiresPrimaryTeacher},
      {"co-teacher same as primary",
       [=, this](School& s) { return s.assign_co_teacher_to_elective_subject(languages, maths, t); },
       Kind::CoTeacherSameAsPrimary},
      {"co-teacher teaching another subject",
       [=, this](School& s) { return s.assign_co_teacher_to_elective_subject(languages, maths, u); },
       Kind::DuplicatedTeacherInElectiveBlock},
      {"remove co-teacher of an unknown block",
       [=, this](School& s) { return s.remove_co_teacher_from_elective_subject(unknown, maths); },
       Kind::ElectiveBlockNotFound},
      {"remove co-teacher of a subject not in the block",
       [=, this](School& s) { return s.remove_co_teacher_from_elective_subject(languages, unknown); },
       Kind::ElectiveBlockSubjectNotInBlock},
      {"remove an unknown block", [=](School& s) { return s.remove_elective_block(unknown); },
       Kind::ElectiveBlockNotFound},
  };
  // The whole table runs against the fixture school.
  expect_refusals(f.school, cases);
}

// Test access sets a {2, 1} pattern directly, without going through the commands, so the reset to
// the default below can be seen.
TEST_F(ElectiveBlocks, AMemberBlocksCountIsLockedButMayBeSetAgain) {
  SchoolTestAccess::set_elective_pattern(f.school, languages, BlockPattern::fixed_blocks({2, 1}));
  // The block belongs to "Parallel", so a different count is refused and the error names that
  // group.
  const auto locked = f.school.set_elective_block_weekly_slots(languages, 4);
  ASSERT_FALSE(locked);
  EXPECT_EQ(locked.error(), quorvel_domain::DomainError::elective_block_locked("Parallel"));
  // The same count passes and resets the pattern to the default.
  expect_ok(f.school.set_elective_block_weekly_slots(languages, 3));
  EXPECT_EQ(block().block_pattern, BlockPattern::spread());
  // Patterns are not locked.
  expect_ok(f.school.set_elective_block_block_pattern(languages, BlockPattern::fixed_blocks({1, 2}, {1})));
  EXPECT_EQ(block().block_pattern, BlockPattern::fixed_blocks({1, 2}, {1}));
}

TEST_F(ElectiveBlocks, NewCountTakesTheDefaultPatternAndPrunesPins) {
  // Leaving the group unlocks the count.
  expect_ok(f.school.remove_simultaneous_group(parallel));
  // Pins the first slot of days 0, 1 and 2 to the block.
  for (std::size_t day = 0; day < 3; ++day) {
    expect_ok(f.school.pin_roster_slot(RosterPin::elective_block_slot(languages, week[day][0])));
  }
  // A count of 8 replaces the pattern with four blocks of two.
  expect_ok(f.school.set_elective_block_weekly_slots(languages, 8));
  EXPECT_EQ(block().block_pattern, BlockPattern::fixed_blocks({2, 2, 2, 2}));
  EXPECT_EQ(block().weekly_slots_required, 8);
  // Only two pins fit a count of 2. The day-0 and day-1 pins stay and the day-2 pin is dropped.
  expect_ok(f.school.set_elective_block_weekly_slots(languages, 2));
  EXPECT_EQ(f.school.roster_pins(), (std::vector{RosterPin::elective_block_slot(languages, week[0][0]),
                                                 RosterPin::elective_block_slot(languages, week[1][0])}));
}

TEST_F(ElectiveBlocks, ParticipantsArePinnedAsTheyAreNow) {
  const Uuid e_history = f.subject("History");
  // A gets one weekly history lesson, pinned to the first slot of day 1.
  f.require(a, e_history, 1);
  expect_ok(f.school.pin_roster_slot(RosterPin::session(a, e_history, week[1][0])));
  expect_ok(f.school.pin_roster_slot(RosterPin::elective_block_slot(languages, week[0][0])));
  expect_ok(f.school.pin_roster_slot(RosterPin::elective_block_slot(languages, week[2][1])));
  // With A out, only B takes part. The block's pins on days 0 and 2 stay.
  expect_ok(f.school.set_elective_block_participants(languages, {b}));
  // A no longer takes part, so the block may now take the slot A's history lesson is pinned to.
  expect_ok(f.school.pin_roster_slot(RosterPin::elective_block_slot(languages, week[1][0])));
  // A takes part again: the block's pin beside A's lesson goes, the lesson
  // pin coming first in set order.
  expect_ok(f.school.set_elective_block_participants(languages, {a, b}));
  EXPECT_EQ(block().participating_class_group_ids, (std::set{a, b}));
  EXPECT_EQ(f.school.roster_pins(), (std::vector{RosterPin::session(a, e_history, week[1][0]),
                                                 RosterPin::elective_block_slot(languages, week[0][0]),
                                                 RosterPin::elective_block_slot(languages, week[2][1])}));
}

TEST_F(ElectiveBlocks, SubjectsAndTeachersChangeWithoutTouchingPinsOrGroups) {
  expect_ok(f.school.pin_roster_slot(RosterPin::elective_block_slot(languages, week[0][0])));
  // A copy of the school, kept to compare the pins after the change.
  const School before = f.school;
  // Art is given u as primary teacher and t as co-teacher, replacing all three subjects.
  expect_ok(f.school.set_elective_block_subjects(languages, {{art, u, t}}));
  EXPECT_EQ(block().subject_assignments, (Assignments{{art, u, t}}));
  EXPECT_EQ(f.school.roster_pins(), before.roster_pins());
  // The block is still in "Parallel", so that group survives the subject change.
  EXPECT_EQ(f.school.simultaneous_groups().size(), 1u);
  // Renaming to its own name in other capitals is not treated as a clash with itself.
  expect_ok(f.school.rename_elective_block(languages, "LANGUAGES"));
  EXPECT_EQ(block().name, "LANGUAGES");
}

TEST_F(ElectiveBlocks, TeacherCommandsKeepOneTeacherPerBlock) {
  // A new primary teacher keeps the co-teacher.
  expect_ok(f.school.set_elective_block_subject_teacher(languages, physics, f.teacher("W")));
  EXPECT_EQ(block().subject_assignments[1].co_teacher_id, v);
  // u taught physics until W took over, so u is free for art.
  expect_ok(f.school.set_elective_block_subject_teacher(languages, art, u));
  // Assigning the subject's own co-teacher again is fine.
  expect_ok(f.school.assign_co_teacher_to_elective_subject(languages, physics, v));
  // Clearing the teacher clears the co-teacher.
  expect_ok(f.school.set_elective_block_subject_teacher(languages, physics, std::nullopt));
  EXPECT_EQ(block().subject_assignments[1], (ElectiveSubjectAssignment{physics, std::nullopt, std::nullopt}));
  // v left physics with the cleared teacher, so v may co-teach art.
  expect_ok(f.school.assign_co_teacher_to_elective_subject(languages, art, v));
  expect_ok(f.school.remove_co_teacher_from_elective_subject(languages, art));
  // Removing a co-teacher that is already absent is not refused.
  expect_ok(f.school.remove_co_teacher_from_elective_subject(languages, art));
  EXPECT_EQ(block().subject_assignments,
            (Assignments{{maths, t, std::nullopt}, {physics, std::nullopt, std::nullopt}, {art, u, std::nullopt}}));
}

TEST_F(ElectiveBlocks, RemovingABlockTakesItsGroupsAndPins) {
  const Uuid history = f.subject("History");
  f.require(a, history, 2);
  // A's history comes first and the block follows it, with breaks not allowed.
  expect_ok(f.school.add_follows_group(f.next_id(), "Then", FollowsMember::requirement(a, history),
                                       FollowsMember::elective_block(languages), false));
  expect_ok(f.school.pin_roster_slot(RosterPin::elective_block_slot(languages, week[0][0])));
  // Removing the block takes "Parallel" (left with drama alone), the follows group and the block's
  // pin.
  expect_ok(f.school.remove_elective_block(languages));
  EXPECT_EQ(f.school.find_elective(languages), nullptr);
  EXPECT_TRUE(f.school.simultaneous_groups().empty());
  EXPECT_TRUE(f.school.follows_groups().empty());
  EXPECT_TRUE(f.school.roster_pins().empty());
}

}  // namespace
