/*
 * Turns stored event envelopes into event log rows, taking each event's type tag from its JSON
 * value.
 */
#include "application/dto/event_log_entry.hpp"

#include "common/json/record.hpp"

namespace quorvel_application::dto {

EventJson EventJson::of(const quorvel_domain::school::events::SchoolEvent& event) {
  // The type stays "unknown" unless the value is an object whose "type" member is a string.
  EventJson out{"unknown", to_json_value(event)};
  if (out.detail.is_object()) {
    const auto tag = out.detail.find("type");
    if (tag != out.detail.end() && tag->is_string()) out.type = tag->get<std::string>();
  }
  return out;
}

EventLogEntryDto EventLogEntryDto::from_envelope(const EventEnvelope& envelope) {
  EventJson event = EventJson::of(envelope.event);
  return {envelope.version, envelope.event_id,     envelope.at,
          envelope.actor,   std::move(event.type), std::move(event.detail)};
}

QUORVEL_DEFINE_RECORD_WRITERS(EventLogEntryDto)

}  // namespace quorvel_application::dto
