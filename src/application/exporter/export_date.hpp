#pragma once

#include <cstdint>
#include <string>

#include "common/time.hpp"

namespace quorvel_application::exporter {

// The calendar day an export is made on: it names the export's folder and is
// printed on every page. One value per export, so a run across midnight
// does not date its pages apart from its folder.
struct ExportDate {
  std::int32_t year = 1970;
  std::uint8_t month = 1;
  std::uint8_t day = 1;

  // The UTC calendar date of a moment given with any offset.
  static ExportDate utc_date_of(const quorvel_common::DateTime& at);

  // "2025-03-05": four-digit year, two-digit month and day.
  std::string text() const;

  bool operator==(const ExportDate&) const = default;
};

}  // namespace quorvel_application::exporter
