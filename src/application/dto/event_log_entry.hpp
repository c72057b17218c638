#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "application/event_store/event_envelope.hpp"
#include "common/json/fields.hpp"
#include "common/time.hpp"
#include "common/uuid.hpp"
#include "domain/school/events/school_event.hpp"

namespace quorvel_application::dto {

namespace json = quorvel_common::json;
using quorvel_application::event_store::EventEnvelope;
using quorvel_common::DateTime;
using quorvel_common::Uuid;

// An event as the interface receives it beside a row: its JSON value (the
// object of the event log, keys in byte order; null when it cannot be
// produced) and its "type" tag ("unknown" when the value has no text
// member "type").
struct EventJson {
  std::string type;
  nlohmann::json detail;

  static EventJson of(const quorvel_domain::school::events::SchoolEvent& event);
};

// One row of a school's raw event log.
struct EventLogEntryDto {
  std::uint64_t version = 0;
  Uuid event_id;
  DateTime at;  // the event log's own text form, not RFC 3339
  std::string actor;
  std::string type;
  nlohmann::json detail;

  static EventLogEntryDto from_envelope(const EventEnvelope& envelope);

  static constexpr std::string_view kRecordName = "EventLogEntryDto";
  static void fields(auto& self, auto& f) {
    f.required("version", self.version);
    f.required("eventId", self.event_id);
    f.required("at", self.at, json::space_separated);
    f.required("actor", self.actor);
    f.required("type", self.type);
    f.required("detail", self.detail);
  }
  bool operator==(const EventLogEntryDto&) const = default;
};

// {"version","eventId","at","actor","type","detail"}.
QUORVEL_DECLARE_RECORD_WRITERS(EventLogEntryDto)

}  // namespace quorvel_application::dto
