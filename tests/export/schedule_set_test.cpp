/*
 * Tests build_schedule_set on small schools built with ExportSchool, checking which class,
 * teacher, room and on-call documents it makes, in what order, and what rows, day columns and
 * cells each holds. Each test sets up a bell schedule, adds named entities and rostered sessions,
 * then builds the set once. The helpers flatten a document into PlacedCell values so a whole
 * timetable compares in one EXPECT_EQ.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "application/schedule_export/build_schedule_set.hpp"
#include "export_school.hpp"

namespace {

using namespace quorvel_test;
using quorvel_application::exporter::CellKind;
using quorvel_application::exporter::DocumentKind;
using quorvel_application::exporter::ScheduleCell;
using quorvel_application::exporter::ScheduleDocument;
using quorvel_application::exporter::ScheduleSet;
using quorvel_application::schedule_export::build_schedule_set;

// Builds with the default English labels; the elective test calls build_schedule_set directly to
// change one label.
ScheduleSet build(const ExportSchool& s) { return build_schedule_set(s.school, s.roster, english_labels()); }

// Document names in the order the set lists them, so tests check both which documents exist and
// their order.
std::vector<std::string> names(const std::vector<ScheduleDocument>& documents) {
  std::vector<std::string> out;
  for (const auto& document : documents) out.push_back(document.name);
  return out;
}

// Every cell of a document with its row's start and its day label, in row,
// then column, then list order.
struct PlacedCell {
  std::string start;
  std::string day;
  ScheduleCell cell;
  bool operator==(const PlacedCell&) const = default;
};
// Column j of each row's cells belongs to days[j], so the day label is taken from the document's
// day list by that index.
std::vector<PlacedCell> placed(const ScheduleDocument& document) {
  std::vector<PlacedCell> out;
  for (const auto& row : document.rows) {
    for (std::size_t j = 0; j < row.cells.size(); ++j) {
      for (const auto& cell : row.cells[j]) out.push_back({row.start, document.days[j].label, cell});
    }
  }
  return out;
}

// gtest uses PrintTo to show a PlacedCell in failure messages; absent optional lines print as "-"
// and the kind as its integer value.
void PrintTo(const PlacedCell& p, std::ostream* out) {
  *out << p.day << " " << p.start << " [" << p.cell.title << " | " << p.cell.line2.value_or("-") << " | "
       << p.cell.line3.value_or("-") << " | " << p.cell.color.value_or("-") << " | " << static_cast<int>(p.cell.kind)
       << "]";
}

// Finds a document by exact name; when none matches it records a non-fatal failure and still
// returns the first document, so the caller's checks run on it.
const ScheduleDocument& named(const std::vector<ScheduleDocument>& documents, const std::string& name) {
  for (const auto& document : documents) {
    if (document.name == name) return document;
  }
  ADD_FAILURE() << "no document " << name;
  return documents.front();
}

TEST(ScheduleSet, ARosterWithoutSessionsHasNoDocuments) {
  ExportSchool s;
  s.week(5, 3);
  s.named_group("1A");
  s.named_teacher("Ana");
  s.named_room("Lab");
  const ScheduleSet set = build(s);
  // Groups, teachers and rooms with no sessions get no document, and with no duties there is no
  // on-call document, while the folder names still come from the labels.
  EXPECT_TRUE(set.classes.empty());
  EXPECT_TRUE(set.teachers.empty());
  EXPECT_TRUE(set.rooms.empty());
  EXPECT_FALSE(set.on_call.has_value());
  EXPECT_EQ(set.classes_folder, "Classes");
  EXPECT_EQ(set.teachers_folder, "Teachers");
  EXPECT_EQ(set.rooms_folder, "Rooms");
}

TEST(ScheduleSet, LessonsShowInTheirGroupsTeachersAndRoomsDocuments) {
  ExportSchool s;
  const auto week = s.week(2, 2);
  const Uuid maths = s.named_subject("Maths", "#2f4ea8");
  const Uuid group = s.named_group("1A");
  const Uuid ana = s.named_teacher("Ana Ruiz");
  const Uuid ben = s.named_teacher("Ben Ortiz");
  // Idle Teacher and Unused room have no sessions, so they must not appear in the names checked
  // below.
  const Uuid idle = s.named_teacher("Idle Teacher");
  const Uuid lab = s.named_room("Lab 1");
  s.named_room("Unused room");
  s.lesson(group, maths, ana, lab, s.at(week[0][0]));
  // The extra teacher argument makes Ben a co-teacher, so this lesson shows in both Ana's and
  // Ben's documents.
  s.lesson(group, maths, ana, lab, s.at(week[1][1]), ben);  // co-taught
  (void)idle;

  const ScheduleSet set = build(s);
  EXPECT_EQ(names(set.classes), (std::vector<std::string>{"1A"}));
  EXPECT_EQ(names(set.teachers), (std::vector<std::string>{"Ana Ruiz", "Ben Ortiz"}));
  EXPECT_EQ(names(set.rooms), (std::vector<std::string>{"Lab 1"}));

  const ScheduleDocument& class_doc = set.classes[0];
  EXPECT_EQ(class_doc.school_name, "Institut Nord");
  EXPECT_EQ(class_doc.heading, "Class timetable");
  EXPECT_EQ(class_doc.kind, DocumentKind::ClassGroup);
  ASSERT_EQ(class_doc.days.size(), 2u);
  EXPECT_EQ(class_doc.days[1].label, "Tuesday");
  // In a class document the second line names the teachers, joined with " + " for a co-taught
  // lesson, and the third names the room; week[0][0] lands on Monday 08:00 and week[1][1] on
  // Tuesday 09:00.
  EXPECT_EQ(placed(class_doc),
            (std::vector<PlacedCell>{
                {"08:00", "Monday", {"Maths", "Ana Ruiz", "Lab 1", "#2f4ea8", CellKind::ClassSession}},
                {"09:00", "Tuesday", {"Maths", "Ana Ruiz + Ben Ortiz", "Lab 1", "#2f4ea8", CellKind::ClassSession}},
            }));
  // teachers[1] is Ben, who only has the co-taught lesson; a teacher's cell shows the group where
  // a class cell shows the teachers.
  EXPECT_EQ(placed(set.teachers[1]),
            (std::vector<PlacedCell>{
                {"09:00", "Tuesday", {"Maths", "1A", "Lab 1", "#2f4ea8", CellKind::ClassSession}},
            }));
  EXPECT_EQ(set.teachers[0].rows.size(), 2u);
  // A room's cell shows the group and then all teachers of the lesson.
  EXPECT_EQ(
      placed(set.rooms[0])[1],
      (PlacedCell{"09:00", "Tuesday", {"Maths", "1A", "Ana Ruiz + Ben Ortiz", "#2f4ea8", CellKind::ClassSession}}));
  EXPECT_EQ(set.rooms[0].heading, "Room timetable");
}

TEST(ScheduleSet, ElectiveSessionsShowTheBlockToGroupsAndEachSubjectToItsTeacherAndRoom) {
  ExportSchool s;
  const auto week = s.week(1, 2);
  const Uuid group = s.named_group("2B");
  const Uuid other = s.named_group("2C");
  const Uuid music = s.named_subject("Music", "#aa0000");
  const Uuid art = s.named_subject("Art", "#00aa00");
  const Uuid drama = s.named_subject("Drama", "#0000aa");
  const Uuid ana = s.named_teacher("Ana");
  const Uuid ben = s.named_teacher("Ben");
  const Uuid cai = s.named_teacher("Cai");
  const Uuid hall = s.named_room("Hall");
  const Uuid studio = s.named_room("Studio");
  // Arts offers three subjects to both groups; Solo offers only Music to 2B.
  const Uuid arts = s.block("Arts", {music, art, drama}, {group, other});
  const Uuid solo = s.block("Solo", {music}, {group});
  const Uuid gone = quorvel_test::id(0, 999);

  // Each option lists subject, teacher, optional co-teacher and room; in Art, Cai co-teaches with
  // Ben.
  s.roster.elective_sessions.push_back(RosteredElectiveSession{
      arts,
      s.at(week[0][0]),
      {group, other},
      {{music, ana, std::nullopt, hall}, {art, ben, cai, studio}, {drama, cai, std::nullopt, hall}}});
  s.roster.elective_sessions.push_back(
      RosteredElectiveSession{solo, s.at(week[0][1]), {group}, {{music, ana, std::nullopt, hall}}});
  // A block the school no longer holds contributes nothing.
  s.roster.elective_sessions.push_back(
      RosteredElectiveSession{gone, s.at(week[0][1]), {other}, {{music, ana, std::nullopt, studio}}});

  auto labels = english_labels();
  // Both {count} placeholders are filled with the same option count, giving "3 of 3" for Arts;
  // Solo's single option uses the one-option label instead.
  labels.options_many = "{count} of {count}";
  const ScheduleSet set = build_schedule_set(s.school, s.roster, labels);

  // A group sees one cell per block session: the block name, its subjects sorted and joined with a
  // middle dot, the option count, and no colour.
  EXPECT_EQ(placed(named(set.classes, "2B")),
            (std::vector<PlacedCell>{
                {"08:00",
                 "Monday",
                 {"Arts", "Art \u00b7 Drama \u00b7 Music", "3 of 3", std::nullopt, CellKind::ElectiveSession}},
                {"09:00", "Monday", {"Solo", "Music", "1 option", std::nullopt, CellKind::ElectiveSession}},
            }));
  // 2C only attends Arts, since the session of the unknown block adds no row for it.
  EXPECT_EQ(named(set.classes, "2C").rows.size(), 1u);
  // Cai teaches Drama and co-teaches Art in the same session: two cells.
  EXPECT_EQ(placed(named(set.teachers, "Cai")),
            (std::vector<PlacedCell>{
                {"08:00", "Monday", {"Arts", "Art", "Studio", "#00aa00", CellKind::ElectiveSession}},
                {"08:00", "Monday", {"Arts", "Drama", "Hall", "#0000aa", CellKind::ElectiveSession}},
            }));
  // A room sees only the options held in it, with teacher and co-teacher joined by " + ", and the
  // subject's colour.
  EXPECT_EQ(placed(named(set.rooms, "Studio")),
            (std::vector<PlacedCell>{
                {"08:00", "Monday", {"Arts", "Art", "Ben + Cai", "#00aa00", CellKind::ElectiveSession}},
            }));
  // Hall holds Music and Drama in Arts and Music in Solo: three cells.
  EXPECT_EQ(placed(named(set.rooms, "Hall")).size(), 3u);
}

TEST(ScheduleSet, DutiesAndActivitiesShowOnlyInTeacherDocumentsAndTheOnCallDocument) {
  ExportSchool s;
  const auto week = s.week(1, 2);
  const Uuid recess = s.break_slot(DayOfWeek::Monday, 10);
  const Uuid group = s.named_group("1A");
  const Uuid zoe = s.named_teacher("Zoe");
  // A lowercase name, to check ordering in the on-call document.
  const Uuid ana = s.named_teacher("ana");
  const Uuid bea = s.named_teacher("Bea");
  const Uuid tutoring = s.activity("Tutoring", "TUT", "#123456");
  const Uuid missing_teacher = quorvel_test::id(0, 998);
  const Uuid missing_activity = quorvel_test::id(0, 997);
  (void)group;

  // A teacher the school does not hold stays listed in the duty and shows as "?" in the on-call
  // document.
  s.on_call(s.at(week[0][0]), {zoe, missing_teacher, ana, bea});
  s.on_call(s.at(recess), {zoe});
  // A duty with no teachers adds no cell anywhere.
  s.on_call(s.at(week[0][1]), {});
  s.roster.complementary_sessions.push_back(RosteredComplementarySession{tutoring, s.at(week[0][1]), {zoe}});
  // An activity the school does not hold still gives Zoe a cell, titled "?" with no other lines.
  s.roster.complementary_sessions.push_back(RosteredComplementarySession{missing_activity, s.at(week[0][1]), {zoe}});

  const ScheduleSet set = build(s);
  EXPECT_TRUE(set.classes.empty());
  EXPECT_TRUE(set.rooms.empty());
  // A duty cell carries only its title, with no second line, room or colour.
  const ScheduleCell duty{"On call", std::nullopt, std::nullopt, std::nullopt, CellKind::OnCallDuty};
  // Zoe's cells come in row order, and the two 09:00 sessions keep the order they were added in.
  EXPECT_EQ(placed(named(set.teachers, "Zoe")),
            (std::vector<PlacedCell>{
                {"08:00", "Monday", duty},
                {"09:00", "Monday", {"Tutoring", "TUT", std::nullopt, "#123456", CellKind::ComplementaryActivity}},
                {"09:00", "Monday", {"?", std::nullopt, std::nullopt, std::nullopt, CellKind::ComplementaryActivity}},
                {"10:00", "Monday", duty},
            }));

  ASSERT_TRUE(set.on_call.has_value());
  const ScheduleDocument& on_call = *set.on_call;
  EXPECT_EQ(on_call.name, "On call");
  EXPECT_EQ(on_call.heading, "On-call duty");
  EXPECT_EQ(on_call.kind, DocumentKind::OnCall);
  // Byte order: "?" and capitals before small letters.
  std::vector<std::string> titles;
  // Each teacher of a duty becomes its own cell, titled with the teacher's name.
  for (const auto& p : placed(on_call)) titles.push_back(p.day + " " + p.start + " " + p.cell.title);
  EXPECT_EQ(titles, (std::vector<std::string>{"Monday 08:00 ?", "Monday 08:00 Bea", "Monday 08:00 Zoe",
                                              "Monday 08:00 ana", "Monday 10:00 Zoe"}));
  // The duty in the recess keeps that row a break row, and the empty row
  // between the two duties stays.
  ASSERT_EQ(on_call.rows.size(), 3u);
  // rows[1] is the empty 09:00 class row; rows[2] is the recess row at 10:00.
  EXPECT_FALSE(on_call.rows[1].is_break());
  EXPECT_EQ(on_call.rows[2].break_label, "Break");
}

TEST(ScheduleSet, NoOnCallDocumentWhenNoDutyListsATeacher) {
  ExportSchool s;
  const auto week = s.week(1, 1);
  s.named_teacher("Ana");
  // A duty with an empty teacher list is not enough to make the on-call document.
  s.on_call(s.at(week[0][0]), {});
  EXPECT_FALSE(build(s).on_call.has_value());
}

TEST(ScheduleSet, RowsAndColumnsComeFromTheBellScheduleAndTheSessions) {
  ExportSchool s;
  s.week(1, 4);                         // Monday 08:00 .. 11:50
  s.break_slot(DayOfWeek::Tuesday, 9);  // 09:00-09:50 is a class range on Monday: a class row
  // A Saturday class slot with no session still adds a Saturday column; Thursday and Friday have
  // no slots and get none.
  const Uuid saturday = s.slot(DayOfWeek::Saturday, 8);
  s.break_slot(DayOfWeek::Wednesday, 13);  // 13:00-13:50, only a break
  const Uuid maths = s.named_subject("Maths", "#2f4ea8");
  const Uuid group = s.named_group("1A");
  const Uuid ana = s.named_teacher("Ana");
  const Uuid lab = s.named_room("Lab");
  (void)saturday;

  // 15:00-15:50 is in the bell schedule, 15:00-15:30 only in the roster.
  RosteringSlot odd = s.at(s.slot(DayOfWeek::Monday, 15));
  // Shortening the end makes a range the bell schedule lacks, which the builder gives its own row.
  odd.end = TimeOfDay::hm(15, 30);

  // Monday's class slots, sorted by start below, so monday[1] is the 09:00 slot.
  std::vector<RosteringSlot> monday;
  for (const auto* slot : s.school.schedule().time_slots()) {
    if (slot->day_of_week == DayOfWeek::Monday && slot->kind == SlotKind::Class) monday.push_back(s.at(slot->id));
  }
  std::sort(monday.begin(), monday.end(), [](const auto& a, const auto& b) { return a.start < b.start; });
  s.lesson(group, maths, ana, lab, monday[1]);  // 09:00
  s.lesson(group, maths, ana, lab, odd);        // 15:00-15:30, own row

  const ScheduleSet set = build(s);
  ASSERT_EQ(set.classes.size(), 1u);
  const ScheduleDocument& doc = set.classes[0];
  std::vector<std::string> days;
  for (const auto& day : doc.days) days.push_back(day.label);
  // Day columns are the days with any slot in the bell schedule, in week order.
  EXPECT_EQ(days, (std::vector<std::string>{"Monday", "Tuesday", "Wednesday", "Saturday"}));

  // From the first used row (09:00) to the last (15:00-15:30): the empty
  // rows between stay, the break row among them too; 08:00 and 15:00-15:50
  // are dropped.
  std::vector<std::string> rows;
  for (const auto& row : doc.rows) rows.push_back(row.start + "-" + row.end + (row.is_break() ? " break" : ""));
  EXPECT_EQ(rows, (std::vector<std::string>{"09:00-09:50", "10:00-10:50", "11:00-11:50", "13:00-13:50 break",
                                            "15:00-15:30"}));
  // Every row, the break row included, has one cell list per day column.
  for (const auto& row : doc.rows) EXPECT_EQ(row.cells.size(), 4u);
}

}  // namespace
