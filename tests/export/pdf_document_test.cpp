/*
 * Renders schedules to PDF and checks the result with command-line tools run through run_tool:
 * structure check, document info, font list, extracted text and word boxes. The ExportedWeek
 * fixture builds a two-day week with break slots, exports the whole set once, and its tests read
 * the written files. hand_made builds a ScheduleDocument directly for the pagination, fitting and
 * threading tests. render_and_read renders such a document, saves it and returns its page count
 * and the text of each page.
 */
#include <fmt/format.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <regex>
#include <string>
#include <thread>
#include <vector>

#include "application/schedule_export/build_schedule_set.hpp"
#include "export_school.hpp"
#include "exporters/fonts/font_metrics.hpp"
#include "exporters/pdf/render_document.hpp"
#include "exporters/pdf_roster_exporter.hpp"
#include "pdf_tools.hpp"
#include "quorvel_test/temp_folder.hpp"

namespace {

namespace fs = std::filesystem;
using namespace quorvel_test;
using quorvel_application::exporter::CellKind;
using quorvel_application::exporter::DayColumn;
using quorvel_application::exporter::DocumentKind;
using quorvel_application::exporter::ExportDate;
using quorvel_application::exporter::ScheduleCell;
using quorvel_application::exporter::ScheduleDocument;
using quorvel_application::exporter::ScheduleRow;
using quorvel_exporters::PdfRosterExporter;
using quorvel_persistence::testing::TempFolder;

// 72 points per inch divided by 25.4 mm per inch.
constexpr double kPointsPerMm = 2.834646;

// A week of two days with a recess, a lesson and a duty, exported whole.
class ExportedWeek : public ::testing::Test {
 protected:
  void SetUp() override {
    const auto week = s.week(2, 3);
    const Uuid recess = s.break_slot(DayOfWeek::Monday, 11);
    s.break_slot(DayOfWeek::Tuesday, 11);
    const Uuid maths = s.named_subject("Maths", "#2f4ea8");
    const Uuid group = s.named_group("1A");
    const Uuid ana = s.named_teacher("Ana Ruiz");
    const Uuid lab = s.named_room("Lab 1");
    s.lesson(group, maths, ana, lab, s.at(week[0][0]));
    s.lesson(group, maths, ana, lab, s.at(week[1][2]));
    s.lesson(group, maths, ana, lab, s.at(s.slot(DayOfWeek::Monday, 12)));
    // The on-call duty sits in the recess, so the teacher's file must also show the on-call label.
    s.on_call(s.at(recess), {ana});
    // The set is built and exported directly with export_set, without going through export_roster.
    const auto set = quorvel_application::schedule_export::build_schedule_set(s.school, s.roster, english_labels());
    const auto summary = PdfRosterExporter().export_set(set, out.path().string(), ExportDate{2025, 3, 5});
    ASSERT_TRUE(summary.has_value()) << summary.error().to_string();
    base = summary->output_dir;
  }

  fs::path class_file() const { return base / "Classes" / "1A.pdf"; }

