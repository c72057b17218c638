/*
 * Provides the export use case's two steps. school_for_roster loads the school at the version the
 * roster records. export_roster checks the output directory and every label for NUL, then builds
 * the schedule set and passes it to the exporter. Labels are checked by walking ExportLabels
 * through its own field visitor, so a label added to that record is checked without a change here.
 */
#include "application/schedule_export/export_roster.hpp"

#include "application/exporter/path_checks.hpp"
#include "application/schedule_export/build_schedule_set.hpp"

namespace quorvel_application::schedule_export {

namespace {

using Status = quorvel_common::Result<void, exporter::ExportError>;

// Visits every label as the record lists them and keeps the first refusal.
struct LabelCheck {
  Status& status;
  void required(std::string_view, const std::string& label) {
    // Once status holds an error, later labels are not checked, so the first refusal is the one
    // returned.
    if (status) status = exporter::refuse_nul(label);
  }
};

}  // namespace

repository::RepositoryResult<quorvel_domain::school::School> school_for_roster(event_store::EventStore& events,
                                                                               const quorvel_common::Uuid& school_id,
                                                                               const roster::RosterSolution& roster) {
  QUORVEL_TRY_ASSIGN(loaded, roster.version ? events.load_at(school_id, *roster.version) : events.load(school_id));
  return std::move(loaded.school);
}

quorvel_common::Result<exporter::ExportSummary, exporter::ExportError> export_roster(
    const quorvel_domain::school::School& school, const roster::RosterSolution& roster,
    const exporter::ExportLabels& labels, std::string_view output_dir, const exporter::ExportDate& date,
    const exporter::RosterExporter& exporter) {
  QUORVEL_TRY(exporter::refuse_nul(output_dir));
  Status labels_checked;
  LabelCheck check{labels_checked};
  exporter::ExportLabels::fields(labels, check);
  QUORVEL_TRY(labels_checked);
  return exporter.export_set(build_schedule_set(school, roster, labels), output_dir, date);
}

}  // namespace quorvel_application::schedule_export
