#pragma once

#include <string_view>

#include "application/exporter/export_date.hpp"
#include "application/exporter/export_error.hpp"
#include "application/exporter/export_summary.hpp"
#include "application/exporter/schedule_set.hpp"
#include "common/result.hpp"

namespace quorvel_application::exporter {

// Where a schedule set becomes files. Implementations are stateless and may
// run several exports at once, each on its own thread.
class RosterExporter {
 public:
  virtual ~RosterExporter() = default;

  // Writes every document of `set` into a folder for this export, dated
  // `date`, inside `output_dir` (the folder the user picked). A failure
  // leaves whatever was written before it.
  virtual quorvel_common::Result<ExportSummary, ExportError> export_set(const ScheduleSet& set,
                                                                        std::string_view output_dir,
                                                                        const ExportDate& date) const = 0;
};

}  // namespace quorvel_application::exporter
