/*
 * Converts a roster result summary to and from JSON in three forms: a writer stream, a JSON value
 * and one compact log line. Reading goes straight to the shared record reader. Each writer checks
 * first and returns the error before any output.
 */
#include "application/roster/roster_result_summary.hpp"

#include "common/json/record.hpp"

namespace quorvel_application::roster {

json::Status write_json(json::Writer& out, const RosterResultSummary& summary) {
  QUORVEL_TRY(json::require_writable(summary));
  json::write_record(out, summary);
  return {};
}

quorvel_common::Result<nlohmann::json, json::Error> to_json_value(const RosterResultSummary& summary) {
  QUORVEL_TRY(json::require_writable(summary));
  return json::record_value(summary);
}

json::Status read_value(const json::Value& node, const json::ReadContext& ctx, RosterResultSummary& out) {
  return json::read_record(node, ctx, out);
}

quorvel_common::Result<std::string, json::Error> write_result_summary_line(const RosterResultSummary& summary) {
  // This runs before the writability check, so a summary that fails both checks reports the
  // non-finite figure.
  QUORVEL_TRY(json::require_finite_figures(summary));
  QUORVEL_TRY(json::require_writable(summary));
  return json::write_text(summary);
}

json::ReadResult<RosterResultSummary> read_result_summary_line(std::string_view line) {
  return json::read_document<RosterResultSummary>(line);
}

}  // namespace quorvel_application::roster
