/*
 * Reads and writes edit-log envelopes as JSON, either through a writer stream, as a JSON value, or
 * as one compact text line per log entry. Every writing path first checks that the envelope can be
 * written, while reading goes straight to the record reader.
 */
#include "application/roster/roster_edit_envelope.hpp"

#include "common/json/record.hpp"

namespace quorvel_application::roster {

// Checked before any output, so a failing envelope leaves out untouched.
json::Status write_json(json::Writer& out, const RosterEditEnvelope& envelope) {
  QUORVEL_TRY(json::require_writable(envelope));
  json::write_record(out, envelope);
  return {};
}

quorvel_common::Result<nlohmann::json, json::Error> to_json_value(const RosterEditEnvelope& envelope) {
  QUORVEL_TRY(json::require_writable(envelope));
  return json::record_value(envelope);
}

json::Status read_value(const json::Value& node, const json::ReadContext& ctx, RosterEditEnvelope& out) {
  return json::read_record(node, ctx, out);
}

quorvel_common::Result<std::string, json::Error> write_edit_log_line(const RosterEditEnvelope& envelope) {
  QUORVEL_TRY(json::require_writable(envelope));
  return json::write_text(envelope);
}

json::ReadResult<RosterEditEnvelope> read_edit_log_line(std::string_view line) {
  return json::read_document<RosterEditEnvelope>(line);
}

}  // namespace quorvel_application::roster
