#pragma once

#include <cstddef>
#include <vector>

#include "application/exporter/schedule_set.hpp"

namespace quorvel_exporters::layout {

// One page of a document: a run of its rows, and which cells of each day
// slot of those rows the page shows.
struct PageSlice {
  std::size_t first_row = 0;
  std::size_t last_row = 0;  // inclusive
  // Cells skipped in every slot before drawing (0 on a run's first page).
  std::size_t cell_offset = 0;
  // At most this many cells of a slot are drawn.
  std::size_t cells_per_slot = 1;
  // Only the last page of a run counts the cells that did not fit.
  bool last_part = true;
  bool operator==(const PageSlice&) const = default;
};

// The pages of one document's rows (at least one page). Runs of rows fill
// a page as the fullest slot allows (4 to 22 rows), end on a break row where
// one is near, and a run whose slots hold more cells than its rows fit
// spreads them over up to 4 pages.
std::vector<PageSlice> plan_pages(const std::vector<quorvel_application::exporter::ScheduleRow>& rows);

}  // namespace quorvel_exporters::layout
