/*
 * Tests how School::from_memento reads a record: the repairs it applies, what it takes over as is,
 * and what to_memento writes back. The repairs cover colours, codes, repeated entries, counts
 * below their floors and the legacy on-call migration. Each test starts from a near-empty record
 * and fills only the lists it exercises, using the helpers below. From those lists each test
 * checks the resulting school, and sometimes the record written back from it.
 */
#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

#include "complete_school.hpp"
#include "domain/school/legacy_on_call_turn.hpp"
#include "domain/school/school.hpp"

namespace memento = quorvel_domain::memento;
namespace school = quorvel_domain::school;
using quorvel_common::TimeOfDay;
using quorvel_common::Uuid;
using quorvel_domain::SubjectColor;
using school::School;
using snapshot_test::id;

namespace {

// Only the identifier and name are set; every list stays empty and every other field keeps its
// default.
memento::SchoolMemento empty_record() {
  memento::SchoolMemento m;
  m.id = id(0x5c, 1);
  m.name = "IES";
  return m;
}

// The subject is given no department.
memento::SubjectMemento subject(const Uuid& subject_id, std::string name, std::optional<std::string> color,
                                std::optional<std::string> code) {
  return {subject_id, std::move(name), std::move(color), std::move(code), std::nullopt};
}

// Fields other than the identifier, name and code keep their defaults.
memento::ComplementaryActivityMemento activity(const Uuid& activity_id, std::string name,
                                               std::optional<std::string> code) {
  memento::ComplementaryActivityMemento a;
  a.id = activity_id;
  a.name = std::move(name);
  a.code = std::move(code);
  return a;
}

memento::TeacherMemento teacher(const Uuid& teacher_id, std::int32_t weekly_on_call,
                                std::map<Uuid, std::int32_t> on_call_by_turn = {}) {
  // Every teacher gets the same id card and name and no department, so tests tell teachers apart
  // only by identifier.
  return {teacher_id, "ID", "Teacher", std::nullopt, weekly_on_call, std::move(on_call_by_turn)};
}

memento::TimeSlotMemento slot(const Uuid& slot_id, school::SlotKind kind = school::SlotKind::Class) {
  // Every slot is on Monday from 8:00 to 9:00 at position 1, with no turn, so slots differ only in
  // identifier and kind.
  return {slot_id, school::DayOfWeek::Monday, TimeOfDay::hm(8, 0), TimeOfDay::hm(9, 0), 1, kind, std::nullopt};
}

}  // namespace

// The cases cover a missing colour, a colour name, a hex value with upper case and a trailing
// space, and a hex value with five digits.
TEST(SnapshotConversion, SubjectColoursFallBackToThePaletteColourOfTheRecordsPosition) {
  struct Case {
    std::size_t position;
    std::optional<std::string> stored;
    std::string read_as;
  };
  const std::vector<Case> table = {
      {0, std::nullopt, "#2f4ea8"},
      {13, "turquoise", "#0891b2"},
      {2, "#0891B2 ", "#0891b2"},
      {11, "#12345", "#64748b"},
  };
  for (const Case& c : table) {
    SCOPED_TRACE(c.position);
    memento::SchoolMemento m = empty_record();
    // With i running up to and including the position, position 13 builds 14 subjects. Every
    // earlier subject stores "#000000", so only the last subject carries the case's stored value.
    for (std::size_t i = 0; i <= c.position; ++i) {
      m.subjects.push_back(subject(id(0x10, static_cast<std::uint32_t>(i)), "S" + std::to_string(i),
                                   i == c.position ? c.stored : std::optional<std::string>("#000000"), std::nullopt));
    }
    const School school = School::from_memento(m);
    EXPECT_EQ(school.find_subject(id(0x10, static_cast<std::uint32_t>(c.position)))->color.as_hex(), c.read_as);
  }
}

// Codes are checked per subject: padding and case are dropped from " mat ", and the later repeat
// of "mat" gets a code built from its name. A name with no letters, "123", gets "SUBJ".
TEST(SnapshotConversion, InvalidOrRepeatedCodesAreDerivedFromTheName) {
  memento::SchoolMemento m = empty_record();
  m.subjects = {
      subject(id(0x10, 1), "Matemàtiques", "#2f4ea8", " mat "),
      subject(id(0x10, 2), "Matemàtiques II", "#2f4ea8", "mat"),
      subject(id(0x10, 3), "Mathematics", "#2f4ea8", "MATHS"),
      subject(id(0x10, 4), "Física y Química", "#2f4ea8", std::nullopt),
      subject(id(0x10, 5), "123", "#2f4ea8", "M4"),
  };
  // The empty activity code is expected to be derived from the name, giving "REUN".
  m.complementary_activities = {activity(id(0x20, 1), "Guàrdia", "mat"), activity(id(0x20, 2), "Reunió", "")};
  const School school = School::from_memento(m);
  EXPECT_EQ(school.find_subject(id(0x10, 1))->code, "MAT");
  EXPECT_EQ(school.find_subject(id(0x10, 2))->code, "MATE");
  EXPECT_EQ(school.find_subject(id(0x10, 3))->code, "MATH");
  EXPECT_EQ(school.find_subject(id(0x10, 4))->code, "FÍSI");
  EXPECT_EQ(school.find_subject(id(0x10, 5))->code, "SUBJ");
  // Activities keep their own codes: one may share a subject's.
  EXPECT_EQ(school.find_complementary_activity(id(0x20, 1))->code, "MAT");
  EXPECT_EQ(school.find_complementary_activity(id(0x20, 2))->code, "REUN");
}

