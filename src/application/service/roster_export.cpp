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
  auto loaded = schedule_export::load_roster_to_export(*events_, *rosters_, school_id);
  if (!loaded) return tl::make_unexpected(ServiceError(loaded.error()));
  if (!*loaded)
    return tl::make_unexpected(ServiceError::invalid_argument(std::string(schedule_export::kNoRosterToExport)));
  if (!exporter_) return tl::make_unexpected(ServiceError(ServiceError::Export{"no exporter configured"}));

  // One reading of the clock dates the folder and every page.
  const auto date = exporter::ExportDate::utc_date_of(sources_.clock->now_utc());
  auto summary =
      schedule_export::export_roster((*loaded)->school, (*loaded)->roster, labels, output_dir, date, *exporter_);
  if (!summary) return tl::make_unexpected(ServiceError(ServiceError::Export{summary.error().to_string()}));
  return std::move(*summary);
}

}  // namespace quorvel_application::service
