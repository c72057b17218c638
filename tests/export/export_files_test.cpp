/*
 * Checks the PDF export of a ScheduleSet to disk and the file-name helpers it relies on. sanitize,
 * sanitize_with_suffix and clean_folder_label turn arbitrary names and folder labels into bounded,
 * control-free names. PdfRosterExporter::export_set writes a folder named from the school and the
 * date, one subfolder per document kind taken from the set's labels, and the on-call file at its
 * top. Repeated names are numbered " (2)", " (3)" across the whole export. Each test compares the
 * full sorted tree that files_below reads back, so stray files or folders also fail.
 */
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

// A fixed date, so every export folder name ends in " 2025-03-05".
const ExportDate kDate{2025, 3, 5};

// A document with one Monday row from 08:00 to 08:50 holding one cell. Its school defaults to
// "Institut Nord", which names the export folder.
ScheduleDocument document(const std::string& name, DocumentKind kind = DocumentKind::Teacher,
                          const std::string& school = "Institut Nord") {
  ScheduleRow row{"08:00", "08:50", {{ScheduleCell{"Maths", "1A", "Lab", "#2f4ea8"}}}, std::nullopt};
  return ScheduleDocument{school, name, "Timetable", {DayColumn{"Monday"}}, {row}, kind};
}

// The folder labels are Classes, Teachers and Rooms, and no on-call document is set.
ScheduleSet set_of(std::vector<ScheduleDocument> classes, std::vector<ScheduleDocument> teachers = {},
                   std::vector<ScheduleDocument> rooms = {}) {
  return ScheduleSet{std::move(classes), std::move(teachers), std::move(rooms), "Classes", "Teachers", "Rooms",
                     std::nullopt};
}

// Every file below `root`, as paths relative to it, sorted.
std::vector<std::string> files_below(const fs::path& root) {
  std::vector<std::string> out;
  // A missing root gives an empty list, so tests can assert that an export created nothing at all.
  if (!fs::exists(root)) return out;
  for (const auto& entry : fs::recursive_directory_iterator(root)) {
    // Folders get a trailing slash, so a folder standing where a file should be, such as
    // "1B.pdf/", shows as one.
    out.push_back(fs::relative(entry.path(), root).string() + (entry.is_directory() ? "/" : ""));
  }
  // Directory iteration order is unspecified. The byte-order sort makes listings comparable and
  // puts uppercase before lowercase, as in "1A (2).pdf" before "1a.pdf".
  std::sort(out.begin(), out.end());
  return out;
}

std::string repeated(std::string_view text, std::size_t times) {
  std::string out;
  for (std::size_t i = 0; i < times; ++i) out += text;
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
      // Control characters (C0, DEL, C1) and bidirectional controls.
      {std::string("a\0b", 3), "a-b"},
      {"x\x1f\x7fy\x01", "x--y-"},
      {"C1 \u0085\u009f", "C1 --"},
      {"\u202e" "fdp.exe", "-fdp.exe"},
      {"a\u2066" "b\u2069", "a-b-"},
      {"\u202a\u202b\u202c\u202d\u2067\u2068", "------"},
      // The marks: left-to-right, right-to-left, Arabic letter.
      {"Ana\u200f.pdf\u200e", "Ana-.pdf-"},
      {"\u061c" "1\u00ba B", "-1\u00ba B"},
      // Their neighbours stay.
      {"\u00a1Hola! \u2029\u2065\u206a\u2070", "\u00a1Hola! \u2029\u2065\u206a\u2070"},
      {"\u061b\u061d \u200d\u2010", "\u061b\u061d \u200d\u2010"},
  };
  for (const auto& c : cases) EXPECT_EQ(sanitize(c.name), c.file) << c.name;
}