TEST(SnapshotConversion, RepeatedIdentifiersKeepTheLastRecord) {
  memento::SchoolMemento m = empty_record();
  // The replaced subject's code stays taken, so the kept one derives its own.
  m.subjects = {subject(id(0x10, 1), "Matemàtiques", std::nullopt, "MAT"),
                subject(id(0x10, 1), "Matemàtiques", std::nullopt, "MAT")};
  m.class_groups = {{id(0x1c, 1), "first", 20, std::nullopt, {}}, {id(0x1c, 1), "second", 25, std::nullopt, {}}};
  // The kept turn is the last one, with position 3, which the test reads back below.
  m.turns = {{id(0x07, 1), "Matí", 0}, {id(0x07, 1), "Vesprada", 3}};
  m.teachers = {teacher(id(0x17, 1), 0), teacher(id(0x17, 1), 0)};
  m.teachers.back().full_name = "Later";
  const School school = School::from_memento(m);
  ASSERT_EQ(school.subjects().size(), 1u);
  EXPECT_EQ(school.subjects().front()->code, "MATE");
  ASSERT_EQ(school.class_groups().size(), 1u);
  EXPECT_EQ(school.class_groups().front()->name, "second");
  ASSERT_EQ(school.turns().size(), 1u);
  EXPECT_EQ(school.turns().front()->position, 3);
  EXPECT_EQ(school.find_teacher(id(0x17, 1))->full_name, "Later");
}

TEST(SnapshotConversion, RepeatedSetMembersAreKeptOnceAndRepeatedPairsKeepTheLastLevel) {
  memento::SchoolMemento m = empty_record();
  const Uuid lab = id(0x28, 1), a = id(0x1c, 1), b = id(0x1c, 2), ana = id(0x17, 1), monday = id(0x19, 1);
  // The room's subject list repeats id(0x15, 2), and the school is expected to hold it as a set of
  // two.
  m.rooms = {{lab, "Lab", 20, {id(0x15, 2), id(0x15, 1), id(0x15, 2)}}};
  m.electives = {{id(0x1e, 1), "E", {}, {b, a, b}, 2, school::BlockPattern::spread()}};
  m.teacher_slot_avoidances = {{ana, monday, school::TeacherSlotAvoidanceLevel::Soft},
                               {ana, monday, school::TeacherSlotAvoidanceLevel::Blocked}};
  m.class_group_slot_blocks = {{a, monday}, {a, monday}};
  // The elective pin appears twice and collapses to one, leaving two pins, with the session pin
  // expected first.
  m.roster_pins = {school::RosterPin::elective_block_slot(id(0x1e, 1), monday),
                   school::RosterPin::session(a, id(0x15, 1), monday),
                   school::RosterPin::elective_block_slot(id(0x1e, 1), monday)};
  const School school = School::from_memento(m);
  EXPECT_EQ(school.find_room(lab)->subject_ids, (std::set<Uuid>{id(0x15, 1), id(0x15, 2)}));
  EXPECT_EQ(school.find_elective(id(0x1e, 1))->participating_class_group_ids, (std::set<Uuid>{a, b}));
  ASSERT_EQ(school.teacher_slot_avoidances().size(), 1u);
  EXPECT_EQ(school.teacher_slot_avoidances().front().level, school::TeacherSlotAvoidanceLevel::Blocked);
  EXPECT_EQ(school.class_group_slot_blocks().size(), 1u);
  ASSERT_EQ(school.roster_pins().size(), 2u);
  EXPECT_TRUE(school.roster_pins().front().is_session());
}

