#include "application/roster/roster_solution.hpp"

#include "application/rostering/record_json.hpp"

namespace quorvel_application::roster {

namespace record_json = rostering::record_json;

namespace {

using record_json::Presence;
constexpr Presence kRequired = Presence::Required;
constexpr Presence kDefaulted = Presence::Defaulted;

}  // namespace

// The keys of each record, in declaration order, and which of them a reader
// may do without.
using record_json::RecordOf;

template <RecordOf<RosterSolutionMetadata> R>
void fields(R& r, auto&& visit) {
  visit("status", r.status, kRequired);
  visit("objectiveValue", r.objective_value, kRequired);
  visit("bestObjectiveBound", r.best_objective_bound, kRequired);
  visit("elapsedSecs", r.elapsed_secs, kRequired);
  visit("idealObjective", r.ideal_objective, kDefaulted);
  visit("worstObjective", r.worst_objective, kDefaulted);
}

template <RecordOf<RosteredAssignment> R>
void fields(R& r, auto&& visit) {
  visit("classGroupId", r.class_group_id, kRequired);
  visit("subjectId", r.subject_id, kRequired);
  visit("teacherId", r.teacher_id, kRequired);
  visit("coTeacherId", r.co_teacher_id, kDefaulted);
  visit("roomId", r.room_id, kRequired);
  visit("slot", r.slot, kRequired);
}

template <RecordOf<RosteredElectiveSubjectSession> R>
void fields(R& r, auto&& visit) {
  visit("subjectId", r.subject_id, kRequired);
  visit("teacherId", r.teacher_id, kRequired);
  visit("coTeacherId", r.co_teacher_id, kDefaulted);
  visit("roomId", r.room_id, kRequired);
}

template <RecordOf<RosteredElectiveSession> R>
void fields(R& r, auto&& visit) {
  visit("blockId", r.block_id, kRequired);
  visit("slot", r.slot, kRequired);
  visit("participatingClassGroupIds", r.participating_class_group_ids, kRequired);
  visit("subjectSessions", r.subject_sessions, kRequired);
}

template <RecordOf<RosteredOnCallSession> R>
void fields(R& r, auto&& visit) {
  visit("slot", r.slot, kRequired);
  visit("teacherIds", r.teacher_ids, kRequired);
}

template <RecordOf<RosteredComplementarySession> R>
void fields(R& r, auto&& visit) {
  visit("activityId", r.activity_id, kRequired);
  visit("slot", r.slot, kRequired);
  visit("teacherIds", r.teacher_ids, kRequired);
}

template <RecordOf<RosterSolution> R>
void fields(R& r, auto&& visit) {
  visit("metadata", r.metadata, kRequired);
  visit("version", r.version, kDefaulted);
  visit("assignments", r.assignments, kRequired);
  visit("repairs", r.repairs, kDefaulted);
  visit("electiveSessions", r.elective_sessions, kDefaulted);
  visit("onCallSessions", r.on_call_sessions, kDefaulted);
  visit("complementarySessions", r.complementary_sessions, kDefaulted);
}

void write_json(json::Writer& out, RosterCalculationStatus status) { out.string(to_string(status)); }
void write_json(json::Writer& out, const RosterSolutionMetadata& metadata) { record_json::write_record(out, metadata); }
void write_json(json::Writer& out, const RosteredAssignment& assignment) { record_json::write_record(out, assignment); }
void write_json(json::Writer& out, const RosteredElectiveSubjectSession& session) {
  record_json::write_record(out, session);
}
void write_json(json::Writer& out, const RosteredElectiveSession& session) { record_json::write_record(out, session); }
void write_json(json::Writer& out, const RosteredOnCallSession& session) { record_json::write_record(out, session); }
void write_json(json::Writer& out, const RosteredComplementarySession& session) {
  record_json::write_record(out, session);
}
void write_json(json::Writer& out, const RosterSolution& roster) { record_json::write_record(out, roster); }

nlohmann::json to_json_value(RosterCalculationStatus status) { return std::string(to_string(status)); }
nlohmann::json to_json_value(const RosterSolutionMetadata& metadata) { return record_json::value_form(metadata); }
nlohmann::json to_json_value(const RosterSolution& roster) { return record_json::value_form(roster); }

json::Status read_value(const json::Value& node, const json::ReadContext& ctx, RosterCalculationStatus& out) {
  auto index = json::read_unit_variant(node, ctx, kRosterCalculationStatusNames, "enum RosterCalculationStatus");
  if (!index) return tl::make_unexpected(index.error());
  out = static_cast<RosterCalculationStatus>(*index);
  return {};
}
json::Status read_value(const json::Value& node, const json::ReadContext& ctx, RosterSolutionMetadata& out) {
  return record_json::read_record(node, ctx, "struct RosterSolutionMetadata", out);
}
json::Status read_value(const json::Value& node, const json::ReadContext& ctx, RosteredAssignment& out) {
  return record_json::read_record(node, ctx, "struct RosteredAssignment", out);
}
json::Status read_value(const json::Value& node, const json::ReadContext& ctx, RosteredElectiveSubjectSession& out) {
  return record_json::read_record(node, ctx, "struct RosteredElectiveSubjectSession", out);
}
json::Status read_value(const json::Value& node, const json::ReadContext& ctx, RosteredElectiveSession& out) {
  return record_json::read_record(node, ctx, "struct RosteredElectiveSession", out);
}
json::Status read_value(const json::Value& node, const json::ReadContext& ctx, RosteredOnCallSession& out) {
  return record_json::read_record(node, ctx, "struct RosteredOnCallSession", out);
}
json::Status read_value(const json::Value& node, const json::ReadContext& ctx, RosteredComplementarySession& out) {
  return record_json::read_record(node, ctx, "struct RosteredComplementarySession", out);
}
json::Status read_value(const json::Value& node, const json::ReadContext& ctx, RosterSolution& out) {
  return record_json::read_record(node, ctx, "struct RosterSolution", out);
}

quorvel_common::Result<std::string, json::Error> write_roster_file(const RosterSolution& roster) {
  if (auto finite = record_json::require_finite_figures(roster.metadata); !finite) {
    return tl::make_unexpected(finite.error());
  }
  std::string text;
  json::Writer out(text, json::Layout::Pretty);
  write_json(out, roster);
  return text;
}

json::ReadResult<RosterSolution> read_roster_file(std::string_view text) {
  return record_json::read_document<RosterSolution>(text);
}

}  // namespace quorvel_application::roster