// The name plus its suffix fits in 255 bytes, and the cut never splits a UTF-8 character. "€" is 3
// bytes and ".pdf" is 4, so 251 bytes remain, which hold 83 whole characters. "😀" is 4 bytes and "
// (12).pdf" is 9, so 246 bytes hold 61 characters.
TEST(Sanitize, CutsALongNameOnACharacterBoundarySoThatItsSuffixStillFits) {
  const struct {
    std::string name;
    std::string suffix;
    std::string file;
  } cases[] = {
      {repeated("a", 300), "", repeated("a", 255)},
      {repeated("a", 255), "", repeated("a", 255)},
      // 255 is odd: half of the last two-byte character would not fit.
      {repeated("\u00e9", 200), "", repeated("\u00e9", 127)},
      {repeated("\u20ac", 100), ".pdf", repeated("\u20ac", 83) + ".pdf"},
      {repeated("\U0001F600", 70), " (12).pdf", repeated("\U0001F600", 61) + " (12).pdf"},
      {repeated("a", 300), " 2025-03-05", repeated("a", 244) + " 2025-03-05"},
      // The new end is trimmed as the old one was.
      {repeated("a", 248) + "  . xyz", ".pdf", repeated("a", 248) + ".pdf"},
      // Replacements shorten the name before it is measured.
      {repeated("\u202e", 100) + "x", "", repeated("-", 100) + "x"},
  };
  for (const auto& c : cases) {
    const std::string file = quorvel_exporters::files::sanitize_with_suffix(c.name, c.suffix);
    // The case is labelled by its byte count rather than its text, because many names are hundreds
    // of bytes long.
    EXPECT_EQ(file, c.file) << c.name.size() << " bytes with " << c.suffix;
    EXPECT_LE(file.size(), 255u);
  }
  // sanitize applies the same 255-byte bound with no suffix.
  EXPECT_EQ(sanitize(std::string(100'000, 'x')).size(), 255u);
}

// Names that one file system keeps apart and another takes for one file
// (letter case, composed and decomposed accents) are numbered too, so that
// no document replaces another wherever the folder is.
TEST(ExportFiles, RepeatedNamesInOneFolderAreNumbered) {
  // Numbering follows the order of the documents, so the first one keeps the plain name. "1a"
  // meets "1A", and composed "José" meets decomposed "JOSÉ". "A:B" becomes "A-B", which then meets
  // the literal "A-B".
  TempFolder out;
  const auto summary = export_into(
      out, set_of({document("1a"), document("1A"), document("Lab 1/2"), document(". . ."), document("Jos\u00e9"),
                   document("JOSE\u0301")},
                  {document("N"), document("N"), document("A:B"), document("A-B"), document("N")}));
  ASSERT_TRUE(summary.has_value()) << summary.error().to_string();
  EXPECT_EQ(files_below(out.path()),
            (std::vector<std::string>{
                "Institut Nord 2025-03-05/", "Institut Nord 2025-03-05/Classes/",
                "Institut Nord 2025-03-05/Classes/1A (2).pdf", "Institut Nord 2025-03-05/Classes/1a.pdf",
                "Institut Nord 2025-03-05/Classes/JOSE\u0301 (2).pdf", "Institut Nord 2025-03-05/Classes/Jos\u00e9.pdf",
                "Institut Nord 2025-03-05/Classes/Lab 1-2.pdf", "Institut Nord 2025-03-05/Classes/untitled.pdf",
                "Institut Nord 2025-03-05/Teachers/", "Institut Nord 2025-03-05/Teachers/A-B (2).pdf",
                "Institut Nord 2025-03-05/Teachers/A-B.pdf", "Institut Nord 2025-03-05/Teachers/N (2).pdf",
                "Institut Nord 2025-03-05/Teachers/N (3).pdf", "Institut Nord 2025-03-05/Teachers/N.pdf"}));
  // The summary holds the export folder followed by the class, teacher, room and on-call counts.
  EXPECT_EQ(*summary, (ExportSummary{(out.path() / "Institut Nord 2025-03-05").string(), 6, 5, 0, 0}));
}

// Names the domain keeps as they were typed: controls, bidirectional
// overrides, far more bytes than a file name holds.
TEST(ExportFiles, NamesNoFileSystemAcceptsAreWrittenInsideTheChosenFolder) {
  TempFolder temp;
  const fs::path chosen = temp.path() / "chosen";
  fs::create_directories(chosen);
  const std::string long_name(100'000, 'n');
  const std::string long_twin = std::string(400, 'n') + "2";
  // The school name holds a NUL, "../..", a C1 control, a right-to-left override and 100,000 's'.
  // It must still become a single folder inside chosen.
  const std::string school = std::string("Nord") + '\0' + "../..\x01\u202e" + std::string(100'000, 's');
  ScheduleSet set = set_of({document(std::string("1\0A", 3), DocumentKind::ClassGroup, school)},
                           {document(long_name), document(long_twin), document(long_name), document("\u2066Ana\u2069")},
                           {document("..", DocumentKind::Room), document("Lab\n1\x7f", DocumentKind::Room)});
  // Three hundred 'o' plus a two-byte C1 control. The control becomes '-', and the cut to 251
  // bytes for ".pdf" drops that '-' together with the extra o's.
  set.on_call = document(std::string(300, 'o') + "\u009b", DocumentKind::OnCall);
  const auto summary = PdfRosterExporter().export_set(set, chosen.string(), kDate);
  ASSERT_TRUE(summary.has_value()) << summary.error().to_string();
  EXPECT_EQ(*summary, (ExportSummary{summary->output_dir, 1, 4, 2, 1}));

  // The name cleans to "Nord-..-..--", which is 12 bytes, and the date suffix takes 11 more,
  // leaving 232 's'. The slashes became '-', so the dots cannot climb out of chosen.
  const std::string base = "Nord-..-..--" + std::string(255 - 12 - 11, 's') + " 2025-03-05";
  EXPECT_EQ(fs::path(summary->output_dir), chosen / base);
  const std::string n251(251, 'n');
  // The twin's distinguishing "2" lies past byte 251 and is cut, so it meets the long name. With "
  // (2).pdf" taking 8 bytes, the numbered copies keep 247 'n'.
  const std::string n247(247, 'n');
  EXPECT_EQ(files_below(temp.path()),
            (std::vector<std::string>{"chosen/", "chosen/" + base + "/", "chosen/" + base + "/Classes/",
                                      "chosen/" + base + "/Classes/1-A.pdf", "chosen/" + base + "/Rooms/",
                                      "chosen/" + base + "/Rooms/Lab-1-.pdf", "chosen/" + base + "/Rooms/untitled.pdf",
                                      "chosen/" + base + "/Teachers/", "chosen/" + base + "/Teachers/-Ana-.pdf",
                                      "chosen/" + base + "/Teachers/" + n247 + " (2).pdf",
                                      "chosen/" + base + "/Teachers/" + n247 + " (3).pdf",
                                      "chosen/" + base + "/Teachers/" + n251 + ".pdf",
                                      "chosen/" + base + "/" + std::string(251, 'o') + ".pdf"}));
}

// Each '/'-separated part is cleaned as a name, and empty or "." parts are dropped. A part that
// cleans to nothing, such as " . ", becomes "untitled". The whole label is bounded to 255 bytes:
// "a/" takes 2 of them, which leaves 253 'x'.
TEST(Sanitize, CleansAFolderLabelPartByPartAndBoundsItAsAName) {
  const struct {
    std::string label;
    std::string folder;
  } cases[] = {
      {"Classes", "Classes"},
      {"", ""},
      {"Rooms/Ground floor", "Rooms/Ground floor"},
      {"/a//b/./c/", "a/b/c"},
      {"Cl:ass?es/ 1.\u00ba ", "Cl-ass-es/1.\u00ba"},
      {"\u202e" "sessalC\x01/\u2066x\u2069\x7f", "-sessalC-/-x--"},
      {"a/ . /b", "a/untitled/b"},
      {std::string(100'000, 'x'), std::string(255, 'x')},
      {"a/" + std::string(100'000, 'x'), "a/" + std::string(253, 'x')},
      // Parts past the bound are left out, not cut to nothing.
      {repeated("ab/", 300), repeated("ab/", 84) + "ab"},
      {std::string(250, 'x') + "/ ", std::string(250, 'x')},
  };
  for (const auto& c : cases) {
    const std::string folder = quorvel_exporters::files::clean_folder_label(c.label);
    EXPECT_EQ(folder, c.folder) << c.label.substr(0, 40);
    EXPECT_LE(folder.size(), 255u);
  }
}

// Labels that put two kinds of document into one folder, or a document
// beside the on-call file: every document keeps a file of its own, named
// apart across the whole export, and the counts are the files written.
TEST(ExportFiles, NamesThatMeetAcrossFoldersAreNumberedAcrossTheExport) {
  // "groups/." cleans to "groups", which names the same folder as "Groups" where case is ignored.
  // The teacher "1a" therefore meets the class group "1A" and is numbered. The empty rooms label
  // puts Lab.pdf at the top, where it does not meet Groups/Lab.pdf.
  TempFolder out;
  ScheduleSet set = set_of({document("1A", DocumentKind::ClassGroup), document("Lab", DocumentKind::ClassGroup)},
                           {document("1a"), document("On call")}, {document("Lab", DocumentKind::Room)});
  set.classes_folder = "Groups";
  set.teachers_folder = "groups/.";  // the same folder on a file system that ignores case
  set.rooms_folder = "";
  set.on_call = document("On call", DocumentKind::OnCall);
  const auto summary = export_into(out, set);
  ASSERT_TRUE(summary.has_value()) << summary.error().to_string();
  EXPECT_EQ(*summary, (ExportSummary{(out.path() / "Institut Nord 2025-03-05").string(), 2, 2, 1, 1}));
  EXPECT_EQ(files_below(out.path() / "Institut Nord 2025-03-05"),
            (std::vector<std::string>{"Groups/", "Groups/1A.pdf", "Groups/Lab.pdf", "Lab.pdf", "On call.pdf",
                                      "groups/", "groups/1a (2).pdf", "groups/On call.pdf"}));

  // One folder for all, the on-call file's too: it keeps its own name.
  TempFolder one;
  // With teachers at the top, "1a.pdf" no longer meets Groups/1A.pdf. The teacher named "On call"
  // now meets the on-call file and is the one numbered.
  set.teachers_folder = "";
  const auto together = export_into(one, set);
  ASSERT_TRUE(together.has_value()) << together.error().to_string();
  EXPECT_EQ(*together, (ExportSummary{(one.path() / "Institut Nord 2025-03-05").string(), 2, 2, 1, 1}));
  EXPECT_EQ(files_below(one.path() / "Institut Nord 2025-03-05"),
            (std::vector<std::string>{"1a.pdf", "Groups/", "Groups/1A.pdf", "Groups/Lab.pdf", "Lab.pdf",
                                      "On call (2).pdf", "On call.pdf"}));
}

// Labels come from the interface's catalog, but nothing stops one from
// holding controls or more bytes than a folder name takes.
TEST(ExportFiles, LabelsAreCleanedAsNamesAre) {
  // The 100,000-byte label is cut to 255 'c'. ESC becomes '-' and "[0m" stays. The slash in the
  // rooms label still nests two folders after each part is cleaned.
  TempFolder out;
  ScheduleSet set = set_of({document("1A", DocumentKind::ClassGroup)}, {document("Ana")},
                           {document("Gym", DocumentKind::Room)});
  set.classes_folder = std::string(100'000, 'c');
  set.teachers_folder = "\u202e" "srehcaeT\x1b[0m";
  set.rooms_folder = "Rooms\u2067/Ground\x7f floor";
  const auto summary = export_into(out, set);
  ASSERT_TRUE(summary.has_value()) << summary.error().to_string();
  EXPECT_EQ(*summary, (ExportSummary{(out.path() / "Institut Nord 2025-03-05").string(), 1, 1, 1, 0}));
  EXPECT_EQ(files_below(out.path() / "Institut Nord 2025-03-05"),
            (std::vector<std::string>{"-srehcaeT-[0m/", "-srehcaeT-[0m/Ana.pdf", "Rooms-/", "Rooms-/Ground- floor/",
                                      "Rooms-/Ground- floor/Gym.pdf", std::string(255, 'c') + "/",
                                      std::string(255, 'c') + "/1A.pdf"}));
}

TEST(ExportFiles, OnlyFoldersWithDocumentsAreMade) {
  TempFolder out;
  // With no documents, the summary still names a folder, using "School" for the school, but
  // nothing is created on disk, not even that folder.
  const auto nothing = export_into(out, set_of({}));
  ASSERT_TRUE(nothing.has_value());
  EXPECT_EQ(*nothing, (ExportSummary{(out.path() / "School 2025-03-05").string(), 0, 0, 0, 0}));
  EXPECT_TRUE(files_below(out.path()).empty());

  auto rooms_only = set_of({}, {}, {document("Gym", DocumentKind::Room)});
  rooms_only.rooms_folder = "Rooms/Ground floor";  // a slash nests folders
  // This reuses the same TempFolder. The empty export left nothing behind, so the listing shows
  // only what this export wrote.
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
  // The on-call file sits directly in the export folder, with no kind subfolder.
  EXPECT_EQ(files_below(out.path()), (std::vector<std::string>{"School 2025-03-05/", "School 2025-03-05/On call.pdf"}));
}

TEST(ExportFiles, ExportingAgainTheSameDayReplacesTheFiles) {
  TempFolder out;
  ScheduleSet set = set_of({document("1A")}, {document("Ana")});
  set.on_call = document("On call", DocumentKind::OnCall);
  ASSERT_TRUE(export_into(out, set).has_value());
  const auto first = files_below(out.path());
  // Truncating one file to 3 bytes makes the second export's rewrite visible through the file
  // size.
  fs::resize_file(out.path() / "Institut Nord 2025-03-05" / "Classes" / "1A.pdf", 3);
  const auto again = export_into(out, set);
  ASSERT_TRUE(again.has_value());
  // The tree is unchanged and no numbered copies appear, so a same-day export overwrites its own
  // earlier files.
  EXPECT_EQ(files_below(out.path()), first);
  EXPECT_GT(fs::file_size(out.path() / "Institut Nord 2025-03-05" / "Classes" / "1A.pdf"), 1000u);
  // The counts cover the documents of this export only, three of them, and not the files left by
  // the first run.
  EXPECT_EQ(again->class_count + again->teacher_count + again->room_count + again->on_call_count, 3u);
}

// Parent steps, absolute paths and NUL bytes in a label or in the output folder are refused as Io
// errors. Nothing is written, either in the folder or beside it.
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
    // "../Classes" would resolve to this sibling folder, so it must not exist after the refusal.
    EXPECT_TRUE(files_below(out.path().parent_path() / "Classes").empty());
  }
  // Empty labels and ordinary nesting stay allowed.
  TempFolder out;
  ScheduleSet set = set_of({document("1A")});
  // An empty label puts the class-group files directly into the export folder.
  set.classes_folder = "";
  ASSERT_TRUE(export_into(out, set).has_value());
  EXPECT_TRUE(fs::exists(out.path() / "Institut Nord 2025-03-05" / "1A.pdf"));
}

TEST(ExportFiles, TheFirstFailureStopsTheExportAndKeepsWhatWasWritten) {
  TempFolder out;
  // A file that cannot be written (a folder stands in its place) fails when
  // it is reached.
  fs::create_directories(out.path() / "Institut Nord 2025-03-05" / "Classes" / "1B.pdf");
  const auto unwritable = export_into(out, set_of({document("1A"), document("1B"), document("1C")}));
  ASSERT_FALSE(unwritable.has_value());
  EXPECT_EQ(unwritable.error().kind, ExportError::Kind::Io);
  // rfind with position 0 returns 0 only when the message starts with "io error: ".
  EXPECT_EQ(unwritable.error().to_string().rfind("io error: ", 0), 0u);
  // 1A.pdf, written before the failure, stays, and 1C.pdf is never written.
  EXPECT_EQ(files_below(out.path() / "Institut Nord 2025-03-05"),
            (std::vector<std::string>{"Classes/", "Classes/1A.pdf", "Classes/1B.pdf/"}));

  // A sub-folder that cannot be made: a file stands in its way.
  TempFolder blocked;
  fs::create_directories(blocked.path() / "Institut Nord 2025-03-05");
  // A plain file named Teachers blocks making the teachers folder. Class-group files are written
  // before it and remain after the failure.
  std::ofstream(blocked.path() / "Institut Nord 2025-03-05" / "Teachers") << "x";
  const auto result = export_into(blocked, set_of({document("1A")}, {document("Ana")}));
  ASSERT_FALSE(result.has_value());
  EXPECT_EQ(result.error().kind, ExportError::Kind::Io);
  EXPECT_TRUE(fs::exists(blocked.path() / "Institut Nord 2025-03-05" / "Classes" / "1A.pdf"));
}

}  // namespace
