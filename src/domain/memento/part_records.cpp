/*
 * Supplies the non-template field encoders that the snapshot records share, then stamps out each
 * record's writer, JSON value and reader with QUORVEL_DEFINE_MEMENTO_JSON. Identifiers become
 * their string form, times go through time_format, and the on-call map becomes an object keyed by
 * identifier strings. The two assignment member mementos skip the field list and reuse the
 * school's tagged JSON form, so a snapshot member reads and writes exactly like a school member.
 * The macros stay inside this namespace so that argument-dependent lookup from the field templates
 * finds the functions they generate.
 */
#include <nlohmann/json.hpp>

#include "domain/memento/arrangement_parts.hpp"
#include "domain/memento/record_json.hpp"
#include "domain/memento/school_parts.hpp"
#include "domain/memento/time_format.hpp"
#include "domain/school/assignment_member_json.hpp"

namespace quorvel_domain::memento {

namespace record_json {

void write_field(json::Writer& out, const Uuid& id) { out.string(id.to_string()); }
void write_field(json::Writer& out, const std::string& text) { out.string(text); }
void write_field(json::Writer& out, std::int32_t count) { out.integer(count); }
void write_field(json::Writer& out, bool flag) { out.boolean(flag); }
void write_field(json::Writer& out, const TimeOfDay& time) { time_format::serialize(out, time); }
// std::map iterates in key order, so equal maps always write their turns in the same order.
void write_field(json::Writer& out, const std::map<Uuid, std::int32_t>& counts) {
  out.begin_object();
  for (const auto& [id, count] : counts) out.key(id.to_string()).integer(count);
  out.end_object();
}

nlohmann::json field_value(const Uuid& id) { return id.to_string(); }
nlohmann::json field_value(const std::string& text) { return text; }
nlohmann::json field_value(std::int32_t count) { return count; }
nlohmann::json field_value(bool flag) { return flag; }
nlohmann::json field_value(const TimeOfDay& time) { return time_format::to_json_value(time); }
// Holds the same entries as the written map, but the key order is that of nlohmann::json's default
// object, which sorts keys as strings, not the map's iteration order.
nlohmann::json field_value(const std::map<Uuid, std::int32_t>& counts) {
  nlohmann::json object = nlohmann::json::object();
  for (const auto& [id, count] : counts) object[id.to_string()] = count;
  return object;
}

// Only times and the on-call map need their own readers here. Identifiers, strings, counts and
// flags fall through to the catch-all read_field and so reach json::read_value.
json::Status read_field(const json::Value& node, const json::ReadContext& ctx, TimeOfDay& out) {
  return time_format::deserialize(node, ctx, out);
}

// A turn key given twice keeps its later count.
json::Status read_field(const json::Value& node, const json::ReadContext& ctx, std::map<Uuid, std::int32_t>& out) {
  return json::read_map(
      node, ctx, out,
      [](const std::string& key, const json::Value& value, const json::ReadContext& c, Uuid& id) -> json::Status {
        // A key that is not a valid identifier fails the whole map, with the error placed at that
        // entry's value node.
        auto parsed = Uuid::parse(key);
        if (!parsed) return tl::make_unexpected(c.at(json::custom("UUID parsing failed: " + parsed.error()), value));
        id = *parsed;
        return {};
      },
      [](const json::Value& value, const json::ReadContext& c, std::int32_t& count) {
        return json::read_value(value, c, count);
      });
}

}  // namespace record_json

// Each line defines write_json, to_json_value and read_value for one record from its fields list.
// A record declared with QUORVEL_DECLARE_MEMENTO_JSON but not defined here would leave those
// functions unresolved at link time.
QUORVEL_DEFINE_MEMENTO_JSON(DepartmentMemento)
QUORVEL_DEFINE_MEMENTO_JSON(SubjectMemento)
QUORVEL_DEFINE_MEMENTO_JSON(TeacherMemento)
QUORVEL_DEFINE_MEMENTO_JSON(TurnMemento)
QUORVEL_DEFINE_MEMENTO_JSON(RoomMemento)
QUORVEL_DEFINE_MEMENTO_JSON(WeeklySubjectRequirementMemento)
QUORVEL_DEFINE_MEMENTO_JSON(ClassGroupMemento)
QUORVEL_DEFINE_MEMENTO_JSON(TimeSlotMemento)
QUORVEL_DEFINE_MEMENTO_JSON(BellScheduleMemento)
QUORVEL_DEFINE_MEMENTO_JSON(ElectiveSubjectAssignmentMemento)
QUORVEL_DEFINE_MEMENTO_JSON(ElectiveBlockMemento)
QUORVEL_DEFINE_MEMENTO_JSON(SimultaneousGroupMemento)
QUORVEL_DEFINE_MEMENTO_JSON(FollowsGroupMemento)
QUORVEL_DEFINE_MEMENTO_JSON(TeacherSlotAvoidanceMemento)
QUORVEL_DEFINE_MEMENTO_JSON(ClassGroupSlotBlockMemento)
QUORVEL_DEFINE_MEMENTO_JSON(ComplementaryActivityMemento)

void write_json(json::Writer& out, const SimultaneousMemberMemento& member) {
  // The school templates accept any AssignmentMember<Tag>, so a memento member gets the {"kind":
  // ...} object form, and only its reader errors differ, by name.
  school::write_assignment_member(out, member);
}
void write_json(json::Writer& out, const FollowsMemberMemento& member) { school::write_assignment_member(out, member); }
nlohmann::json to_json_value(const SimultaneousMemberMemento& member) {
  return school::assignment_member_value(member);
}
nlohmann::json to_json_value(const FollowsMemberMemento& member) { return school::assignment_member_value(member); }
json::Status read_value(const json::Value& node, const json::ReadContext& ctx, SimultaneousMemberMemento& out) {
  return school::read_assignment_member(node, ctx, out);
}
json::Status read_value(const json::Value& node, const json::ReadContext& ctx, FollowsMemberMemento& out) {
  return school::read_assignment_member(node, ctx, out);
}

}  // namespace quorvel_domain::memento
