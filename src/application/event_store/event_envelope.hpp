#pragma once

#include <cstdint>
#include <string>

#include <nlohmann/json.hpp>

#include "common/json/read.hpp"
#include "common/json/writer.hpp"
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

  bool operator==(const EventEnvelope&) const = default;
};

// {"version","eventId","at","actor","event"} in that order; "at" is
// "YYYY-MM-DD hh:mm:ss.f +hh:mm:ss" (not RFC 3339).
void write_json(json::Writer& out, const EventEnvelope& envelope);
nlohmann::json to_json_value(const EventEnvelope& envelope);
// All five keys required, in any order; "at" may leave out the offset's
// minutes and seconds. Errors name the record "struct EventEnvelope".
json::Status read_value(const json::Value& node, const json::ReadContext& ctx, EventEnvelope& out);

}  // namespace quorvel_application::event_store
