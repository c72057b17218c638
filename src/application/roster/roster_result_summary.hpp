#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "application/roster/roster_solution.hpp"
#include "common/json/fields.hpp"
#include "common/result.hpp"
#include "common/time.hpp"

namespace quorvel_application::roster {

namespace json = quorvel_common::json;
using quorvel_common::DateTime;

// The summary of one saved solve: one line of a school's result log.
// Note the figure order: `elapsed_secs` comes after the reference figures
// here, before them in the roster's metadata.
struct RosterResultSummary {
  std::uint64_t version = 0;
  RosterCalculationStatus status = RosterCalculationStatus::Unknown;
  double objective_value = 0.0;
  double best_objective_bound = 0.0;
  double ideal_objective = 0.0;
  double worst_objective = 0.0;
  double elapsed_secs = 0.0;
  // When the roster was saved, in UTC.
  std::optional<DateTime> solved_at;
  // Lessons placed (assignments plus elective sessions) and lessons the
  // school's week asks for.
  std::uint32_t sessions_placed = 0;
  std::uint32_t sessions_total = 0;

  static constexpr std::string_view kRecordName = "RosterResultSummary";
  static void fields(auto& self, auto& f) {
    f.required("version", self.version);
    f.required("status", self.status);
    f.required("objectiveValue", self.objective_value);
    f.required("bestObjectiveBound", self.best_objective_bound);
    f.defaulted("idealObjective", self.ideal_objective);
    f.defaulted("worstObjective", self.worst_objective);
    f.required("elapsedSecs", self.elapsed_secs);
    f.defaulted("solvedAt", self.solved_at, json::rfc3339);
    f.defaulted("sessionsPlaced", self.sessions_placed);
    f.defaulted("sessionsTotal", self.sessions_total);
  }
  bool operator==(const RosterResultSummary&) const = default;
};

// JSON: the ten keys in declaration order, `solvedAt` as RFC 3339 (Z for
// UTC) or null. Fails, writing nothing, only when `solvedAt` has no RFC 3339
// form (a year outside 0-9999).
json::Status write_json(json::Writer& out, const RosterResultSummary& summary);
quorvel_common::Result<nlohmann::json, json::Error> to_json_value(const RosterResultSummary& summary);
json::Status read_value(const json::Value& node, const json::ReadContext& ctx, RosterResultSummary& out);

// One line of the result log, compact and without the line feed, which the
// store appends. Also refuses a non-finite figure, which could not be read
// back.
quorvel_common::Result<std::string, json::Error> write_result_summary_line(const RosterResultSummary& summary);
// One non-blank line of the result log (a trailing carriage return is
// whitespace).
json::ReadResult<RosterResultSummary> read_result_summary_line(std::string_view line);

}  // namespace quorvel_application::roster
