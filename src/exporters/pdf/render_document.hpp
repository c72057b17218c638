#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "application/exporter/export_error.hpp"
#include "application/exporter/schedule_set.hpp"
#include "common/result.hpp"
#include "exporters/layout/plan_pages.hpp"
#include "exporters/pdf/page_canvas.hpp"

namespace quorvel_exporters::pdf {

using quorvel_application::exporter::ExportError;
using quorvel_application::exporter::ScheduleDocument;

// The bytes of one PDF file: the document on as many A4 landscape pages as
// `layout::plan_pages` plans, titled "{name} — {heading}", with the fonts
// embedded as subsets. `date` is the export's date as printed in the header.
quorvel_common::Result<std::string, ExportError> render_document(const ScheduleDocument& document,
                                                                 std::string_view date);

// Draws one planned page: the header (school, heading, date, name and, on
// documents of several pages, `page_line`), then the timetable grid.
void render_page(PageCanvas& canvas, const ScheduleDocument& document, const layout::PageSlice& slice,
                 std::string_view date, const std::optional<std::string>& page_line);

}  // namespace quorvel_exporters::pdf
