/*
 * Defines SchoolEvent's writer, compact text and JSON value, each handed to the generic record
 * functions.
 */
#include "common/json/record.hpp"
#include "domain/school/events/school_event.hpp"

namespace quorvel_domain::school::events {

void write_json(json::Writer& out, const SchoolEvent& event) { json::write_record(out, event); }

std::string to_compact_text(const SchoolEvent& event) { return json::write_text(event); }

nlohmann::json to_json_value(const SchoolEvent& event) { return json::record_value(event); }

}  // namespace quorvel_domain::school::events
