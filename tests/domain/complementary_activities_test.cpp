/*
 * Tests the complementary-activity commands of School against the fixture built by
 * activity_school: which error kind each refused command reports, the defaults a new activity
 * takes, how codes are normalised and kept unique, how participant lists are stored, and how
 * removing a teacher edits those lists. Each test starts from its own School, so no state passes
 * between tests. Teachers and activities are added before participants are set, because setting
 * participants checks that each teacher exists.
 */
#include <vector>

#include <gtest/gtest.h>

#include "school_commands_support.hpp"

namespace school_commands_test {
namespace {

using quorvel_domain::SubjectColor;
using quorvel_domain::school::ComplementaryActivity;
using quorvel_domain::school::ComplementaryScheduling;

// Fixed identifiers shared by the fixture and the cases. kUnknown is never added in this file, so
// any command on it reaches the not-found or earlier checks.
const Uuid kSchool = id(0x50);
const Uuid kTutoring = id(0x41);
const Uuid kMeeting = id(0x42);
const Uuid kAna = id(0x21);
const Uuid kBruno = id(0x22);
const Uuid kUnknown = id(0xee);

// Two teachers and two activities. Only Meeting gets an explicit participant list, in the order
// Bruno then Ana, so Tutoring keeps the default nullopt list that later tests compare against.
School activity_school() {
  School school(kSchool, "IES Demo");
  ok(school.add_teacher(kAna, "1A", "Ana"));
  ok(school.add_teacher(kBruno, "2B", "Bruno"));
  school.add_complementary_activity(kTutoring, "Tutoring");
  school.add_complementary_activity(kMeeting, "Family meeting");
  ok(school.set_complementary_activity_participants(kMeeting, std::vector<Uuid>{kBruno, kAna}));
  return school;
}

// The order of the table also records the order of the checks. A code's format is checked before
// its uniqueness, and uniqueness before the activity's existence. Weekly hours are checked before
// existence. Each participant's existence is checked before the activity's. So a command on
// kUnknown only reports ComplementaryActivityNotFound when its other arguments pass.
TEST(ComplementaryActivities, RefusedCommandsReportTheFirstFailingCheckAndChangeNothing) {
  const std::vector<Refusal> cases = {
      {"rename unknown", [](School& s) { return s.rename_complementary_activity(kUnknown, "X"); },
       Kind::ComplementaryActivityNotFound},
      {"code with a digit", [](School& s) { return s.modify_complementary_activity_code(kTutoring, "T1"); },
       Kind::InvalidComplementaryActivityCode},
      {"code of five letters", [](School& s) { return s.modify_complementary_activity_code(kTutoring, "TUTOR"); },
       Kind::InvalidComplementaryActivityCode},
      {"another activity's code, even for an unknown activity",
       [](School& s) { return s.modify_complementary_activity_code(kUnknown, " tuto "); },
       Kind::DuplicatedComplementaryActivityCode},
      {"free code of an unknown activity",
       [](School& s) { return s.modify_complementary_activity_code(kUnknown, "XY"); },
       Kind::ComplementaryActivityNotFound},
      {"colour of an unknown activity",
       [](School& s) { return s.set_complementary_activity_color(kUnknown, SubjectColor{}); },
       Kind::ComplementaryActivityNotFound},
      {"zero weekly hours, even for an unknown activity",
       [](School& s) { return s.set_complementary_activity_weekly_hours(kUnknown, 0); },
       Kind::InvalidComplementaryWeeklyHours},
      {"negative weekly hours", [](School& s) { return s.set_complementary_activity_weekly_hours(kTutoring, -3); },
       Kind::InvalidComplementaryWeeklyHours},
      {"weekly hours of an unknown activity",
       [](School& s) { return s.set_complementary_activity_weekly_hours(kUnknown, 2); },
       Kind::ComplementaryActivityNotFound},
      {"an unknown participant, even for an unknown activity",
       [](School& s) {
         return s.set_complementary_activity_participants(kUnknown, std::vector<Uuid>{kAna, kUnknown});
       },
       Kind::TeacherNotFound},
      {"participants of an unknown activity",
       [](School& s) { return s.set_complementary_activity_participants(kUnknown, std::nullopt); },
       Kind::ComplementaryActivityNotFound},
      {"scheduling of an unknown activity",
       [](School& s) { return s.set_complementary_activity_scheduling(kUnknown, ComplementaryScheduling::Together); },
       Kind::ComplementaryActivityNotFound},
      {"teaching load of an unknown activity",
       [](School& s) { return s.set_complementary_activity_counts_as_teaching_load(kUnknown, true); },
       Kind::ComplementaryActivityNotFound},
      {"remove unknown", [](School& s) { return s.remove_complementary_activity(kUnknown); },
       Kind::ComplementaryActivityNotFound},
  };
  // Every case in the table is run against the one fixture from activity_school, with the labels
  // naming the kind each case expects.
  expect_refusals(activity_school(), cases);
}

// Derived codes: "Tutoring" gives "TUTO". "tutor group" would give the same four letters, which
// the first activity already holds, so it gets "TUTA". Colours go the same way: the first activity
// takes the first palette colour #2f4ea8 and the second takes the next one, #0891b2.
TEST(ComplementaryActivities, NewActivitiesTakeDefaultsAndCodesAndColoursOfTheirOwn) {
  School school(kSchool, "IES Demo");
  // Subjects do not count: the first activity still takes the first palette
  // colour and the code a subject already has.
  ok(school.add_subject(id(1), "Tutoring"));
  school.add_complementary_activity(kTutoring, "Tutoring");
  school.add_complementary_activity(kMeeting, "tutor group");
  const ComplementaryActivity* first = school.find_complementary_activity(kTutoring);
  const ComplementaryActivity* second = school.find_complementary_activity(kMeeting);
  EXPECT_EQ(first->code, "TUTO");
  EXPECT_EQ(first->color.as_hex(), "#2f4ea8");
  EXPECT_EQ(second->code, "TUTA");
  EXPECT_EQ(second->color.as_hex(), "#0891b2");
  EXPECT_EQ(first->weekly_hours, 1);
  EXPECT_EQ(first->participants, std::nullopt);
  EXPECT_EQ(first->scheduling, ComplementaryScheduling::Independent);
  EXPECT_FALSE(first->counts_as_teaching_load);
}

// Meeting is first moved off every default (3 hours, Together, counted as teaching load) so that
// the reset shows on each field.
TEST(ComplementaryActivities, AddingUnderAnExistingIdentifierResetsTheActivity) {
  School school = activity_school();
  ok(school.set_complementary_activity_weekly_hours(kMeeting, 3));
  ok(school.set_complementary_activity_scheduling(kMeeting, ComplementaryScheduling::Together));
  ok(school.set_complementary_activity_counts_as_teaching_load(kMeeting, true));
  // A copy is kept, not a pointer, because the re-add replaces the stored activity.
  const ComplementaryActivity old = *school.find_complementary_activity(kMeeting);
  school.add_complementary_activity(kMeeting, "Family meeting");
  const ComplementaryActivity* reset = school.find_complementary_activity(kMeeting);
  EXPECT_EQ(reset->weekly_hours, 1);
  EXPECT_EQ(reset->participants, std::nullopt);
  EXPECT_EQ(reset->scheduling, ComplementaryScheduling::Independent);
  EXPECT_FALSE(reset->counts_as_teaching_load);
  // Its old code and colour still counted as taken.
  EXPECT_NE(reset->code, old.code);
  EXPECT_NE(reset->color, old.color);
}

// Setting " tut " trims and upper-cases it to "TUT". Setting TUT again on the same activity is
// accepted, so an activity's own code never counts as a duplicate of itself. Meeting asking for
// "tut" clashes after normalising.
TEST(ComplementaryActivities, CodesAreNormalisedAndUniqueAmongActivities) {
  School school = activity_school();
  ok(school.modify_complementary_activity_code(kTutoring, "  tut "));
  EXPECT_EQ(school.find_complementary_activity(kTutoring)->code, "TUT");
  ok(school.modify_complementary_activity_code(kTutoring, "TUT"));
  EXPECT_FALSE(school.modify_complementary_activity_code(kMeeting, "tut").has_value());
}

// {Bruno, Ana, Bruno} is stored as {Bruno, Ana}, keeping first occurrences in their order. An
// empty vector stays an empty vector and nullopt stays nullopt, so the two values are kept
// distinct.
TEST(ComplementaryActivities, ParticipantsKeepFirstOccurrencesAndAnEmptyListIsNotEveryTeacher) {
  School school = activity_school();
  ok(school.set_complementary_activity_participants(kTutoring, std::vector<Uuid>{kBruno, kAna, kBruno}));
  EXPECT_EQ(school.find_complementary_activity(kTutoring)->participants, (std::vector<Uuid>{kBruno, kAna}));
  ok(school.set_complementary_activity_participants(kTutoring, std::vector<Uuid>{}));
  EXPECT_EQ(school.find_complementary_activity(kTutoring)->participants, std::vector<Uuid>{});
  ok(school.set_complementary_activity_participants(kTutoring, std::nullopt));
  EXPECT_EQ(school.find_complementary_activity(kTutoring)->participants, std::nullopt);
}

// An empty name is accepted. The explicit colour #0891b2 is also accepted, although in the
// defaults test it is the colour the second activity took.
TEST(ComplementaryActivities, FieldsChangeInPlaceUntilRemoval) {
  School school = activity_school();
  ok(school.rename_complementary_activity(kTutoring, ""));
  ok(school.set_complementary_activity_color(kTutoring, *SubjectColor::parse("#0891b2")));
  EXPECT_EQ(school.find_complementary_activity(kTutoring)->name, "");
  EXPECT_EQ(school.find_complementary_activity(kTutoring)->color.as_hex(), "#0891b2");
  ok(school.remove_complementary_activity(kTutoring));
  EXPECT_EQ(school.complementary_activities().size(), 1U);
  // After removal the activity is gone for every command, so a rename reports not-found instead of
  // succeeding.
  EXPECT_EQ(school.rename_complementary_activity(kTutoring, "X").error().kind(), Kind::ComplementaryActivityNotFound);
}

// Removing Ana turns Meeting's {Bruno, Ana} into {Bruno}. Tutoring's nullopt list is left as
// nullopt. Removing Bruno as well leaves an empty list, not nullopt.
TEST(ComplementaryActivities, RemovingATeacherTakesItOutOfExplicitParticipantLists) {
  School school = activity_school();
  ok(school.remove_teacher(kAna));
  EXPECT_EQ(school.find_complementary_activity(kMeeting)->participants, std::vector<Uuid>{kBruno});
  EXPECT_EQ(school.find_complementary_activity(kTutoring)->participants, std::nullopt);
  ok(school.remove_teacher(kBruno));
  EXPECT_EQ(school.find_complementary_activity(kMeeting)->participants, std::vector<Uuid>{});
}

}  // namespace
}  // namespace school_commands_test
