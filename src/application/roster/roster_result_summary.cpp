#include "application/roster/roster_result_summary.hpp"

#include "application/rostering/record_json.hpp"

namespace quorvel_application::roster {

namespace record_json = rostering::record_json;

namespace {

using record_json::Presence;
constexpr Presence kRequired = Presence::Required;
constexpr Presence kDefaulted = Presence::Defaulted;

}  // namespace

template <record_json::RecordOf<RosterResultSummary> R>
void fields(R& r, auto&& visit) {
  visit("version", r.version, kRequired);
  visit("status", r.status, kRequired);
  visit("objectiveValue", r.objective_value, kRequired);
  visit("bestObjectiveBound", r.best_objective_bound, kRequired);
  visit("idealObjective", r.ideal_objective, kDefaulted);
  visit("worstObjective", r.worst_objective, kDefaulted);
  visit("elapsedSecs", r.elapsed_secs, kRequired);
  visit("solvedAt", r.solved_at, kDefaulted);
  visit("sessionsPlaced", r.sessions_placed, kDefaulted);
  visit("sessionsTotal", r.sessions_total, kDefaulted);
}

json::Status write_json(json::Writer& out, const RosterResultSummary& summary) {
  if (summary.solved_at) {
    if (auto status = record_json::rfc3339_writable(*summary.solved_at); !status) return status;
  }
  record_json::write_record(out, summary);
  return {};
}

quorvel_common::Result<nlohmann::json, json::Error> to_json_value(const RosterResultSummary& summary) {
  return record_json::checked_value_form(summary);
}

json::Status read_value(const json::Value& node, const json::ReadContext& ctx, RosterResultSummary& out) {
  return record_json::read_record(node, ctx, "struct RosterResultSummary", out);
}

quorvel_common::Result<std::string, json::Error> write_result_summary_line(const RosterResultSummary& summary) {
  if (auto finite = record_json::require_finite_figures(summary); !finite) return tl::make_unexpected(finite.error());
  return record_json::compact_line(summary);
}

json::ReadResult<RosterResultSummary> read_result_summary_line(std::string_view line) {
  return record_json::read_document<RosterResultSummary>(line);
}

}  // namespace quorvel_application::roster
