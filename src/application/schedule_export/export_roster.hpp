#pragma once

#include <optional>
#include <string_view>

#include "application/event_store/event_store.hpp"
#include "application/exporter/export_date.hpp"
#include "application/exporter/export_labels.hpp"
#include "application/exporter/roster_exporter.hpp"
#include "application/repository/repository_error.hpp"
#include "application/roster/roster_solution.hpp"
#include "common/uuid.hpp"
#include "domain/school/school.hpp"

namespace quorvel_application::schedule_export {

// What the use case answers when the school has no saved roster.
inline constexpr std::string_view kNoRosterToExport = "no roster to export";

// The school a roster of it is laid out on: as it was when the roster was
// computed, or as it is now when the roster records no version. Reads only.
repository::RepositoryResult<quorvel_domain::school::School> school_for_roster(event_store::EventStore& events,
                                                                               const quorvel_common::Uuid& school_id,
                                                                               const roster::RosterSolution& roster);

// Builds the roster's schedule set and hands it to the exporter. A NUL in any
// label or in `output_dir` fails with an io error before anything is
// written: no path may be cut short where the file system reads it.
quorvel_common::Result<exporter::ExportSummary, exporter::ExportError> export_roster(
    const quorvel_domain::school::School& school, const roster::RosterSolution& roster,
    const exporter::ExportLabels& labels, std::string_view output_dir, const exporter::ExportDate& date,
    const exporter::RosterExporter& exporter);

}  // namespace quorvel_application::schedule_export
