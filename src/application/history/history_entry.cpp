/*
 * Builds a history entry from an event envelope and writes change kinds to JSON. describe combines
 * the envelope's metadata, the language-neutral description of the event and the event's own type
 * and detail; the change-kind writers look up each kind's name by its enum index.
 */
#include "application/history/history_entry.hpp"

#include "application/dto/event_log_entry.hpp"
#include "application/history/describe.hpp"
#include "common/json/record.hpp"

namespace quorvel_application::history {

HistoryEntryDto HistoryEntryDto::describe(const EventEnvelope& envelope, const quorvel_domain::school::School& school) {
  // The description reads names and before values from the passed school, so the school must not
  // yet include this event.
  Described described = history::describe(envelope.event, school);
  dto::EventJson event = dto::EventJson::of(envelope.event);
  // Fields are given by position in the struct's order; the std::nullopt slot is always left empty
  // here.
  return {envelope.version,
          envelope.event_id,
          envelope.at,
          envelope.actor,
          described.kind,
          std::move(described.entity),
          std::move(described.field),
          std::move(described.before),
          std::move(described.after),
          std::move(described.related),
          described.count,
          std::nullopt,
          std::move(event.type),
          std::move(event.detail)};
}

void write_json(json::Writer& out, HistoryChangeKind kind) {
  // The enum value is used as an index, so the names table must list the kinds in the enum's
  // order.
  out.string(kHistoryChangeKindNames[static_cast<std::size_t>(kind)]);
}

nlohmann::json to_json_value(HistoryChangeKind kind) {
  return std::string(kHistoryChangeKindNames[static_cast<std::size_t>(kind)]);
}

QUORVEL_DEFINE_RECORD_WRITERS(EntityRef)
QUORVEL_DEFINE_RECORD_WRITERS(HistoryValue)
QUORVEL_DEFINE_RECORD_WRITERS(HistoryEntryDto)

}  // namespace quorvel_application::history
