#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "exporters/files/sanitize.hpp"
#include "exporters/pdf_roster_exporter.hpp"
#include "quorvel_test/temp_folder.hpp"

namespace {

namespace fs = std::filesystem;
using quorvel_application::exporter::DayColumn;
using quorvel_application::exporter::DocumentKind;
using quorvel_application::exporter::ExportDate;
using quorvel_application::exporter::ExportError;
using quorvel_application::exporter::ExportSummary;
using quorvel_application::exporter::ScheduleCell;
using quorvel_application::exporter::ScheduleDocument;
using quorvel_application::exporter::ScheduleRow;
using quorvel_application::exporter::ScheduleSet;
using quorvel_exporters::PdfRosterExporter;
using quorvel_exporters::files::sanitize;
using quorvel_persistence::testing::TempFolder;

const ExportDate kDate{2025, 3, 5};

ScheduleDocument document(const std::string& name, DocumentKind kind = DocumentKind::Teacher,
                          const std::string& school = "Institut Nord") {
  ScheduleRow row{"08:00", "08:50", {{ScheduleCell{"Maths", "1A", "Lab", "#2f4ea8"}}}, std::nullopt};
  return ScheduleDocument{school, name, "Timetable", {DayColumn{"Monday"}}, {row}, kind};
}

ScheduleSet set_of(std::vector<ScheduleDocument> classes, std::vector<ScheduleDocument> teachers = {},
                   std::vector<ScheduleDocument> rooms = {}) {
  return ScheduleSet{std::move(classes), std::move(teachers), std::move(rooms), "Classes", "Teachers", "Rooms",
                     std::nullopt};
}

// Every file below `root`, as paths relative to it, sorted.
std::vector<std::string> files_below(const fs::path& root) {
  std::vector<std::string> out;
  if (!fs::exists(root)) return out;
  for (const auto& entry : fs::recursive_directory_iterator(root)) {
    out.push_back(fs::relative(entry.path(), root).string() + (entry.is_directory() ? "/" : ""));
  }
  std::sort(out.begin(), out.end());
  return out;
}

quorvel_common::Result<ExportSummary, ExportError> export_into(const TempFolder& folder, const ScheduleSet& set) {
  return PdfRosterExporter().export_set(set, folder.path().string(), kDate);
}

TEST(Sanitize, MakesEveryNameUsableAsOneFileName) {
  const struct {
    std::string name;
    std::string file;
  } cases[] = {
      {"Lab 1/2", "Lab 1-2"},
      {R"(a"b*c/d:e<f>g?h\i|j)", "a-b-c-d-e-f-g-h-i-j"},
      {"  Ana Ruiz \u00a0", "Ana Ruiz"},
      {". . .", "untitled"},
      {"", "untitled"},
      {"..", "untitled"},
      {" .hidden. ", "hidden"},
      {"1.\u00ba ESO", "1.\u00ba ESO"},
      {"A:B", "A-B"},
  };
  for (const auto& c : cases) EXPECT_EQ(sanitize(c.name), c.file) << c.name;
}

TEST(ExportFiles, RepeatedNamesInOneFolderAreNumbered) {
  TempFolder out;
  const auto summary =
      export_into(out, set_of({document("1a"), document("1A"), document("Lab 1/2"), document(". . .")},
                              {document("N"), document("N"), document("A:B"), document("A-B"), document("N")}));
  ASSERT_TRUE(summary.has_value()) << summary.error().to_string();
  EXPECT_EQ(files_below(out.path()),
            (std::vector<std::string>{
                "Institut Nord 2025-03-05/", "Institut Nord 2025-03-05/Classes/",
                "Institut Nord 2025-03-05/Classes/1A.pdf", "Institut Nord 2025-03-05/Classes/1a.pdf",
                "Institut Nord 2025-03-05/Classes/Lab 1-2.pdf", "Institut Nord 2025-03-05/Classes/untitled.pdf",
                "Institut Nord 2025-03-05/Teachers/", "Institut Nord 2025-03-05/Teachers/A-B (2).pdf",
                "Institut Nord 2025-03-05/Teachers/A-B.pdf", "Institut Nord 2025-03-05/Teachers/N (2).pdf",
                "Institut Nord 2025-03-05/Teachers/N (3).pdf", "Institut Nord 2025-03-05/Teachers/N.pdf"}));
  EXPECT_EQ(*summary, (ExportSummary{(out.path() / "Institut Nord 2025-03-05").string(), 4, 5, 0, 0}));
}

TEST(ExportFiles, OnlyFoldersWithDocumentsAreMade) {
  TempFolder out;
  const auto nothing = export_into(out, set_of({}));
  ASSERT_TRUE(nothing.has_value());
  EXPECT_EQ(*nothing, (ExportSummary{(out.path() / "School 2025-03-05").string(), 0, 0, 0, 0}));
  EXPECT_TRUE(files_below(out.path()).empty());

  auto rooms_only = set_of({}, {}, {document("Gym", DocumentKind::Room)});
  rooms_only.rooms_folder = "Rooms/Ground floor";  // a slash nests folders
  ASSERT_TRUE(export_into(out, rooms_only).has_value());
  EXPECT_EQ(files_below(out.path()),
            (std::vector<std::string>{"Institut Nord 2025-03-05/", "Institut Nord 2025-03-05/Rooms/",
                                      "Institut Nord 2025-03-05/Rooms/Ground floor/",
                                      "Institut Nord 2025-03-05/Rooms/Ground floor/Gym.pdf"}));
}

TEST(ExportFiles, TheOnCallDocumentGoesBesideTheFoldersUnderItsOwnName) {
  TempFolder out;
  ScheduleSet set = set_of({});
  set.on_call = document("On call", DocumentKind::OnCall, "Ignored school");
  const auto summary = export_into(out, set);
  ASSERT_TRUE(summary.has_value()) << summary.error().to_string();
  // Only class-group, teacher and room documents name the school.
  EXPECT_EQ(*summary, (ExportSummary{(out.path() / "School 2025-03-05").string(), 0, 0, 0, 1}));
  EXPECT_EQ(files_below(out.path()), (std::vector<std::string>{"School 2025-03-05/", "School 2025-03-05/On call.pdf"}));
}

TEST(ExportFiles, ExportingAgainTheSameDayReplacesTheFiles) {
  TempFolder out;
  ScheduleSet set = set_of({document("1A")}, {document("Ana")});
  set.on_call = document("On call", DocumentKind::OnCall);
  ASSERT_TRUE(export_into(out, set).has_value());
  const auto first = files_below(out.path());
  fs::resize_file(out.path() / "Institut Nord 2025-03-05" / "Classes" / "1A.pdf", 3);
  const auto again = export_into(out, set);
  ASSERT_TRUE(again.has_value());
  EXPECT_EQ(files_below(out.path()), first);
  EXPECT_GT(fs::file_size(out.path() / "Institut Nord 2025-03-05" / "Classes" / "1A.pdf"), 1000u);
  EXPECT_EQ(again->class_count + again->teacher_count + again->room_count + again->on_call_count, 3u);
}

TEST(ExportFiles, LabelsAndFoldersThatWouldLeaveTheExportFolderWriteNothing) {
  const std::string nul("a\0b", 3);
  const struct {
    std::string classes_folder;
    std::string output_suffix;
  } cases[] = {
      {"../Classes", ""}, {"Classes/../../x", ""}, {"/tmp/Classes", ""}, {nul, ""}, {"Classes", nul},
  };
  for (const auto& c : cases) {
    TempFolder out;
    ScheduleSet set = set_of({document("1A")});
    set.classes_folder = c.classes_folder;
    const auto result = PdfRosterExporter().export_set(set, out.path().string() + c.output_suffix, kDate);
    ASSERT_FALSE(result.has_value()) << c.classes_folder;
    EXPECT_EQ(result.error().kind, ExportError::Kind::Io) << c.classes_folder;
    EXPECT_TRUE(files_below(out.path()).empty()) << c.classes_folder;
    EXPECT_TRUE(files_below(out.path().parent_path() / "Classes").empty());
  }
  // Empty labels and ordinary nesting stay allowed.
  TempFolder out;
  ScheduleSet set = set_of({document("1A")});
  set.classes_folder = "";
  ASSERT_TRUE(export_into(out, set).has_value());
  EXPECT_TRUE(fs::exists(out.path() / "Institut Nord 2025-03-05" / "1A.pdf"));
}

TEST(ExportFiles, TheFirstFailureStopsTheExportAndKeepsWhatWasWritten) {
  TempFolder out;
  // A file name with a NUL fails when its file is reached.
  const auto nul_name = export_into(out, set_of({document("1A"), document(std::string("B\0C", 3)), document("1C")}));
  ASSERT_FALSE(nul_name.has_value());
  EXPECT_EQ(nul_name.error().kind, ExportError::Kind::Io);
  EXPECT_EQ(nul_name.error().to_string().rfind("io error: ", 0), 0u);
  EXPECT_EQ(files_below(out.path() / "Institut Nord 2025-03-05"),
            (std::vector<std::string>{"Classes/", "Classes/1A.pdf"}));

  // A sub-folder that cannot be made: a file stands in its way.
  TempFolder blocked;
  fs::create_directories(blocked.path() / "Institut Nord 2025-03-05");
  std::ofstream(blocked.path() / "Institut Nord 2025-03-05" / "Teachers") << "x";
  const auto result = export_into(blocked, set_of({document("1A")}, {document("Ana")}));
  ASSERT_FALSE(result.has_value());
  EXPECT_EQ(result.error().kind, ExportError::Kind::Io);
  EXPECT_TRUE(fs::exists(blocked.path() / "Institut Nord 2025-03-05" / "Classes" / "1A.pdf"));
}

}  // namespace
