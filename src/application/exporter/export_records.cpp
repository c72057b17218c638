/*
 * Builds the exporter's small records: the JSON functions for ExportLabels and ExportSummary, the
 * label for each weekday, an error's display text, and the UTC calendar date of a moment together
 * with its text form. Each function stands alone and keeps no state.
 */
#include <fmt/format.h>

#include <chrono>

#include "application/exporter/export_date.hpp"
#include "application/exporter/export_error.hpp"
#include "application/exporter/export_labels.hpp"
#include "application/exporter/export_summary.hpp"
#include "common/json/record.hpp"

namespace quorvel_application::exporter {

QUORVEL_DEFINE_RECORD_JSON(ExportLabels)
QUORVEL_DEFINE_RECORD_JSON(ExportSummary)

const std::string& ExportLabels::day(DayOfWeek day) const {
  // Each case returns a reference to one of the object's own fields, so the result is valid only
  // while this ExportLabels lives.
  switch (day) {
    case DayOfWeek::Monday:
      return monday;
    case DayOfWeek::Tuesday:
      return tuesday;
    case DayOfWeek::Wednesday:
      return wednesday;
    case DayOfWeek::Thursday:
      return thursday;
    case DayOfWeek::Friday:
      return friday;
    case DayOfWeek::Saturday:
      return saturday;
    case DayOfWeek::Sunday:
      return sunday;
  }
  // Reached only for a value that matches none of the seven cases, which then gets the Monday
  // label.
  return monday;
}

std::string ExportError::to_string() const {
  // Every kind other than Io prints as "render"; an Io error with message "disk full" reads "io
  // error: disk full".
  return fmt::format("{} error: {}", kind == Kind::Io ? "io" : "render", message);
}

ExportDate ExportDate::utc_date_of(const quorvel_common::DateTime& at) {
  using namespace std::chrono;
  // floor rounds toward negative infinity, so -1 seconds falls on 1969-12-31, not 1970-01-01;
  // plain truncation would give the wrong day before the epoch.
  const sys_days days = floor<std::chrono::days>(sys_seconds(seconds(at.unix_seconds())));
  const year_month_day date(days);
  return ExportDate{static_cast<std::int32_t>(static_cast<int>(date.year())),
                    static_cast<std::uint8_t>(static_cast<unsigned>(date.month())),
                    static_cast<std::uint8_t>(static_cast<unsigned>(date.day()))};
}

// Pads with zeros to a fixed width: year 5, month 3, day 7 gives "0005-03-07".
std::string ExportDate::text() const { return fmt::format("{:04}-{:02}-{:02}", year, month, day); }

}  // namespace quorvel_application::exporter
