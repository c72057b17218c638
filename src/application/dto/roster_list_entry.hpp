#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

#include "application/roster/roster_result_summary.hpp"
#include "application/roster/roster_solution.hpp"
#include "common/json/fields.hpp"
#include "common/time.hpp"

namespace quorvel_application::dto {

namespace json = quorvel_common::json;
using quorvel_application::roster::RosterCalculationStatus;
using quorvel_application::roster::RosterResultSummary;
using quorvel_common::DateTime;

// One stored roster version in the results list: the summary of its latest
// solve and how often it was edited by hand since.
struct RosterListEntry {
  std::uint64_t version = 0;
  RosterCalculationStatus status = RosterCalculationStatus::Unknown;
  double objective_value = 0.0;
  double best_objective_bound = 0.0;
  double ideal_objective = 0.0;
  double worst_objective = 0.0;
  double elapsed_secs = 0.0;
  std::optional<DateTime> solved_at;
  std::uint64_t edit_count = 0;
  // The time of the newest edit.
  std::optional<DateTime> last_edited_at;
  std::uint32_t sessions_placed = 0;
  std::uint32_t sessions_total = 0;

  static RosterListEntry from(const RosterResultSummary& summary, std::uint64_t edit_count,
                              std::optional<DateTime> last_edited_at);

  static constexpr std::string_view kRecordName = "RosterListEntry";
  static void fields(auto& self, auto& f) {
    f.required("version", self.version);
    f.required("status", self.status);
    f.required("objectiveValue", self.objective_value);
    f.required("bestObjectiveBound", self.best_objective_bound);
    f.required("idealObjective", self.ideal_objective);
    f.required("worstObjective", self.worst_objective);
    f.required("elapsedSecs", self.elapsed_secs);
    f.required("solvedAt", self.solved_at, json::rfc3339);
    f.required("editCount", self.edit_count);
    f.required("lastEditedAt", self.last_edited_at, json::rfc3339);
    f.required("sessionsPlaced", self.sessions_placed);
    f.required("sessionsTotal", self.sessions_total);
  }
  bool operator==(const RosterListEntry&) const = default;
};

// Figures that are not finite are written as null; dates as RFC 3339 or null.
QUORVEL_DECLARE_RECORD_WRITERS(RosterListEntry)

}  // namespace quorvel_application::dto
