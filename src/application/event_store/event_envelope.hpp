#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "common/json/fields.hpp"
#include "common/time.hpp"
#include "common/uuid.hpp"
#include "domain/school/events/school_event.hpp"

namespace quorvel_application::event_store {

namespace json = quorvel_common::json;
using quorvel_common::DateTime;
using quorvel_common::Uuid;
using quorvel_domain::school::events::SchoolEvent;

// One line of a school's event log: the change, the version it produces
// (1 for the first change after creation, then consecutive), a random
// identifier, when it was made and by whom ("local" through the service).
struct EventEnvelope {
  std::uint64_t version = 0;
  Uuid event_id;
  DateTime at;
  std::string actor;
  SchoolEvent event;

  static constexpr std::string_view kRecordName = "EventEnvelope";
  static void fields(auto& self, auto& f) {
    f.required("version", self.version);
    f.required("eventId", self.event_id);
    f.required("at", self.at, json::space_separated);
    f.required("actor", self.actor);
    f.required("event", self.event);
  }
  bool operator==(const EventEnvelope&) const = default;
};

// {"version","eventId","at","actor","event"} in that order; "at" is
// "YYYY-MM-DD hh:mm:ss.f +hh:mm:ss" (not RFC 3339).
// All five keys required, in any order; "at" may leave out the offset's
// minutes and seconds. Errors name the record "struct EventEnvelope".
QUORVEL_DECLARE_RECORD_JSON(EventEnvelope)

}  // namespace quorvel_application::event_store