TEST(SnapshotConversion, CountsBelowTheirFloorsAreRepaired) {
  memento::SchoolMemento m = empty_record();
  const Uuid turn_a = id(0x07, 1), turn_b = id(0x07, 2), turn_c = id(0x07, 3);
  m.turns = {{turn_a, "A", 0}};
  // turn_a's 0 and turn_b's -2 are below the floor of 1 and are dropped. turn_c's 3 is kept even
  // though the school has no such turn.
  m.teachers = {teacher(id(0x17, 1), 4, {{turn_a, 0}, {turn_b, -2}, {turn_c, 3}})};
  m.complementary_activities = {activity(id(0x20, 1), "Zero", "Z"), activity(id(0x20, 2), "Negative", "N"),
                                activity(id(0x20, 3), "Three", "T")};
  // The "Zero" activity keeps its default weekly hours; it and the -5 here are both read as 1,
  // while 3 is kept.
  m.complementary_activities[1].weekly_hours = -5;
  m.complementary_activities[2].weekly_hours = 3;
  const School school = School::from_memento(m);
  // The school has turns, so the legacy weekly count is only a total and is ignored.
  EXPECT_EQ(school.find_teacher(id(0x17, 1))->on_call_by_turn, (std::map<Uuid, std::int32_t>{{turn_c, 3}}));
  EXPECT_EQ(school.find_complementary_activity(id(0x20, 1))->weekly_hours, 1);
  EXPECT_EQ(school.find_complementary_activity(id(0x20, 2))->weekly_hours, 1);
  EXPECT_EQ(school.find_complementary_activity(id(0x20, 3))->weekly_hours, 3);
}

TEST(SnapshotConversion, ActivityParticipantsAndScheduling) {
  memento::SchoolMemento m = empty_record();
  const Uuid t1 = id(0x17, 1), t2 = id(0x17, 2);
  m.complementary_activities = {activity(id(0x20, 1), "All", "A"), activity(id(0x20, 2), "Some", "S")};
  m.complementary_activities[0].all_teachers = true;
  // With all_teachers set, the listed teachers are ignored on reading and the participants stay
  // empty.
  m.complementary_activities[0].teacher_ids = {t1, t2};
  // A repeated participant is kept in the vector, unlike the repeated set members in the test
  // above.
  m.complementary_activities[1].teacher_ids = {t1, t2, t1};
  m.complementary_activities[1].together = true;
  m.complementary_activities[1].counts_as_teaching_load = true;
  const School school = School::from_memento(m);
  const auto* all = school.find_complementary_activity(id(0x20, 1));
  EXPECT_FALSE(all->participants.has_value());
  EXPECT_EQ(all->scheduling, school::ComplementaryScheduling::Independent);
  const auto* some = school.find_complementary_activity(id(0x20, 2));
  EXPECT_EQ(some->participants, (std::vector<Uuid>{t1, t2, t1}));
  EXPECT_EQ(some->scheduling, school::ComplementaryScheduling::Together);
  EXPECT_TRUE(some->counts_as_teaching_load);

  const memento::SchoolMemento written = school.to_memento();
  EXPECT_TRUE(written.complementary_activities[0].all_teachers);
  // Written back, the all-teachers activity drops the two teacher IDs it was read with.
  EXPECT_TRUE(written.complementary_activities[0].teacher_ids.empty());
  EXPECT_EQ(written.complementary_activities[1].teacher_ids, (std::vector<Uuid>{t1, t2, t1}));
}

TEST(SnapshotConversion, WeeklyOnCallOfRecordsWithoutTurnsMovesIntoTheLegacyTurn) {
  struct Case {
    const char* what;
    std::vector<std::int32_t> weekly_on_call;  // per teacher record
    bool with_turn;
    bool migrates;
  };
  // The legacy turn is only made when the record has no turns and some teacher's count is 1 or
  // more; a negative count is read as 0.
  const std::vector<Case> table = {
      {"a teacher on call 4 times", {4}, false, true},
      {"every teacher at 0", {0, 0}, false, false},
      {"negative counts read as 0", {-3}, false, false},
      {"a record with turns ignores the legacy count", {4}, true, false},
  };
  const Uuid ana = id(0x17, 1), joan = id(0x27, 2);
  for (const Case& c : table) {
    SCOPED_TRACE(c.what);
    memento::SchoolMemento m = empty_record();
    // One slot is a break; the migration still gives every slot, the break included, the legacy
    // turn.
    m.schedule.time_slots = {slot(id(0x19, 1)), slot(id(0x29, 2), school::SlotKind::Break)};
    for (std::size_t i = 0; i < c.weekly_on_call.size(); ++i) {
      // Joan is only added in the case with two counts.
      m.teachers.push_back(teacher(i == 0 ? ana : joan, c.weekly_on_call[i]));
    }
    if (c.with_turn) m.turns = {{id(0x07, 1), "Matí", 0}};
    const School school = School::from_memento(m);
    // The legacy turn's identifier comes from the school's identifier alone, so it can be found
    // without searching.
    const Uuid legacy = school::legacy_on_call_turn_id(m.id);
    EXPECT_EQ(school.find_turn(legacy) != nullptr, c.migrates);
    if (!c.migrates) {
      EXPECT_TRUE(school.find_teacher(ana)->on_call_by_turn.empty());
      continue;
    }
    EXPECT_EQ(school.find_turn(legacy)->name, "General");
    EXPECT_EQ(school.find_turn(legacy)->position, 0);
    for (const auto* s : school.schedule().time_slots()) EXPECT_EQ(s->turn_id, legacy);
    EXPECT_EQ(school.find_teacher(ana)->on_call_by_turn, (std::map<Uuid, std::int32_t>{{legacy, 4}}));
  }
}

