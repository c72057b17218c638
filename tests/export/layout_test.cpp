#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "exporters/fonts/font_metrics.hpp"
#include "exporters/layout/colors.hpp"
#include "exporters/layout/fit.hpp"
#include "exporters/layout/plan_pages.hpp"

namespace {

using quorvel_application::exporter::ScheduleCell;
using quorvel_application::exporter::ScheduleRow;
using quorvel_exporters::fonts::Face;
using quorvel_exporters::fonts::FontMetrics;
using quorvel_exporters::layout::fit;
using quorvel_exporters::layout::PageSlice;
using quorvel_exporters::layout::plan_pages;

// `count` rows of one day column; row r holds `cells(r)` cells; the rows in
// `breaks` are break rows.
template <typename Cells>
std::vector<ScheduleRow> rows(std::size_t count, Cells cells, const std::set<std::size_t>& breaks = {}) {
  std::vector<ScheduleRow> out;
  for (std::size_t r = 0; r < count; ++r) {
    ScheduleRow row{"08:00", "09:00", {std::vector<ScheduleCell>(cells(r))}, std::nullopt};
    if (breaks.contains(r)) row.break_label = "Break";
    out.push_back(std::move(row));
  }
  return out;
}

std::vector<std::pair<std::size_t, std::size_t>> runs(const std::vector<PageSlice>& pages) {
  std::vector<std::pair<std::size_t, std::size_t>> out;
  for (const auto& page : pages) out.emplace_back(page.first_row, page.last_row);
  return out;
}

TEST(PlanPages, RowsPerPageFollowTheFullestSlot) {
  const struct {
    std::size_t stack;
    std::size_t rows_per_page;
  } cases[] = {{1, 22}, {2, 21}, {3, 14}, {8, 5}, {9, 4}, {40, 4}};
  for (const auto& c : cases) {
    // One more row than fits: the first page holds exactly rows_per_page
    // when the rows split evenly, so count the rows a single page takes.
    const auto fitting = plan_pages(rows(c.rows_per_page, [&](std::size_t r) { return r == 0 ? c.stack : 1; }));
    EXPECT_EQ(runs(fitting).back(), std::make_pair(std::size_t{0}, c.rows_per_page - 1)) << c.stack;
    const auto split = plan_pages(rows(c.rows_per_page + 1, [&](std::size_t r) { return r == 0 ? c.stack : 1; }));
    EXPECT_GT(runs(split).back().first, 0u) << c.stack;
  }
}

TEST(PlanPages, RunsSplitEvenlyAndEndOnANearbyBreakRow) {
  const auto one = [](std::size_t) { return std::size_t{1}; };
  using Runs = std::vector<std::pair<std::size_t, std::size_t>>;
  EXPECT_EQ(runs(plan_pages(rows(22, one))), (Runs{{0, 21}}));
  EXPECT_EQ(runs(plan_pages(rows(30, one))), (Runs{{0, 14}, {15, 29}}));
  EXPECT_EQ(runs(plan_pages(rows(30, one, {12}))), (Runs{{0, 12}, {13, 27}, {28, 29}}));
  // Break rows two before and two after the planned cut (14): the earlier wins.
  EXPECT_EQ(runs(plan_pages(rows(30, one, {12, 16}))), (Runs{{0, 12}, {13, 27}, {28, 29}}));
  EXPECT_EQ(runs(plan_pages(rows(30, one, {16}))), (Runs{{0, 16}, {17, 29}}));
  // A break three rows away is out of reach.
  EXPECT_EQ(runs(plan_pages(rows(30, one, {11, 17}))), (Runs{{0, 14}, {15, 29}}));
  for (const auto& page : plan_pages(rows(30, one))) {
    EXPECT_EQ(page.cell_offset, 0u);
    EXPECT_TRUE(page.last_part);
  }
}

TEST(PlanPages, CrowdedSlotsSpreadOverUpToFourPagesOfTheSameRows) {
  const auto slot_of = [](std::size_t crowded) {
    return [crowded](std::size_t r) { return r == 1 ? crowded : std::size_t{1}; };
  };
  // Four rows of 38.75 mm take 18 cells a slot.
  EXPECT_EQ(plan_pages(rows(4, slot_of(40))),
            (std::vector<PageSlice>{{0, 3, 0, 18, false}, {0, 3, 18, 18, false}, {0, 3, 36, 18, true}}));
  EXPECT_EQ(plan_pages(rows(4, slot_of(20))), (std::vector<PageSlice>{{0, 3, 0, 18, false}, {0, 3, 18, 18, true}}));
  EXPECT_EQ(plan_pages(rows(4, slot_of(80))),
            (std::vector<PageSlice>{
                {0, 3, 0, 18, false}, {0, 3, 18, 18, false}, {0, 3, 36, 18, false}, {0, 3, 54, 18, true}}));
  // Few cells: every slot fits on one page.
  EXPECT_EQ(plan_pages(rows(3, slot_of(5))), (std::vector<PageSlice>{{0, 2, 0, 14, true}}));
}

TEST(FontMetrics, MeasuresTheEmbeddedFacesAndHalfAnEmForMissingGlyphs) {
  FontMetrics& metrics = FontMetrics::current();
  for (Face face : {Face::Regular, Face::SemiBold, Face::Mono}) EXPECT_TRUE(metrics.face(face).parsed());
  EXPECT_EQ(metrics.width_em(Face::Regular, ""), 0.0f);
  // The monospaced face gives every character 0.6 em.
  EXPECT_FLOAT_EQ(metrics.width_em(Face::Mono, "08:00\u201309:00"), 11 * 0.6f);
  EXPECT_GT(metrics.width_em(Face::SemiBold, "Mathematics"), metrics.width_em(Face::Regular, "Mathematics"));
  EXPECT_LT(metrics.width_em(Face::Regular, "iiii"), metrics.width_em(Face::Regular, "MMMM"));
  // An emoji has no glyph in these fonts: 0.5 em, and no glyph to draw.
  EXPECT_EQ(metrics.face(Face::Regular).glyph(U'\U0001F600').glyph, 0u);
  EXPECT_FLOAT_EQ(metrics.width_em(Face::Regular, "\U0001F600"), 0.5f);
}

TEST(Fit, KeepsWhatFitsAndShortensTheRestWithAnEllipsis) {
  const float size = 8.0f;
  const auto mm = [&](std::string_view text) { return quorvel_exporters::fonts::width_mm(Face::Regular, text, size); };
  const std::string ellipsis = "\u2026";

  EXPECT_EQ(fit(Face::Regular, "Maths", size, 0.0f), "");
  EXPECT_EQ(fit(Face::Regular, "Maths", size, -1.0f), "");
  EXPECT_EQ(fit(Face::Regular, "Maths", size, mm("Maths")), "Maths");
  EXPECT_EQ(fit(Face::Regular, "Maths   ", size, mm("Maths   ")), "Maths   ");
  EXPECT_EQ(fit(Face::Regular, "Maths", size, mm(ellipsis) * 0.99f), ellipsis);
  EXPECT_EQ(fit(Face::Regular, "Maths", size, mm(ellipsis)), ellipsis);
  EXPECT_EQ(fit(Face::Regular, "Mathematics", size, mm("Math") + mm(ellipsis)), "Math" + ellipsis);
  EXPECT_EQ(fit(Face::Regular, "Mathematics", size, mm("Math") + mm(ellipsis) - 0.01f), "Mat" + ellipsis);
  // Cut right after a space: the space goes before the ellipsis is added.
  EXPECT_EQ(fit(Face::Regular, "Art history", size, mm("Art ") + mm(ellipsis) + 0.01f), "Art" + ellipsis);
  // Nothing but white space fits: the ellipsis alone.
  EXPECT_EQ(fit(Face::Regular, "  Long", size, mm("  ") + mm(ellipsis)), ellipsis);
}

TEST(CellColours, ParseTheLongShortAndAlphaFormsOnly) {
  using quorvel_exporters::layout::parse_hex;
  using quorvel_exporters::layout::Rgb;
  EXPECT_EQ(parse_hex("#ff0000"), (Rgb{1, 0, 0}));
  EXPECT_EQ(parse_hex("00FF00"), (Rgb{0, 1, 0}));
  EXPECT_EQ(parse_hex("#0000ff80"), (Rgb{0, 0, 1}));
  EXPECT_EQ(parse_hex("#abc"), parse_hex("#aabbcc"));
  for (const char* bad : {"", "#", "#ff00", "#ff00000", "#gg0000", "#ff00\u00e9", "##ff0000", "#ff 000"}) {
    EXPECT_FALSE(parse_hex(bad).has_value()) << bad;
  }
}

}  // namespace
