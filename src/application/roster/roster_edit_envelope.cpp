#include "application/roster/roster_edit_envelope.hpp"

#include "application/rostering/record_json.hpp"

namespace quorvel_application::roster {

namespace record_json = rostering::record_json;

template <record_json::RecordOf<RosterEditEnvelope> R>
void fields(R& r, auto&& visit) {
  constexpr auto kRequired = record_json::Presence::Required;
  visit("seq", r.seq, kRequired);
  visit("eventId", r.event_id, kRequired);
  visit("at", r.at, kRequired);
  visit("actor", r.actor, kRequired);
  visit("event", r.event, kRequired);
}

json::Status write_json(json::Writer& out, const RosterEditEnvelope& envelope) {
  if (auto status = record_json::rfc3339_writable(envelope.at); !status) return status;
  record_json::write_record(out, envelope);
  return {};
}

quorvel_common::Result<nlohmann::json, json::Error> to_json_value(const RosterEditEnvelope& envelope) {
  return record_json::checked_value_form(envelope);
}

json::Status read_value(const json::Value& node, const json::ReadContext& ctx, RosterEditEnvelope& out) {
  return record_json::read_record(node, ctx, "struct RosterEditEnvelope", out);
}

quorvel_common::Result<std::string, json::Error> write_edit_log_line(const RosterEditEnvelope& envelope) {
  return record_json::compact_line(envelope);
}

json::ReadResult<RosterEditEnvelope> read_edit_log_line(std::string_view line) {
  return record_json::read_document<RosterEditEnvelope>(line);
}

}  // namespace quorvel_application::roster
