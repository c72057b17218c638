#include "exporters/layout/plan_pages.hpp"

#include <algorithm>
#include <cmath>
#include <optional>
#include <utility>

namespace quorvel_exporters::layout {

namespace {

using quorvel_application::exporter::ScheduleRow;

// The table body's height, in millimetres.
constexpr double kBodyHeight = 155.0;
// Height of one stacked cell at full size and at the tightest.
constexpr double kCellHeight = 3.6;
constexpr double kTightCellHeight = 2.1;
constexpr double kSmallestRow = 7.0;
constexpr std::size_t kFewestRows = 4;
constexpr std::size_t kMostRows = 22;
// How far from a planned cut a break row is looked for.
constexpr std::size_t kBreakSearch = 2;
constexpr std::size_t kMostPartsPerRun = 4;

// The largest number of cells in one day slot of rows first..last, at least 1.
std::size_t stack(const std::vector<ScheduleRow>& rows, std::size_t first, std::size_t last) {
  std::size_t most = 1;
  for (std::size_t r = first; r <= last && r < rows.size(); ++r) {
    for (const auto& cells : rows[r].cells) most = std::max(most, cells.size());
  }
  return most;
}

std::size_t rows_per_page(std::size_t stacked) {
  const double row = std::max(static_cast<double>(stacked) * kCellHeight, kSmallestRow);
  const auto fitting = static_cast<std::size_t>(std::floor(kBodyHeight / row));
  return std::clamp(fitting, kFewestRows, kMostRows);
}

// The nearest break row to `cut` within the search window (the earlier one
// on equal distance), if any.
std::optional<std::size_t> nearest_break(const std::vector<ScheduleRow>& rows, std::size_t start, std::size_t cut) {
  const std::size_t from = std::max(cut >= kBreakSearch ? cut - kBreakSearch : 0, start);
  const std::size_t to = std::min(cut + kBreakSearch, rows.size() - 1);
  std::optional<std::size_t> best;
  for (std::size_t r = from; r <= to; ++r) {
    if (!rows[r].is_break()) continue;
    const auto distance = [cut](std::size_t row) { return row > cut ? row - cut : cut - row; };
    if (!best || distance(r) < distance(*best)) best = r;
  }
  return best;
}

// Runs of rows, each [first, last].
std::vector<std::pair<std::size_t, std::size_t>> runs_of_rows(const std::vector<ScheduleRow>& rows) {
  const std::size_t n = rows.size();
  const std::size_t per_page = rows_per_page(stack(rows, 0, n - 1));
  if (n <= per_page) return {{0, n - 1}};

  const std::size_t chunks = (n + per_page - 1) / per_page;
  const std::size_t target = (n + chunks - 1) / chunks;
  std::vector<std::pair<std::size_t, std::size_t>> runs;
  for (std::size_t start = 0; start < n;) {
    std::size_t cut = start + target - 1;
    if (cut < n - 1) {
      if (auto at_break = nearest_break(rows, start, cut)) cut = *at_break;
    } else {
      cut = n - 1;
    }
    if (cut - start + 1 > per_page) cut = start + per_page - 1;
    runs.emplace_back(start, cut);
    start = cut + 1;
  }
  return runs;
}

}  // namespace

std::vector<PageSlice> plan_pages(const std::vector<ScheduleRow>& rows) {
  if (rows.empty()) return {PageSlice{}};
  std::vector<PageSlice> pages;
  for (const auto& [first, last] : runs_of_rows(rows)) {
    const double row_height = kBodyHeight / static_cast<double>(last - first + 1);
    const std::size_t stacked = stack(rows, first, last);
    const auto normal = static_cast<std::size_t>(std::floor(row_height / kCellHeight));
    const auto tight = std::max(static_cast<std::size_t>(std::floor(row_height / kTightCellHeight)), std::size_t{1});
    const std::size_t per_slot = std::min(std::max(normal, stacked), tight);
    const std::size_t parts = std::min((stacked + per_slot - 1) / per_slot, kMostPartsPerRun);
    for (std::size_t k = 0; k < parts; ++k) {
      pages.push_back(PageSlice{first, last, k * per_slot, per_slot, k + 1 == parts});
    }
  }
  return pages;
}

}  // namespace quorvel_exporters::layout
