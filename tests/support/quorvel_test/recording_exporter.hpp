#pragma once

// An exporter that keeps what it was asked to write, for tests of what an
// export lays out rather than of the files it writes.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "application/exporter/roster_exporter.hpp"

namespace quorvel_test {

// Keeps every set and date it was handed and answers a summary of the set
// (or `fail_with`).
class RecordingExporter final : public quorvel_application::exporter::RosterExporter {
 public:
  using ExportSummary = quorvel_application::exporter::ExportSummary;
  using ExportError = quorvel_application::exporter::ExportError;
  using ScheduleSet = quorvel_application::exporter::ScheduleSet;
  using ExportDate = quorvel_application::exporter::ExportDate;

  quorvel_common::Result<ExportSummary, ExportError> export_set(const ScheduleSet& set, std::string_view output_dir,
                                                                const ExportDate& date) const override {
    sets.push_back(set);
    dates.push_back(date);
    if (fail_with) return tl::make_unexpected(*fail_with);
    return ExportSummary{std::string(output_dir) + "/" + date.text(), set.classes.size(), set.teachers.size(),
                         set.rooms.size(), set.on_call ? 1U : 0U};
  }

  mutable std::vector<ScheduleSet> sets;
  mutable std::vector<ExportDate> dates;
  std::optional<ExportError> fail_with;
};

}  // namespace quorvel_test
