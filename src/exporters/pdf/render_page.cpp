/*
 * Lays out one timetable page: the header texts and accent rule, then the grid of time rows and
 * day columns for one page slice. The cells of each slot are stacked as equal bands, with a last
 * "+N" band counting cells that no page shows. Every text is fitted to its width with layout::fit
 * and measured with the fonts' metrics. Grid lines are drawn last, so they lie over the cell
 * fills.
 */
#include <algorithm>
#include <array>

#include <fmt/format.h>

#include "exporters/fonts/font_metrics.hpp"
#include "exporters/layout/fit.hpp"
#include "exporters/pdf/render_document.hpp"

// The page's geometry, in millimetres from the bottom-left corner: header
// texts between x 12 and 285, the header rule at y 180, the day-label band
// from y 167 to 175, the table body from y 167 down to 12, the time column
// from x 12 to 34 and the day columns sharing the 251 mm after it.

namespace quorvel_exporters::pdf {

namespace {

using fonts::Face;
using quorvel_application::exporter::CellKind;
using quorvel_application::exporter::ScheduleCell;
namespace palette = layout::palette;

constexpr double kLeft = 12.0;
constexpr double kRight = 285.0;
constexpr double kTimeColumnRight = 34.0;
constexpr double kDaysWidth = kRight - kTimeColumnRight;
constexpr double kBodyTop = 167.0;
constexpr double kBodyHeight = 155.0;
constexpr double kBandTop = 175.0;
constexpr double kGridLine = 0.25;

// Fits `text` to `max_width` and centres it on `centre`.
void text_centered(PageCanvas& canvas, Face face, std::string_view text, Rgb color, float size, double centre, double y,
                   double max_width) {
  const std::string fitted = layout::fit(face, text, size, static_cast<float>(max_width));
  // The width is measured after fitting, so the shortened text, not the original, is what gets
  // centred.
  canvas.text(face, fitted, color, size, centre - fonts::width_mm(face, fitted, size) / 2, y);
}

void text_right_aligned(PageCanvas& canvas, Face face, std::string_view text, Rgb color, float size, double y) {
  canvas.text(face, text, color, size, kRight - fonts::width_mm(face, text, size), y);
}

void render_header(PageCanvas& canvas, const ScheduleDocument& document, std::string_view date,
                   const std::optional<std::string>& page_line) {
  const double heading_width = fonts::width_mm(Face::Regular, document.heading, 10.0f);
  const double date_width = fonts::width_mm(Face::Mono, date, 8.5f);

  if (!document.school_name.empty()) {
    // Room left of the heading with a 4 mm gap, never below 2 mm; e.g. a 60 mm heading leaves 285
    // - 60 - 4 - 12 = 209 mm.
    const double room = std::max(kRight - heading_width - 4 - kLeft, 2.0);
    canvas.text(Face::Regular, layout::fit(Face::Regular, document.school_name, 9.5f, static_cast<float>(room)),
                palette::kMuted, 9.5, kLeft, 194);
  }
  text_right_aligned(canvas, Face::Regular, document.heading, palette::kMuted, 10.0f, 194);
  text_right_aligned(canvas, Face::Mono, date, palette::kSoft, 8.5f, 187);

  // The name as large as fits beside the date, down to 11 pt; below that it
  // is shortened at 10.5 pt.
  const auto room = static_cast<float>(std::max(kRight - date_width - 4 - kLeft, 2.0));
  static constexpr std::array<float, 13> kNameSizes = {17, 16.5, 16, 15.5, 15, 14.5, 14, 13.5, 13, 12.5, 12, 11.5, 11};
  // find_if returns the first fitting size, and the list runs from large to small, so this is the
  // largest that fits. A name 200 mm wide at 17 pt and 190 mm at 16 pt, with 195 mm of room, is
  // drawn at 16 pt.
  const auto size = std::find_if(kNameSizes.begin(), kNameSizes.end(), [&](float candidate) {
    return fonts::width_mm(Face::SemiBold, document.name, candidate) <= room;
  });
  if (size != kNameSizes.end()) {
    canvas.text(Face::SemiBold, document.name, palette::kInk, *size, kLeft, 185);
  } else {
    canvas.text(Face::SemiBold, layout::fit(Face::SemiBold, document.name, 10.5f, room), palette::kInk, 10.5, kLeft,
                185);
  }

  // Sits just above the rule at 180.
  if (page_line) text_right_aligned(canvas, Face::Regular, *page_line, palette::kMuted, 8.0f, 181.5);
  canvas.segment(palette::kAccent, kLeft, 180, kRight, 180, 0.7);
}

// A box of one band of a slot, inset half a millimetre on every side.
struct Box {
  double left;
  double right;
  double top;
  double bottom;
};

Box band_box(double slot_left, double column_width, double band_top, double band_height) {
  // Insetting each side by 0.5 mm leaves a 1 mm gap between stacked bands and keeps the fill off
  // the grid lines.
  return {slot_left + 0.5, slot_left + column_width - 0.5, band_top - 0.5, band_top - band_height + 0.5};
}

Rgb mix(Rgb base, double weight, Rgb color) {
  // Adds a weighted colour to an unscaled base: with base 0.86 and weight 0.14, channel values
  // from 0 to 1 land between 0.86 and 1.0.
  return {base.r + weight * color.r, base.g + weight * color.g, base.b + weight * color.b};
}

void render_cell(PageCanvas& canvas, const ScheduleCell& cell, const Box& box, double slot_left, double column_width) {
  const std::optional<Rgb> own = cell.color ? layout::parse_hex(*cell.color) : std::nullopt;
  // A colour that is absent or does not parse falls back to the kind's default.
  const Rgb color = own.value_or(layout::default_cell_color(cell.kind));

  canvas.fill_rect(mix({0.86, 0.86, 0.86}, 0.14, color), box.left, box.bottom, box.right, box.top);
  // A 1.2 mm stripe of the full colour down the box's left edge.
  canvas.fill_rect(color, box.left, box.bottom, box.left + 1.2, box.top);
  canvas.stroke_rect(mix({0.55, 0.55, 0.55}, 0.45, color), box.left, box.bottom, box.right, box.top, 0.3);

  // Short boxes scale the text down to 60 %, then drop the lines that no
  // longer clear the box's bottom.
  const double available = std::max(box.top - box.bottom, 0.0);
  const int lines = 1 + (cell.line2 ? 1 : 0) + (cell.line3 ? 1 : 0);
  // The full-size height: the first baseline 2.4 mm below the top, 3.3 mm for each further line, 1
  // mm more. Three lines need 10 mm.
  const double needed = (lines - 1) * 3.3 + 2.4 + 1.0;
  // E.g. three lines in a 7 mm box scale to 0.7; in a 5 mm box, 0.5 is raised to the 0.6 floor and
  // the lines may not all fit.
  const double scale = available >= needed ? 1.0 : std::clamp(available / needed, 0.6, 1.0);
  const double block = scale * (3.4 + 3.3 * (lines - 1));
  // Centres the block vertically, at least 0.3 mm below the top.
  const double margin = std::max((available - block) / 2, 0.3);
  // 3.3 mm from the slot edge clears the inset and the stripe, which ends at 1.7 mm.
  const double x = slot_left + 3.3;
  const auto max_width = static_cast<float>(std::max(column_width - 5.4, 2.0));

  // Cells without a colour of their own (other than lessons) keep a paler title.
  const double blend = cell.kind != CellKind::ClassSession && !cell.color ? 0.6 : 0.78;
  const Rgb title_color =
      mix({palette::kInk.r * (1 - blend), palette::kInk.g * (1 - blend), palette::kInk.b * (1 - blend)}, blend, color);
  const auto title_size = static_cast<float>(8 * scale);
  // Never lower than 0.6 mm above the box bottom, so even a tiny box shows its title.
  double baseline = std::max(box.top - margin - 2.4 * scale, box.bottom + 0.6);
  canvas.text(Face::SemiBold, layout::fit(Face::SemiBold, cell.title, title_size, max_width), title_color, title_size,
              x, baseline);

  const auto next_line = [&](const std::optional<std::string>& line, float size, Rgb line_color) {
    if (!line) return;
    // An absent line returns before this step, so when line2 is missing, line3 takes its place.
    baseline -= 3.3 * scale;
    // The baseline stays lowered after a skip, so any later line is skipped too.
    if (baseline <= box.bottom + 0.4) return;
    const auto scaled = static_cast<float>(size * scale);
    canvas.text(Face::Regular, layout::fit(Face::Regular, *line, scaled, max_width), line_color, scaled, x, baseline);
  };
  next_line(cell.line2, 7.3f, palette::kLabel);
  next_line(cell.line3, 7.0f, palette::kMuted);
}

void render_overflow(PageCanvas& canvas, std::size_t hidden, const Box& box, double slot_left, double column_width) {
  canvas.fill_rect(palette::kOverflow, box.left, box.bottom, box.right, box.top);
  // "+N" centred in its band, with the baseline 1 mm below the band's middle.
  text_centered(canvas, Face::Regular, fmt::format("+{}", hidden), palette::kMuted, 6.5f, slot_left + column_width / 2,
                (box.top + box.bottom) / 2 - 1, std::max(column_width - 1, 2.0));
}

void render_table(PageCanvas& canvas, const ScheduleDocument& document, const layout::PageSlice& slice) {
  // At least one row and one column, so the divisions below never divide by zero.
  const std::size_t rows = std::max<std::size_t>(slice.last_row - slice.first_row + 1, 1);
  const std::size_t columns = std::max<std::size_t>(document.days.size(), 1);
  // E.g. five days give 50.2 mm columns; ten rows give 15.5 mm rows.
  const double w = kDaysWidth / static_cast<double>(columns);
  const double h = kBodyHeight / static_cast<double>(rows);

  canvas.fill_rect(palette::kBand, kLeft, kBodyTop, kRight, kBandTop);
  for (std::size_t j = 0; j < document.days.size(); ++j) {
    text_centered(canvas, Face::SemiBold, document.days[j].label, palette::kLabel, 9.0f,
                  kTimeColumnRight + w * static_cast<double>(j) + w / 2, 169.6, w);
  }

  // Stops at the document's last row even if the slice reaches past it.
  for (std::size_t i = 0; i < rows && slice.first_row + i < document.rows.size(); ++i) {
    const auto& row = document.rows[slice.first_row + i];
    const double top = kBodyTop - h * static_cast<double>(i);
    if (row.is_break()) canvas.fill_rect(palette::kBand, kTimeColumnRight, top - h, kRight, top);
    canvas.text(Face::Mono, fmt::format("{}\u2013{}", row.start, row.end), palette::kMuted, 7.0, 13.5, top - h / 2 - 1);
    // A break row whose day slots are all empty shows its label across the day columns instead.
    const bool empty = std::all_of(row.cells.begin(), row.cells.end(), [](const auto& cells) { return cells.empty(); });
    if (row.is_break() && empty) {
      text_centered(canvas, Face::Regular, *row.break_label, palette::kSoft, 7.5f, kTimeColumnRight + kDaysWidth / 2,
                    top - h / 2 - 1.2, kDaysWidth);
    }

    for (std::size_t j = 0; j < row.cells.size(); ++j) {
      const auto& cells = row.cells[j];
      // The slice shows up to cells_per_slot cells starting at cell_offset; cells past that window
      // are counted only on the slice's last part.
      const std::size_t end_of_page = slice.cell_offset + slice.cells_per_slot;
      // A slot with fewer cells than the offset gives first = size and nothing visible.
      const std::size_t first = std::min(cells.size(), slice.cell_offset);
      const std::size_t visible = std::min(cells.size(), end_of_page) - first;
      // E.g. 5 cells, offset 0, 3 per slot, last part: 3 visible and 2 hidden, so 4 bands of h /
      // 4, the last reading +2.
      const std::size_t hidden = slice.last_part && cells.size() > end_of_page ? cells.size() - end_of_page : 0;
      if (visible == 0 && hidden == 0) continue;

      const double left = kTimeColumnRight + w * static_cast<double>(j);
      const std::size_t boxes = visible + (hidden > 0 ? 1 : 0);
      const double b = h / static_cast<double>(boxes);
      for (std::size_t t = 0; t < visible; ++t) {
        render_cell(canvas, cells[first + t], band_box(left, w, top - b * static_cast<double>(t), b), left, w);
      }
      if (hidden > 0) {
        render_overflow(canvas, hidden, band_box(left, w, top - b * static_cast<double>(visible), b), left, w);
      }
    }
  }

  // The grid goes over the cells.
  for (std::size_t i = 0; i <= rows; ++i) {
    // rows + 1 horizontal lines, from the body top down to 12 mm.
    const double y = kBodyTop - h * static_cast<double>(i);
    canvas.segment(palette::kGrid, kLeft, y, kRight, y, kGridLine);
  }
  // The band's top edge; its bottom is the body-top line drawn when i is 0.
  canvas.segment(palette::kGrid, kLeft, kBandTop, kRight, kBandTop, kGridLine);
  for (std::size_t j = 0; j <= columns; ++j) {
    const double x = kTimeColumnRight + w * static_cast<double>(j);
    // Day-column edges from 34 mm to 285 mm, spanning body and band; the time column gets only the
    // outer left edge drawn below.
    canvas.segment(palette::kGrid, x, kBodyTop - kBodyHeight, x, kBandTop, kGridLine);
  }
  canvas.segment(palette::kGrid, kLeft, kBodyTop - kBodyHeight, kLeft, kBandTop, kGridLine);
}

}  // namespace

void render_page(PageCanvas& canvas, const ScheduleDocument& document, const layout::PageSlice& slice,
                 std::string_view date, const std::optional<std::string>& page_line) {
  render_header(canvas, document, date, page_line);
  render_table(canvas, document, slice);
}

}  // namespace quorvel_exporters::pdf
