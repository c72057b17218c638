#include "common/json/record.hpp"
#include "domain/school/events/school_event.hpp"

namespace quorvel_domain::school::events {

// The `event` value of an envelope line, reached through the envelope's
// field list. The tag "type" may stand anywhere in the object, or first in
// the sequence form; the payload of a kind is then read as buffered content
// with the record rules: unknown keys skipped, a repeated key refused, the
// first missing required key named, and in the sequence form optional keys
// at the end left off.
json::Status read_value(const json::Value& node, const json::ReadContext& ctx, SchoolEvent& out) {
  return json::read_record(node, ctx, out);
}

json::ReadResult<SchoolEvent> read_event_text(std::string_view text) { return json::read_document<SchoolEvent>(text); }

}  // namespace quorvel_domain::school::events
