/*
 * Runs export_roster and school_for_roster end to end, with the PDF exporter writing into
 * temporary folders. The StoredSchool fixture keeps one school in a file event store at two
 * versions, so the version a roster records decides which teacher name its files carry. The other
 * tests build a school in memory. They check that a NUL byte in any label or in the output folder
 * fails with an Io error and writes nothing. They also check that the summary's counts match the
 * files found on disk.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "application/schedule_export/export_roster.hpp"
#include "export_school.hpp"
#include "exporters/pdf_roster_exporter.hpp"
#include "persistence/event_store.hpp"
#include "quorvel_test/temp_folder.hpp"

namespace {

namespace fs = std::filesystem;
using namespace quorvel_test;
using quorvel_application::event_store::EventEnvelope;
using quorvel_application::exporter::ExportDate;
using quorvel_application::exporter::ExportError;
using quorvel_application::exporter::ExportSummary;
using quorvel_application::schedule_export::export_roster;
using quorvel_application::schedule_export::school_for_roster;
using quorvel_domain::school::events::SchoolEvent;
using quorvel_exporters::PdfRosterExporter;
using quorvel_persistence::FileSystemEventStore;
using quorvel_persistence::testing::TempFolder;

const ExportDate kDate{2025, 3, 5};

// The event store of one data folder holding the export school: version 0 is
// the school as built, version 1 renames its teacher.
class StoredSchool : public ::testing::Test {
 protected:
  void SetUp() override {
    const auto week = s.week(1, 2);
    const Uuid maths = s.named_subject("Maths", "#2f4ea8");
    const Uuid group = s.named_group("1A");
    ana = s.named_teacher("Ana Ruiz");
    const Uuid lab = s.named_room("Lab 1");
    s.lesson(group, maths, ana, lab, s.at(week[0][0]));

    // The store lives in the fixture's temporary data folder; a failed open throws out of value()
    // and fails SetUp.
    events = std::move(FileSystemEventStore::open(data.path()).value());
    // Creating the school stores its first memento, which the test treats as version 0.
    ASSERT_TRUE(events->create(school_id(), s.school.to_memento()).has_value());
    // The rename is made on a copy, so s.school keeps the first name and the two stored mementos
    // differ.
    School renamed = s.school;
    ASSERT_TRUE(renamed.rename_teacher(ana, "Ana Ruiz-Vidal").has_value());
    // The envelope carries version 1 together with the rename event; append stores it with the
    // renamed memento.
    const EventEnvelope envelope{1, Uuid::random(), quorvel_common::DateTime::now_utc(), "local",
                                 SchoolEvent(SchoolEvent::TeacherRenamed{ana, "Ana Ruiz-Vidal"})};
    ASSERT_TRUE(events->append(school_id(), envelope, renamed.to_memento()).has_value());
  }

  const Uuid& school_id() const { return s.school.id(); }

  // The teacher files an export of a roster solved for `version` writes.
  std::vector<std::string> exported_teachers(std::optional<std::uint64_t> version) {
    // A copy, so each call sets its own version without changing the fixture's roster.
    auto roster = s.roster;
    roster.version = version;
    // Rebuilds the school as stored at roster.version, or at its latest state when the version is
    // empty.
    auto school = school_for_roster(*events, school_id(), roster);
    EXPECT_TRUE(school.has_value());
    TempFolder out;
    const auto summary =
        export_roster(*school, roster, english_labels(), out.path().string(), kDate, PdfRosterExporter());
    EXPECT_TRUE(summary.has_value());
    std::vector<std::string> names;
    // "Teachers" is the teachers-folder label from english_labels; each teacher file is named
    // after the teacher's full name.
    for (const auto& entry : fs::directory_iterator(fs::path(summary->output_dir) / "Teachers")) {
      names.push_back(entry.path().filename().string());
    }
    return names;
  }

  ExportSchool s;
  Uuid ana;
  TempFolder data;
  // Declared after data, so it is destroyed before the data folder it was opened on.
  std::unique_ptr<FileSystemEventStore> events;
};

TEST_F(StoredSchool, TheRosterIsShownWithTheSchoolAsItWasWhenItWasComputed) {
  EXPECT_EQ(exported_teachers(0), (std::vector<std::string>{"Ana Ruiz.pdf"}));
  EXPECT_EQ(exported_teachers(1), (std::vector<std::string>{"Ana Ruiz-Vidal.pdf"}));
  // No recorded version: the school as it is now.
  EXPECT_EQ(exported_teachers(std::nullopt), (std::vector<std::string>{"Ana Ruiz-Vidal.pdf"}));
}

TEST_F(StoredSchool, ARosterOfAnUnknownSchoolIsAStoreError) {
  // A fresh random id names no stored school, so the lookup fails before any version is read.
  const auto school = school_for_roster(*events, Uuid::random(), s.roster);
  ASSERT_FALSE(school.has_value());
  EXPECT_EQ(school.error().to_string(), "school not found");
}

TEST(ExportRoster, ANulInAnyLabelOrInTheFolderWritesNothing) {
  ExportSchool s;
  const auto week = s.week(1, 1);
  s.lesson(s.named_group("1A"), s.named_subject("Maths", "#2f4ea8"), s.named_teacher("Ana"), s.named_room("Lab"),
           s.at(week[0][0]));
  // The explicit length keeps the embedded NUL; built from the literal alone, the string would end
  // at it.
  const std::string nul("x\0y", 3);
  auto heading = english_labels();
  heading.class_schedule = nul;
  auto last = english_labels();
  last.options_many = nul;
  // The three cases put the NUL in a heading, in the last label, and in the folder path.
  for (const auto& [labels, suffix] :
       {std::pair{heading, std::string()}, std::pair{last, std::string()}, std::pair{english_labels(), nul}}) {
    TempFolder out;
    const auto result =
        export_roster(s.school, s.roster, labels, out.path().string() + suffix, kDate, PdfRosterExporter());
    ASSERT_FALSE(result.has_value());
    EXPECT_EQ(result.error().kind, ExportError::Kind::Io);
    // The folder stays empty, so the NUL is refused before any file or folder is created.
    EXPECT_TRUE(fs::is_empty(out.path()));
  }
}

TEST(ExportRoster, TheSummaryCountsTheFilesWritten) {
  ExportSchool s;
  const auto week = s.week(5, 6);
  const Uuid maths = s.named_subject("Maths", "#2f4ea8");
  std::vector<Uuid> groups, teachers, rooms;
  for (int i = 0; i < 12; ++i) groups.push_back(s.named_group("Group " + std::to_string(i)));
  for (int i = 0; i < 30; ++i) teachers.push_back(s.named_teacher("Teacher " + std::to_string(i)));
  for (int i = 0; i < 22; ++i) rooms.push_back(s.named_room("Room " + std::to_string(i)));
  for (std::size_t i = 0; i < 30; ++i) {
    // Each of the 30 teachers gets one lesson in its own cell of the 5×6 week. Groups repeat every
    // 12, and rooms use only indices 0 to 19, so the expected room count is 20 even though 22
    // rooms exist.
    s.lesson(groups[i % 12], maths, teachers[i], rooms[i % 20], s.at(week[i / 6][i % 6]));
  }
  // One on-call session with two teachers counts as 1 in the summary.
  s.on_call(s.at(week[0][0]), {teachers[3], teachers[4]});

  TempFolder out;
  const auto summary =
      export_roster(s.school, s.roster, english_labels(), out.path().string(), kDate, PdfRosterExporter());
  ASSERT_TRUE(summary.has_value()) << summary.error().to_string();
  // The output folder is the school name and the export date joined under the given path.
  EXPECT_EQ(*summary, (ExportSummary{(out.path() / "Institut Nord 2025-03-05").string(), 12, 30, 20, 1}));
  const auto count = [](const fs::path& folder) {
    return static_cast<std::uint64_t>(std::distance(fs::directory_iterator(folder), fs::directory_iterator()));
  };
  const fs::path base = summary->output_dir;
  EXPECT_EQ(count(base / "Classes"), summary->class_count);
  EXPECT_EQ(count(base / "Teachers"), summary->teacher_count);
  EXPECT_EQ(count(base / "Rooms"), summary->room_count);
  EXPECT_TRUE(fs::is_regular_file(base / "On call.pdf"));
  // Three folders plus the single on-call file.
  EXPECT_EQ(count(base), 4u);
}

}  // namespace
