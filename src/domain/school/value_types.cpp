/*
 * Turns the four enums into JSON and back through their name tables, so each enum's text form is
 * the same in streamed, tree and read JSON.
 */
#include "domain/school/value_types.hpp"

#include <nlohmann/json.hpp>

namespace quorvel_domain::school {

void write_json(json::Writer& out, DayOfWeek value) { out.string(to_string(value)); }
void write_json(json::Writer& out, SlotKind value) { out.string(to_string(value)); }
void write_json(json::Writer& out, TeacherSlotAvoidanceLevel value) { out.string(to_string(value)); }
void write_json(json::Writer& out, ComplementaryScheduling value) { out.string(to_string(value)); }

// The tree form matches write_json, so either output path yields identical text.
nlohmann::json to_json_value(DayOfWeek value) { return std::string(to_string(value)); }
nlohmann::json to_json_value(SlotKind value) { return std::string(to_string(value)); }
nlohmann::json to_json_value(TeacherSlotAvoidanceLevel value) { return std::string(to_string(value)); }
nlohmann::json to_json_value(ComplementaryScheduling value) { return std::string(to_string(value)); }

json::Status read_value(const json::Value& node, const json::ReadContext& ctx, DayOfWeek& out) {
  // Each name table must list names in enumerator order, because to_string indexes it by the enum
  // value and read_enum gets the same table.
  return json::read_enum(node, ctx, out, kDayOfWeekNames, "enum DayOfWeek");
}
json::Status read_value(const json::Value& node, const json::ReadContext& ctx, SlotKind& out) {
  return json::read_enum(node, ctx, out, kSlotKindNames, "enum SlotKind");
}
json::Status read_value(const json::Value& node, const json::ReadContext& ctx, TeacherSlotAvoidanceLevel& out) {
  return json::read_enum(node, ctx, out, kAvoidanceLevelNames, "enum TeacherSlotAvoidanceLevel");
}
json::Status read_value(const json::Value& node, const json::ReadContext& ctx, ComplementaryScheduling& out) {
  // These names are lower-case, unlike the other three enums, so the JSON text is 'independent' or
  // 'together'.
  return json::read_enum(node, ctx, out, kSchedulingNames, "enum ComplementaryScheduling");
}

}  // namespace quorvel_domain::school
