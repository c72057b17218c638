/*
 * Tests the School commands for departments, subjects and teachers: which error kind each refused
 * command reports, name and code normalisation, derived codes and palette colours, id-card rules,
 * and on-call counts per turn. It also tests what removing a department, subject or teacher does
 * to the entities that refer to it: requirements, rooms, pins, elective blocks, follows groups and
 * simultaneous groups. people_school and school_with_blocks build the fixtures, and each test
 * starts from a fresh copy. Entities must be added before they are referred to, since every
 * command checks the identifiers it is given.
 */
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "school_commands_support.hpp"

namespace school_commands_test {
namespace {

using quorvel_domain::SubjectColor;
using quorvel_domain::school::DayOfWeek;
using quorvel_domain::school::FollowsMember;
using quorvel_domain::school::RosterPin;
using quorvel_domain::school::SimultaneousMember;

// kUnknown is never added, so commands on it reach the not-found checks unless an earlier check
// fails first.
const Uuid kSchool = id(0x50);
const Uuid kSciences = id(0x01);
const Uuid kLanguages = id(0x02);
const Uuid kMaths = id(0x11);
const Uuid kPhysics = id(0x12);
const Uuid kAna = id(0x21);
const Uuid kBruno = id(0x22);
const Uuid kMorning = id(0x31);
const Uuid kUnknown = id(0xee);

// Two departments, two subjects, two teachers with distinct id cards, and one turn, Morning, for
// the on-call tests. No teacher or subject is placed in a department yet.
School people_school() {
  School school(kSchool, "IES Demo");
  ok(school.add_department(kSciences, "Sciences"));
  ok(school.add_department(kLanguages, "Languages"));
  ok(school.add_subject(kMaths, "Maths"));
  ok(school.add_subject(kPhysics, "Physics"));
  ok(school.add_teacher(kAna, "11111111A", "Ana"));
  ok(school.add_teacher(kBruno, "22222222B", "Bruno"));
  ok(school.add_turn(kMorning, "Morning"));
  return school;
}

// Department and subject checks, in the order the cases show. A taken name is reported before a
// taken identifier, even when the department is unknown. A subject code's format is checked before
// the subject's existence. In set_subject_department the department is looked up before the
// subject.
TEST(DepartmentsSubjectsTeachers, RefusedCommandsReportTheFirstFailingCheckAndChangeNothing) {
  // Teacher checks. A taken identifier beats a blank id card. An id card is refused when blank
  // after trimming or longer than 32 characters, and it is compared after trimming, so "
  // 11111111A " clashes with Ana. For on-call counts the sign is checked first, then the turn,
  // then the teacher.
  const std::vector<Refusal> cases = {
      {"department name in other capitals", [](School& s) { return s.add_department(id(0x03), "SCIENCES"); },
       Kind::DuplicatedDepartmentName},
      {"department identifier taken", [](School& s) { return s.add_department(kSciences, "Arts"); },
       Kind::DuplicatedDepartment},
      {"taken identifier and taken name: the name wins",
       [](School& s) { return s.add_department(kSciences, "Languages"); }, Kind::DuplicatedDepartmentName},
      {"rename unknown department to a free name", [](School& s) { return s.rename_department(kUnknown, "Arts"); },
       Kind::DepartmentNotFound},
      {"rename unknown department to a taken name",
       [](School& s) { return s.rename_department(kUnknown, "languages"); }, Kind::DuplicatedDepartmentName},
      {"remove unknown department", [](School& s) { return s.remove_department(kUnknown); }, Kind::DepartmentNotFound},
      {"subject name in other capitals", [](School& s) { return s.add_subject(id(0x13), "MATHS"); },
       Kind::DuplicatedSubjectName},
      {"subject identifier taken", [](School& s) { return s.add_subject(kMaths, "History"); }, Kind::DuplicatedSubject},
      {"rename subject to another's name", [](School& s) { return s.modify_subject_name(kMaths, "physics"); },
       Kind::DuplicatedSubjectName},
      {"rename unknown subject", [](School& s) { return s.modify_subject_name(kUnknown, "History"); },
       Kind::SubjectNotFound},
      {"another subject's code in small letters", [](School& s) { return s.modify_subject_code(kMaths, "phys"); },
       Kind::DuplicatedSubjectCode},
      {"five letters, even for an unknown subject", [](School& s) { return s.modify_subject_code(kUnknown, "ABCDE"); },
       Kind::InvalidSubjectCode},
      {"a letter and a digit", [](School& s) { return s.modify_subject_code(kMaths, "M1"); }, Kind::InvalidSubjectCode},
      {"free code for an unknown subject", [](School& s) { return s.modify_subject_code(kUnknown, "HIS"); },
       Kind::SubjectNotFound},
      {"colour of an unknown subject", [](School& s) { return s.modify_subject_color(kUnknown, SubjectColor{}); },
       Kind::SubjectNotFound},
      {"unknown department and unknown subject", [](School& s) { return s.set_subject_department(kUnknown, id(0xef)); },
       Kind::DepartmentNotFound},
      {"department of an unknown subject", [](School& s) { return s.set_subject_department(kUnknown, kSciences); },
       Kind::SubjectNotFound},
      {"teacher identifier taken, even with a bad card", [](School& s) { return s.add_teacher(kAna, " ", "X"); },
       Kind::DuplicatedTeacher},
      {"blank id card", [](School& s) { return s.add_teacher(id(0x23), " \t ", "X"); }, Kind::InvalidTeacherIdCard},
      {"id card of 33 characters", [](School& s) { return s.add_teacher(id(0x23), std::string(33, 'X'), "X"); },
       Kind::InvalidTeacherIdCard},
      {"another teacher's id card with blanks", [](School& s) { return s.add_teacher(id(0x23), "  11111111A ", "X"); },
       Kind::DuplicatedTeacherIdCard},
      {"rename unknown teacher", [](School& s) { return s.rename_teacher(kUnknown, "X"); }, Kind::TeacherNotFound},
      {"id card of an unknown teacher", [](School& s) { return s.set_teacher_id_card(kUnknown, " "); },
       Kind::TeacherNotFound},
      {"another teacher's id card", [](School& s) { return s.set_teacher_id_card(kAna, "22222222B"); },
       Kind::DuplicatedTeacherIdCard},
      {"unknown department and unknown teacher", [](School& s) { return s.set_teacher_department(kUnknown, id(0xef)); },
       Kind::DepartmentNotFound},
      {"department of an unknown teacher", [](School& s) { return s.set_teacher_department(kUnknown, kSciences); },
       Kind::TeacherNotFound},
      {"negative on-call count, even for an unknown turn",
       [](School& s) { return s.set_teacher_turn_on_call(kUnknown, kUnknown, -1); }, Kind::InvalidTeacherWeeklyOnCall},
      {"on-call count for an unknown turn", [](School& s) { return s.set_teacher_turn_on_call(kAna, kUnknown, 1); },
       Kind::TurnNotFound},
      {"on-call count of an unknown teacher",
       [](School& s) { return s.set_teacher_turn_on_call(kUnknown, kMorning, 1); }, Kind::TeacherNotFound},
      {"remove unknown teacher", [](School& s) { return s.remove_teacher(kUnknown); }, Kind::TeacherNotFound},
      {"remove unknown subject", [](School& s) { return s.remove_subject(kUnknown); }, Kind::SubjectNotFound},
  };
  // All cases run against the one people_school fixture; the table's order records which check
  // fails first when several would.
  expect_refusals(people_school(), cases);
}

// Listing follows the identifier bytes, not the order of insertion: id(0x0a) is listed before
// id(0xa0) although it was added second.
TEST(DepartmentsSubjectsTeachers, EntitiesAreListedInIdentifierByteOrder) {
  School school(kSchool, "IES Demo");
  ok(school.add_department(id(0xa0), "Later"));
  ok(school.add_department(id(0x0a), "Earlier"));
  ASSERT_EQ(school.departments().size(), 2U);
  EXPECT_EQ(school.departments()[0]->name, "Earlier");
  EXPECT_EQ(school.departments()[1]->name, "Later");
}

TEST(DepartmentsSubjectsTeachers, DepartmentRenameAndRemoval) {
  School school = people_school();
  // Renaming to its own name in other capitals is not a clash with itself, and the new capitals
  // are stored.
  ok(school.rename_department(kSciences, "SCIENCES"));
  EXPECT_EQ(school.find_department(kSciences)->name, "SCIENCES");

  ok(school.set_subject_department(kMaths, kSciences));
  ok(school.set_teacher_department(kAna, kSciences));
  ok(school.set_teacher_department(kBruno, kLanguages));
  // Removing Sciences clears the department_id of Maths and Ana, which pointed to it. Bruno keeps
  // Languages, and Maths itself stays.
  ok(school.remove_department(kSciences));
  EXPECT_EQ(school.find_department(kSciences), nullptr);
  ASSERT_NE(school.find_subject(kMaths), nullptr);
  EXPECT_EQ(school.find_subject(kMaths)->department_id, std::nullopt);
  EXPECT_EQ(school.find_teacher(kAna)->department_id, std::nullopt);
  EXPECT_EQ(school.find_teacher(kBruno)->department_id, kLanguages);

  // Passing nullopt clears a teacher's department directly.
  ok(school.set_teacher_department(kBruno, std::nullopt));
  EXPECT_EQ(school.find_teacher(kBruno)->department_id, std::nullopt);
}

TEST(DepartmentsSubjectsTeachers, NamesAreStoredAsPassedAndFoldedOnlyForAsciiLetters) {
  School school(kSchool, "IES Demo");
  // Blank and empty names are both accepted. Since "  " and "" do not clash, names are compared
  // without trimming.
  ok(school.add_department(id(1), "  "));
  ok(school.add_department(id(2), ""));
  ok(school.add_department(id(3), "Área"));
  // The accented capital and its small letter differ under ASCII folding.
  ok(school.add_department(id(4), "área"));
  EXPECT_EQ(school.find_department(id(1))->name, "  ");
  EXPECT_EQ(school.departments().size(), 4U);
}

// "Matemáticas" gives MATE. "Matemáticas II" would also give MATE, which is taken, so it gets
// MATA. "123" has no letters to take, so its code is SUBJ. Colours take the first unused palette
// entry in turn.
TEST(DepartmentsSubjectsTeachers, NewSubjectsTakeUnusedColoursAndDerivedCodes) {
  School school(kSchool, "IES Demo");
  ok(school.add_subject(id(1), "Matemáticas"));
  ok(school.add_subject(id(2), "Matemáticas II"));
  ok(school.add_subject(id(3), "123"));
  const auto* first = school.find_subject(id(1));
  const auto* second = school.find_subject(id(2));
  EXPECT_EQ(first->color.as_hex(), "#2f4ea8");
  EXPECT_EQ(first->code, "MATE");
  EXPECT_EQ(second->color.as_hex(), "#0891b2");
  EXPECT_EQ(second->code, "MATA");
  EXPECT_EQ(school.find_subject(id(3))->code, "SUBJ");
  EXPECT_EQ(first->department_id, std::nullopt);

  // Recolouring the first subject frees the first palette colour again.
  ok(school.modify_subject_color(id(1), *SubjectColor::parse("#0891b2")));
  ok(school.add_subject(id(4), "Física"));
  EXPECT_EQ(school.find_subject(id(4))->color.as_hex(), "#2f4ea8");
}

// A rename, even one that only changes capitals, keeps the subject's code.
TEST(DepartmentsSubjectsTeachers, SubjectRenameKeepsTheCodeAndCodesAreNormalised) {
  School school = people_school();
  const std::string code = school.find_subject(kMaths)->code;
  ok(school.modify_subject_name(kMaths, "maths"));
  ok(school.modify_subject_name(kMaths, "Mathematics"));
  EXPECT_EQ(school.find_subject(kMaths)->name, "Mathematics");
  EXPECT_EQ(school.find_subject(kMaths)->code, code);

  // " math " is trimmed and upper-cased to MATH. Setting the same code again is accepted. The
  // two-letter "ñu" becomes "ÑU", so codes are upper-cased beyond ASCII, unlike names.
  ok(school.modify_subject_code(kMaths, " " + std::string("math") + " "));
  EXPECT_EQ(school.find_subject(kMaths)->code, "MATH");
  ok(school.modify_subject_code(kMaths, "math"));
  ok(school.modify_subject_code(kMaths, "ñu"));
  EXPECT_EQ(school.find_subject(kMaths)->code, "ÑU");
}

// Surrounding blanks, tabs included, are trimmed from id cards. Names are stored unchanged.
TEST(DepartmentsSubjectsTeachers, IdCardsAreTrimmedCountedInCharactersAndCaseSensitive) {
  School school = people_school();
  ok(school.add_teacher(id(0x23), "  33333333C\t", "Carla"));
  EXPECT_EQ(school.find_teacher(id(0x23))->id_card, "33333333C");
  EXPECT_EQ(school.find_teacher(id(0x23))->full_name, "Carla");

  // 32 copies of "é" take 64 bytes but are accepted, while 33 'X' characters are refused in the
  // table above, so the limit of 32 counts characters, not bytes.
  std::string accented;
  for (int i = 0; i < 32; ++i) accented += "é";
  ASSERT_EQ(accented.size(), 64U);
  ok(school.add_teacher(id(0x24), accented, "Dora"));
  ok(school.add_teacher(id(0x25), std::string(32, 'Z'), "Eva"));
  // "11111111a" does not clash with Ana's "11111111A": id cards are compared with case.
  ok(school.add_teacher(id(0x26), "11111111a", "Fran"));

  // Re-setting Ana's own card, padded with blanks, is no clash with herself.
  ok(school.set_teacher_id_card(kAna, " 11111111A "));
  EXPECT_EQ(school.find_teacher(kAna)->id_card, "11111111A");
  ok(school.rename_teacher(kAna, ""));
  EXPECT_EQ(school.find_teacher(kAna)->full_name, "");
}

// Works on a const School. The second argument names the teacher whose own card is not a clash;
// with nullopt, every teacher's card counts. Blank input is refused even with a teacher given.
TEST(DepartmentsSubjectsTeachers, NormalizeTeacherIdCardReadsTheTeachersOnly) {
  const School school = people_school();
  EXPECT_EQ(*school.normalize_teacher_id_card(" X1 ", std::nullopt), "X1");
  EXPECT_EQ(school.normalize_teacher_id_card("11111111A", std::nullopt).error().kind(), Kind::DuplicatedTeacherIdCard);
  EXPECT_EQ(*school.normalize_teacher_id_card("11111111A", kAna), "11111111A");
  EXPECT_EQ(school.normalize_teacher_id_card("11111111A", kBruno).error().kind(), Kind::DuplicatedTeacherIdCard);
  EXPECT_EQ(school.normalize_teacher_id_card("", kAna).error().kind(), Kind::InvalidTeacherIdCard);
}

TEST(DepartmentsSubjectsTeachers, OnCallCountsPerTurn) {
  School school = people_school();
  const Uuid afternoon = id(0x32);
  ok(school.add_turn(afternoon, "Afternoon"));
  // Setting the same count twice leaves a single entry for the turn.
  ok(school.set_teacher_turn_on_call(kAna, kMorning, 2));
  ok(school.set_teacher_turn_on_call(kAna, kMorning, 2));
  EXPECT_EQ(school.find_teacher(kAna)->on_call_by_turn.size(), 1U);
  ok(school.set_teacher_turn_on_call(kAna, afternoon, 3));
  // total_on_call sums the entries: 2 for Morning plus 3 for Afternoon gives 5. A teacher with no
  // entries totals 0.
  EXPECT_EQ(school.find_teacher(kAna)->total_on_call(), 5);
  EXPECT_EQ(school.find_teacher(kBruno)->total_on_call(), 0);

  // A count of zero removes the turn's entry instead of storing 0. Doing so where no entry exists
  // leaves the map empty.
  ok(school.set_teacher_turn_on_call(kAna, kMorning, 0));
  EXPECT_FALSE(school.find_teacher(kAna)->on_call_by_turn.contains(kMorning));
  ok(school.set_teacher_turn_on_call(kBruno, kMorning, 0));
  EXPECT_TRUE(school.find_teacher(kBruno)->on_call_by_turn.empty());
}

// Maths is the subject that is removed. It has a requirement in both groups, sits in both rooms
// and has one pin. Physics, History and the Physics pin are there to show what must survive.
TEST(DepartmentsSubjectsTeachers, RemovingASubjectTakesItsRequirementsRoomPlacesAndPins) {
  School school = people_school();
  add_class_week(school, 5, 2);
  const Uuid history = id(0x13);
  const Uuid group = id(0x41);
  const Uuid other_group = id(0x42);
  ok(school.add_subject(history, "History"));
  ok(school.add_class_group(group, "1A", 20));
  ok(school.add_class_group(other_group, "1B", 20));
  for (const Uuid& subject : {kPhysics, kMaths, history}) {
    ok(school.assign_weekly_subject_requirement(group, subject, 2));
  }
  ok(school.assign_weekly_subject_requirement(other_group, kMaths, 1));
  ok(school.add_room(id(0x61), "Lab", 20, {kMaths}));
  ok(school.add_room(id(0x62), "Study", 20, {kMaths, history}));
  const RosterPin kept = RosterPin::session(group, kPhysics, class_slot_id(DayOfWeek::Monday, 0));
  ok(school.pin_roster_slot(kept));
  ok(school.pin_roster_slot(RosterPin::session(group, kMaths, class_slot_id(DayOfWeek::Monday, 1))));

  // Removing Maths leaves 1A's requirements as Physics then History, in their old order, and
  // leaves 1B's empty. It drops Maths from both rooms' subject sets and removes only the pin that
  // names Maths.
  ok(school.remove_subject(kMaths));
  EXPECT_EQ(school.find_subject(kMaths), nullptr);
  const auto& left = school.find_class_group(group)->weekly_subject_requirements;
  ASSERT_EQ(left.size(), 2U);
  EXPECT_EQ(left[0].subject_id, kPhysics);
  EXPECT_EQ(left[1].subject_id, history);
  EXPECT_TRUE(school.find_class_group(other_group)->weekly_subject_requirements.empty());
  EXPECT_TRUE(school.find_room(id(0x61))->subject_ids.empty());
  EXPECT_EQ(school.find_room(id(0x62))->subject_ids, std::set<Uuid>{history});
  EXPECT_EQ(school.roster_pins(), std::vector<RosterPin>{kept});
}

// Ana is the Maths teacher and the Physics co-teacher. She also belongs to Sciences, to show that
// the department outlives her.
TEST(DepartmentsSubjectsTeachers, RemovingATeacherReleasesItsRequirements) {
  School school = people_school();
  const Uuid carla = id(0x23);
  const Uuid group = id(0x41);
  ok(school.add_teacher(carla, "33333333C", "Carla"));
  ok(school.add_class_group(group, "1A", 20));
  ok(school.assign_weekly_subject_requirement(group, kMaths, 2));
  ok(school.assign_weekly_subject_requirement(group, kPhysics, 2));
  ok(school.assign_teacher_to_class_group(group, kMaths, kAna));
  ok(school.assign_co_teacher_to_class_group(group, kMaths, kBruno));
  ok(school.assign_teacher_to_class_group(group, kPhysics, carla));
  ok(school.assign_co_teacher_to_class_group(group, kPhysics, kAna));
  ok(school.set_teacher_department(kAna, kSciences));

  // Maths loses both its teacher and its co-teacher, Bruno, though Bruno is still on staff:
  // removing a requirement's teacher also clears its co-teacher. In Physics only Ana's co-teacher
  // place is cleared, and Carla stays.
  ok(school.remove_teacher(kAna));
  const auto* maths = school.find_class_group(group)->requirement_for(kMaths);
  const auto* physics = school.find_class_group(group)->requirement_for(kPhysics);
  EXPECT_EQ(maths->teacher_id, std::nullopt);
  EXPECT_EQ(maths->co_teacher_id, std::nullopt);
  EXPECT_EQ(physics->teacher_id, carla);
  EXPECT_EQ(physics->co_teacher_id, std::nullopt);
  EXPECT_NE(school.find_department(kSciences), nullptr);
}

// 1A takes Maths; block Languages teaches French (Ana) and German (Bruno
// with Carla); block Exchange teaches French only, comes after Maths and
// runs together with 1B's Maths.
School school_with_blocks() {
  School school = people_school();
  add_class_week(school, 5, 2);
  ok(school.add_teacher(id(0x23), "33333333C", "Carla"));
  ok(school.add_subject(id(0x14), "French"));
  ok(school.add_subject(id(0x15), "German"));
  ok(school.add_class_group(id(0x41), "1A", 20));
  ok(school.add_class_group(id(0x42), "1B", 20));
  ok(school.assign_weekly_subject_requirement(id(0x41), kMaths, 2));
  ok(school.assign_weekly_subject_requirement(id(0x42), kMaths, 2));
  // Languages gives French to Ana with no co-teacher, and German to Bruno with Carla as
  // co-teacher. Exchange has French only, with no teachers.
  ok(school.add_elective_block(id(0x61), "Languages", {{id(0x14), kAna, std::nullopt}, {id(0x15), kBruno, id(0x23)}},
                               {id(0x41)}, 2));
  ok(school.add_elective_block(id(0x62), "Exchange", {{id(0x14), std::nullopt, std::nullopt}}, {id(0x41)}, 2));
  // The follows group, the simultaneous group and the pin all name block Exchange, so all three
  // depend on it surviving.
  ok(school.add_follows_group(id(0x71), "Maths then Exchange", FollowsMember::requirement(id(0x41), kMaths),
                              FollowsMember::elective_block(id(0x62)), false));
  ok(school.add_simultaneous_group(
      id(0x72), "Exchange with 1B",
      {SimultaneousMember::elective_block(id(0x62)), SimultaneousMember::requirement(id(0x42), kMaths)}));
  ok(school.pin_roster_slot(RosterPin::elective_block_slot(id(0x62), class_slot_id(DayOfWeek::Monday, 0))));
  return school;
}

// Removing French leaves Languages with German alone. Exchange, which had only French, is removed,
// and so are the follows group, the simultaneous group and the pin that name it, even though 1A's
// and 1B's Maths requirements remain.
TEST(DepartmentsSubjectsTeachers, RemovingASubjectTakesItOutOfBlocksAndRemovesBlocksLeftEmpty) {
  School school = school_with_blocks();
  ok(school.remove_subject(id(0x14)));
  ASSERT_NE(school.find_elective(id(0x61)), nullptr);
  const auto& left = school.find_elective(id(0x61))->subject_assignments;
  ASSERT_EQ(left.size(), 1U);
  EXPECT_EQ(left[0].subject_id, id(0x15));
  EXPECT_EQ(school.find_elective(id(0x62)), nullptr);
  EXPECT_TRUE(school.follows_groups().empty());
  EXPECT_TRUE(school.simultaneous_groups().empty());
  EXPECT_TRUE(school.roster_pins().empty());
}

// Removing Carla clears only German's co-teacher; Bruno stays as its teacher.
TEST(DepartmentsSubjectsTeachers, RemovingATeacherReleasesItsElectiveSubjects) {
  School school = school_with_blocks();
  ok(school.remove_teacher(id(0x23)));
  EXPECT_EQ(school.find_elective(id(0x61))->subject_assignments[1].teacher_id, kBruno);
  EXPECT_EQ(school.find_elective(id(0x61))->subject_assignments[1].co_teacher_id, std::nullopt);
  // Ana moves from French to be German's co-teacher.
  ok(school.set_elective_block_subject_teacher(id(0x61), id(0x14), std::nullopt));
  ok(school.assign_co_teacher_to_elective_subject(id(0x61), id(0x15), kAna));
  // Removing Bruno clears German's teacher and also its co-teacher Ana, who is still on staff.
  // This matches the requirement case above.
  ok(school.remove_teacher(kBruno));
  EXPECT_EQ(school.find_elective(id(0x61))->subject_assignments[1].teacher_id, std::nullopt);
  EXPECT_EQ(school.find_elective(id(0x61))->subject_assignments[1].co_teacher_id, std::nullopt);
  // Groups and pins are not touched by a teacher's removal.
  EXPECT_EQ(school.roster_pins().size(), 1U);
  EXPECT_EQ(school.follows_groups().size(), 1U);
}

}  // namespace
}  // namespace school_commands_test
