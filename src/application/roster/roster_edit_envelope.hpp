#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "application/roster/roster_edit_event.hpp"
#include "common/json/fields.hpp"
#include "common/result.hpp"
#include "common/time.hpp"
#include "common/uuid.hpp"

namespace quorvel_application::roster {

using quorvel_common::DateTime;

// One line of a roster version's edit log. `seq` counts the version's edits
// from 1 without gaps; the store checks it on append, reading does not.
struct RosterEditEnvelope {
  std::uint64_t seq = 0;
  Uuid event_id;
  DateTime at;  // written as RFC 3339
  std::string actor;
  RosterEditEvent event;

  static constexpr std::string_view kRecordName = "RosterEditEnvelope";
  static void fields(auto& self, auto& f) {
    f.required("seq", self.seq);
    f.required("eventId", self.event_id);
    f.required("at", self.at, json::rfc3339);
    f.required("actor", self.actor);
    f.required("event", self.event);
  }
  bool operator==(const RosterEditEnvelope&) const = default;
};

// JSON: {"seq","eventId","at","actor","event"}. Fails, writing nothing, only
// when `at` has no RFC 3339 form (a year outside 0-9999, an offset with
// seconds or beyond 23 hours); times from the UTC clock always have one.
json::Status write_json(json::Writer& out, const RosterEditEnvelope& envelope);
quorvel_common::Result<nlohmann::json, json::Error> to_json_value(const RosterEditEnvelope& envelope);
json::Status read_value(const json::Value& node, const json::ReadContext& ctx, RosterEditEnvelope& out);

// One line of an edit log: compact, without the line feed the store appends.
quorvel_common::Result<std::string, json::Error> write_edit_log_line(const RosterEditEnvelope& envelope);
// One non-blank line of an edit log: exactly one JSON value.
json::ReadResult<RosterEditEnvelope> read_edit_log_line(std::string_view line);

}  // namespace quorvel_application::roster