TEST(SnapshotConversion, LegacyMigrationUsesEachTeachersLastRecordAndOnlyCountsOfOneOrMore) {
  memento::SchoolMemento m = empty_record();
  const Uuid ana = id(0x17, 1), joan = id(0x27, 2);
  // Ana appears twice; her last record, 5, is the one migrated, not the earlier 2. Joan's 0 adds
  // nothing.
  m.teachers = {teacher(ana, 2), teacher(joan, 0), teacher(ana, 5)};
  const School school = School::from_memento(m);
  const Uuid legacy = school::legacy_on_call_turn_id(m.id);
  EXPECT_EQ(school.find_teacher(ana)->on_call_by_turn, (std::map<Uuid, std::int32_t>{{legacy, 5}}));
  EXPECT_TRUE(school.find_teacher(joan)->on_call_by_turn.empty());
}

TEST(SnapshotConversion, WeeklyOnCallIsWrittenAsTheTotalOverAllTurns) {
  memento::SchoolMemento m = empty_record();
  const Uuid morning = id(0x07, 1), afternoon = id(0x07, 2);
  m.turns = {{morning, "Matí", 0}, {afternoon, "Vesprada", 1}};
  m.teachers = {teacher(id(0x17, 1), 0, {{morning, 2}, {afternoon, 1}}),
                teacher(id(0x17, 2), 0, {{morning, std::numeric_limits<std::int32_t>::max()}, {afternoon, 1}})};
  const School school = School::from_memento(m);
  const memento::SchoolMemento written = school.to_memento();
  // 2 + 1 = 3 across the two turns.
  EXPECT_EQ(written.teachers[0].weekly_on_call, 3);
  // Added like the stored 32-bit counts, wrapping around.
  EXPECT_EQ(written.teachers[1].weekly_on_call, std::numeric_limits<std::int32_t>::min());
  // The written totals do not change the school read back, because a record with turns ignores
  // them.
  EXPECT_EQ(School::from_memento(written), school);
}

TEST(SnapshotConversion, NamesAndReferencesAreTakenOverUnchecked) {
  memento::SchoolMemento m = empty_record();
  m.name = "  ";
  m.departments = {{id(0x1d, 1), ""}};
  // The teacher's department id(0x99, 9) refers to no department in the record, and the padded id
  // card is kept as is.
  m.teachers = {{id(0x17, 1), "  padded  ", "", id(0x99, 9), 0, {}}};
  // A size of 500, a weekly count of -2, and the same teacher as both teacher and co-teacher are
  // all taken over without repair.
  m.class_groups = {{id(0x1c, 1), "1A", 500, id(0x99, 8), {{id(0x99, 7), -2, {}, id(0x99, 6), id(0x99, 6)}}}};
  const School school = School::from_memento(m);
  EXPECT_EQ(school.name(), "  ");
  EXPECT_EQ(school.find_teacher(id(0x17, 1))->id_card, "  padded  ");
  EXPECT_EQ(school.find_teacher(id(0x17, 1))->department_id, id(0x99, 9));
  // Nothing was repaired, so writing back gives the input record unchanged.
  EXPECT_EQ(school.to_memento(), m);
}

TEST(SnapshotConversion, CopyWithIdentityKeepsEveryEntityIdentifier) {
  const School source = School::from_memento(snapshot_test::complete_school_record());
  School copy = source.copy_with_identity(id(0x6c, 2), "Còpia");
  EXPECT_EQ(copy.id(), id(0x6c, 2));
  EXPECT_EQ(copy.name(), "Còpia");
  memento::SchoolMemento source_record = source.to_memento();
  memento::SchoolMemento copy_record = copy.to_memento();
  // Only the identifier and name are made equal before comparing, so every entity identifier in
  // the copy must match the source's.
  copy_record.id = source_record.id;
  copy_record.name = source_record.name;
  EXPECT_EQ(copy_record, source_record);

  // Changing the copy must leave the source as it was, so the copy shares no state with the
  // source.
  copy.rename("Changed");
  copy.set_rostering_objectives({});
  EXPECT_EQ(source.to_memento(), snapshot_test::complete_school_record());
}
