#pragma once

#include <string_view>

#include "application/exporter/roster_exporter.hpp"

namespace quorvel_exporters {

using quorvel_application::exporter::ExportDate;
using quorvel_application::exporter::ExportError;
using quorvel_application::exporter::ExportSummary;
using quorvel_application::exporter::ScheduleSet;

// Writes a schedule set as PDF timetables into "{school} {date}" inside the
// chosen folder: class groups, teachers and rooms in the set's sub-folders
// (their labels cleaned as names are), the on-call document beside them.
// Names that repeat are numbered across the whole export, so an export
// never replaces one of its own documents and its counts are the files it
// wrote. Stateless; exports on different threads share nothing.
class PdfRosterExporter final : public quorvel_application::exporter::RosterExporter {
 public:
  quorvel_common::Result<ExportSummary, ExportError> export_set(const ScheduleSet& set, std::string_view output_dir,
                                                                const ExportDate& date) const override;
};

}  // namespace quorvel_exporters