  ExportSchool s;
  TempFolder out;
  fs::path base;
};

std::string field(const std::string& info, const std::string& name) {
  std::smatch match;
  // Matches a "Name:" line at the start of the output or after a newline, and captures the rest of
  // that line.
  const std::regex line("(^|\n)" + name + ":\\s*([^\n]*)");
  // A missing field yields a marker text, so a failed comparison names the field that was absent.
  return std::regex_search(info, match, line) ? match[2].str() : "<no " + name + ">";
}

TEST_F(ExportedWeek, FilesPassTheStructureCheck) {
  for (const auto& file :
       {class_file(), base / "Teachers" / "Ana Ruiz.pdf", base / "Rooms" / "Lab 1.pdf", base / "On call.pdf"}) {
    const auto check = run_tool("qpdf", {"--check", file.string()});
    EXPECT_EQ(check.exit_code, 0) << file << "\n" << check.output;
    EXPECT_NE(check.output.find("No syntax or stream encoding errors found"), std::string::npos) << check.output;
  }
}

TEST_F(ExportedWeek, TheDocumentIsTitledAndOnAnA4LandscapePage) {
  const auto info = run_tool("pdfinfo", {class_file().string()});
  ASSERT_EQ(info.exit_code, 0) << info.output;
  EXPECT_EQ(field(info.output, "Title"), "1A \u2014 Class timetable");
  // 297 by 210 mm at 2.834646 points per mm gives 841.89 by 595.276 points.
  EXPECT_EQ(field(info.output, "Page size"), "841.89 x 595.276 pts (A4)");
  EXPECT_EQ(field(info.output, "PDF version"), "1.4");
  EXPECT_EQ(field(info.output, "Pages"), "1");
  EXPECT_EQ(field(run_tool("pdfinfo", {(base / "On call.pdf").string()}).output, "Title"),
            "On call \u2014 On-call duty");
}

TEST_F(ExportedWeek, TheThreeFacesAreEmbeddedAsSubsets) {
  const auto fonts = run_tool("pdffonts", {class_file().string()});
  ASSERT_EQ(fonts.exit_code, 0) << fonts.output;
  // name, type, encoding, emb, sub, uni, object, generation
  const std::regex row(R"(([A-Z]{6})\+(\S+)\s+(.+?)\s+(\S+)\s+(yes|no)\s+(yes|no)\s+(yes|no)\s+\d+\s+\d+)");
  std::vector<std::string> names;
  for (std::sregex_iterator it(fonts.output.begin(), fonts.output.end(), row), end; it != end; ++it) {
    names.push_back((*it)[2].str());
    EXPECT_EQ((*it)[5].str(), "yes") << it->str();  // embedded
    EXPECT_EQ((*it)[6].str(), "yes") << it->str();  // subset
    EXPECT_NE((*it)[3].str().find("TrueType"), std::string::npos) << it->str();
  }
  // Sorted, the monospaced face comes first, then the plain sans face, then the sans face with a
  // weight suffix.
  std::sort(names.begin(), names.end());
  ASSERT_EQ(names.size(), 3u) << fonts.output;
  EXPECT_EQ(names[0].rfind("IBMPlexMono", 0), 0u) << names[0];
  EXPECT_EQ(names[1], "IBMPlexSans") << fonts.output;
  EXPECT_EQ(names[2].rfind("IBMPlexSans-", 0), 0u) << names[2];
}

TEST_F(ExportedWeek, TheTextCanBeFoundAndCopied) {
  const auto text = run_tool("pdftotext", {"-layout", class_file().string(), "-"});
  ASSERT_EQ(text.exit_code, 0) << text.output;
  for (const char* expected :
       {"Institut Nord", "Class timetable", "2025-03-05", "1A", "Monday", "Tuesday", "08:00\u201308:50",
        "10:00\u201310:50", "11:00\u201311:50", "Break", "Maths", "Ana Ruiz", "Lab 1"}) {
    EXPECT_NE(text.output.find(expected), std::string::npos) << expected << "\n" << text.output;
  }
  // One page: no page line.
  EXPECT_EQ(text.output.find("1/1"), std::string::npos);
  const auto teacher = run_tool("pdftotext", {(base / "Teachers" / "Ana Ruiz.pdf").string(), "-"});
  EXPECT_NE(teacher.output.find("On call"), std::string::npos) << teacher.output;
}

// Words with their boxes, in points from the top-left corner.
struct Word {
  std::string text;
  double x_min, y_min, x_max, y_max;
};
std::vector<Word> words(const fs::path& file) {
  // The bbox output lists each word as an HTML element with its box; the regex takes the four
  // coordinates and the word text.
  const auto html = run_tool("pdftotext", {"-bbox", file.string(), "-"}).output;
  const std::regex word(R"re(<word xMin="([\d.]+)" yMin="([\d.]+)" xMax="([\d.]+)" yMax="([\d.]+)">([^<]*)</word>)re");
  std::vector<Word> out;
  for (std::sregex_iterator it(html.begin(), html.end(), word), end; it != end; ++it) {
    out.push_back({(*it)[5].str(), std::stod((*it)[1].str()), std::stod((*it)[2].str()), std::stod((*it)[3].str()),
                   std::stod((*it)[4].str())});
  }
  return out;
}
const Word& find_word(const std::vector<Word>& all, const std::string& text) {
  // Static, so the reference returned for a missing word stays valid after the call.
  static const Word missing{"<missing>", 0, 0, 0, 0};
  for (const auto& word : all) {
    if (word.text == text) return word;
  }
  // The failure is recorded but the test goes on, reading zeros from the missing word.
  ADD_FAILURE() << "no word " << text;
  return missing;
}

TEST_F(ExportedWeek, TextsSitWhereThePageLayoutPutsThem) {
  const auto all = words(class_file());
  // pdftotext measures y from the top, so a baseline 185 mm from the bottom of the 210 mm page
  // lies 25 mm down, about 70.87 points.
  const double top_of = 210.0 * kPointsPerMm;
  const auto near = [](double a, double b) { return std::abs(a - b) < 0.6; };
  // Name at x 12 mm, baseline 185 mm from the bottom.
  const Word& name = find_word(all, "1A");
  EXPECT_TRUE(near(name.x_min, 12 * kPointsPerMm)) << name.x_min;
  EXPECT_LT(name.y_min, top_of - 185 * kPointsPerMm);
  EXPECT_GT(name.y_max, top_of - 185 * kPointsPerMm);
  // Heading and date end at x 285 mm; the date below the heading.
  EXPECT_TRUE(near(find_word(all, "timetable").x_max, 285 * kPointsPerMm)) << find_word(all, "timetable").x_max;
  EXPECT_TRUE(near(find_word(all, "2025-03-05").x_max, 285 * kPointsPerMm));
  EXPECT_GT(find_word(all, "2025-03-05").y_min, find_word(all, "timetable").y_min);
  // Day labels centred on their columns: 251 mm shared by two days from x 34.
  const Word& tuesday = find_word(all, "Tuesday");
  // Each day column is 125.5 mm wide, so Tuesday's centre is 34 + 125.5 + 62.75 = 222.25 mm, about
  // 630 points.
  EXPECT_TRUE(near((tuesday.x_min + tuesday.x_max) / 2, (34 + 125.5 + 62.75) * kPointsPerMm));
  // Earlier rows are higher on the page, times start at x 13.5 mm.
  const Word& first = find_word(all, "08:00\u201308:50");
  const Word& later = find_word(all, "10:00\u201310:50");
  EXPECT_LT(first.y_min, later.y_min);
  EXPECT_TRUE(near(first.x_min, 13.5 * kPointsPerMm));
  // A cell's title starts 3.3 mm into its column.
  EXPECT_TRUE(near(find_word(all, "Maths").x_min, (34 + 3.3) * kPointsPerMm));
}

// Builds one Monday column for a teacher, with row_count rows each holding cells_per_slot
// identical class-session cells.
ScheduleDocument hand_made(std::size_t row_count, std::size_t cells_per_slot, const std::string& title = "Maths") {
  ScheduleDocument document{"Institut Nord",       "Ana Ruiz", "Teacher timetable",
                            {DayColumn{"Monday"}}, {},         DocumentKind::Teacher};
  for (std::size_t r = 0; r < row_count; ++r) {
    // Two rows share each hour: rows 0 and 1 start at 07:00 and row 14 at 14:00. A row's end
    // repeats its start.
    const std::string start = fmt::format("{:02}:00", 7 + r / 2);
    ScheduleRow row{start, start, {{}}, std::nullopt};
    for (std::size_t c = 0; c < cells_per_slot; ++c) {
      row.cells[0].push_back(ScheduleCell{title, "Second line", "Third line", "#2f4ea8", CellKind::ClassSession});
    }
    document.rows.push_back(std::move(row));
  }
  return document;
}

struct RenderedText {
  std::string pages;
  std::vector<std::string> per_page;
};
RenderedText render_and_read(const ScheduleDocument& document, const TempFolder& folder) {
  // The second argument is the date text printed in the header.
  const auto bytes = quorvel_exporters::pdf::render_document(document, "2025-03-05");
  EXPECT_TRUE(bytes.has_value());
  const fs::path file = folder.path() / "document.pdf";
  // A failed render is written as an empty file, so the tool reads below fail rather than the test
  // crashing.
  quorvel_persistence::testing::write_bytes(file, bytes.value_or(""));
  RenderedText read;
  read.pages = field(run_tool("pdfinfo", {file.string()}).output, "Pages");
  // A missing Pages field turns into 0 through atoi, so no page text is read.
  for (int page = 1; page <= std::atoi(read.pages.c_str()); ++page) {
    read.per_page.push_back(
        run_tool("pdftotext", {"-f", std::to_string(page), "-l", std::to_string(page), file.string(), "-"}).output);
  }
  return read;
}

TEST(PdfPages, LongDocumentsCarryAPageLineOnEveryPage) {
  TempFolder folder;
  const auto read = render_and_read(hand_made(30, 1), folder);
  ASSERT_EQ(read.pages, "2");
  // The page line: first start, last end, page of pages.
  EXPECT_NE(read.per_page[0].find("07:00\u201314:00 \u00b7 1/2"), std::string::npos) << read.per_page[0];
  EXPECT_NE(read.per_page[1].find("2/2"), std::string::npos) << read.per_page[1];
}

TEST(PdfPages, CellsBeyondFourPagesAreCountedOnTheLast) {
  TempFolder folder;
  // Each page shows 18 cells of a crowded slot, so four pages show 72 of the 80 cells.
  const auto read = render_and_read(hand_made(4, 80), folder);
  ASSERT_EQ(read.pages, "4");
  EXPECT_EQ(read.per_page[0].find("+"), std::string::npos);
  // 80 − 72 = 8 cells are left over and counted on the last page.
  EXPECT_NE(read.per_page[3].find("+8"), std::string::npos) << read.per_page[3];
}

TEST(PdfPages, ShortBoxesKeepTheirTitleAndDropTheLinesThatDoNotFit) {
  TempFolder folder;
  // Two cells a slot still fit 21 rows on one page, which makes each box too short for anything
  // but its title.
  const auto read = render_and_read(hand_made(21, 2), folder);
  ASSERT_EQ(read.pages, "1");
  EXPECT_NE(read.per_page[0].find("Maths"), std::string::npos);
  EXPECT_EQ(read.per_page[0].find("Third line"), std::string::npos);
  EXPECT_EQ(read.per_page[0].find("Second line"), std::string::npos);

  // Room enough: all three lines.
  const auto roomy = render_and_read(hand_made(3, 1), folder);
  EXPECT_NE(roomy.per_page[0].find("Third line"), std::string::npos);
}

TEST(PdfPages, ANameIsShortenedOnlyWhenItFitsBesideTheDateAtNoSize) {
  using quorvel_exporters::fonts::Face;
  using quorvel_exporters::fonts::FontMetrics;
  // Beside the date there are 251 mm: more than 64.7 em of the semibold face
  // is too wide at 11 pt, up to 67.7 em still fits at 10.5 pt.
  const auto name_of_width = [](float min_em) {
    std::string name = "Coordination";
    // Appends " 1", " 2" and so on until the semibold width passes min_em.
    for (int i = 1; FontMetrics::current().width_em(Face::SemiBold, name) <= min_em; ++i) {
      name += fmt::format(" {}", i);
    }
    return name;
  };
  TempFolder folder;
  ScheduleDocument at_smallest_size = hand_made(1, 1);
  // 251 mm is about 711.5 points: 64.7 em at 11 pt and 67.7 em at 10.5 pt. A name just over 64.8
  // em therefore only fits at the smaller size.
  at_smallest_size.name = name_of_width(64.8f);
  ASSERT_LE(FontMetrics::current().width_em(Face::SemiBold, at_smallest_size.name), 67.7f);
  const auto fitting = render_and_read(at_smallest_size, folder);
  EXPECT_NE(fitting.per_page[0].find(at_smallest_size.name), std::string::npos) << fitting.per_page[0];
  EXPECT_EQ(fitting.per_page[0].find("\u2026"), std::string::npos);

  ScheduleDocument too_long = hand_made(1, 1);
  // Over 80 em is too wide at every size, so the name is cut with an ellipsis.
  too_long.name = name_of_width(80.0f);
  const auto shortened = render_and_read(too_long, folder);
  EXPECT_EQ(shortened.per_page[0].find(too_long.name), std::string::npos);
  // The cut keeps at least the first words of the name.
  EXPECT_NE(shortened.per_page[0].find("Coordination 1 2 3"), std::string::npos);
  EXPECT_NE(shortened.per_page[0].find("\u2026"), std::string::npos) << shortened.per_page[0];
}

TEST(PdfPages, CharactersTheFontsLackAreLeftOut) {
  TempFolder folder;
  const auto read = render_and_read(hand_made(1, 1, "Art \U0001F600club"), folder);
  // The missing glyph is dropped and both spaces around it stay, so the words come out separated
  // by a single space.
  EXPECT_NE(read.per_page[0].find("Art club"), std::string::npos) << read.per_page[0];
  EXPECT_EQ(read.per_page[0].find("\U0001F600"), std::string::npos);
}

TEST(PdfPages, ExportsOnSeveralThreadsAtOnceEachWriteSoundFiles) {
  TempFolder folder;
  // Each thread writes only its own slot, so the vector needs no lock; the results are read after
  // every join.
  std::vector<std::string> outputs(4);
  std::vector<std::thread> threads;
  for (std::size_t t = 0; t < outputs.size(); ++t) {
    threads.emplace_back([&, t] {
      for (int round = 0; round < 3; ++round) {
        // Threads render different cell counts, three rounds each, and only the last round's bytes
        // are kept.
        auto bytes = quorvel_exporters::pdf::render_document(hand_made(12, t + 1), "2025-03-05");
        outputs[t] = bytes.value_or("");
      }
    });
  }
  for (auto& thread : threads) thread.join();
  for (std::size_t t = 0; t < outputs.size(); ++t) {
    const fs::path file = folder.path() / ("thread" + std::to_string(t) + ".pdf");
    quorvel_persistence::testing::write_bytes(file, outputs[t]);
    // Each thread's file must pass the structure check independently.
    EXPECT_EQ(run_tool("qpdf", {"--check", file.string()}).exit_code, 0) << t;
  }
}

}  // namespace
