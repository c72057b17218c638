/*
 * Routes the snapshot's bell schedule times through the common HH:MM formatter and reader, so the
 * writer, the JSON value and the reader all share one text form.
 */
#include "domain/memento/time_format.hpp"

#include <nlohmann/json.hpp>

namespace quorvel_domain::memento::time_format {

namespace json = quorvel_common::json;
using quorvel_common::TimeOfDay;

void serialize(json::Writer& out, const TimeOfDay& time) { out.string(quorvel_common::format_hh_mm(time)); }

nlohmann::json to_json_value(const TimeOfDay& time) { return quorvel_common::format_hh_mm(time); }

json::Status deserialize(const json::Value& node, const json::ReadContext& ctx, TimeOfDay& out) {
  return quorvel_common::read_time_hh_mm(node, ctx, out);
}

}  // namespace quorvel_domain::memento::time_format
