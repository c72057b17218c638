#include <string>
#include <utility>

#include "application/exporter/export_date.hpp"
#include "application/exporter/roster_exporter.hpp"
#include "application/schedule_export/export_roster.hpp"
#include "application/service/school_service.hpp"

namespace quorvel_application::service {

ServiceResult<exporter::ExportSummary> SchoolService::export_roster_pdfs(const Uuid& school_id,
                                                                         const std::string& output_dir,
                                                                         exporter::ExportLabels labels) const {
  // The roster the page shows: a version deleted or edited by a write cut
  // short is exported as the page shows it, not as the saved file lags.
  QUORVEL_TRY_ASSIGN(roster, get_roster(school_id));
  if (!roster)
    return tl::make_unexpected(ServiceError::invalid_argument(std::string(schedule_export::kNoRosterToExport)));
  auto school = schedule_export::school_for_roster(*events_, school_id, *roster);
  if (!school) return tl::make_unexpected(ServiceError(school.error()));
  if (!exporter_) return tl::make_unexpected(ServiceError(ServiceError::Export{"no exporter configured"}));

  // One reading of the clock dates the folder and every page.
  const auto date = exporter::ExportDate::utc_date_of(sources_.clock->now_utc());
  auto summary = schedule_export::export_roster(*school, *roster, labels, output_dir, date, *exporter_);
  if (!summary) return tl::make_unexpected(ServiceError(ServiceError::Export{summary.error().to_string()}));
  return std::move(*summary);
}

}  // namespace quorvel_application::service
