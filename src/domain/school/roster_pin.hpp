#pragma once

#include <compare>
#include <cstdint>

#include <nlohmann/json_fwd.hpp>

#include "common/json/read.hpp"
#include "common/json/writer.hpp"
#include "common/uuid.hpp"

namespace quorvel_domain::school {

namespace json = quorvel_common::json;
using quorvel_common::Uuid;

// A weekly lesson fixed to a time slot: a lesson of a class group's
// requirement (Session) or a lesson of an elective block (ElectiveBlockSlot).
struct RosterPin {
  enum class Kind : std::uint8_t { Session, ElectiveBlockSlot };

  Kind kind = Kind::Session;
  Uuid class_group_id;     // Session only
  Uuid subject_id;         // Session only
  Uuid elective_block_id;  // ElectiveBlockSlot only
  Uuid time_slot_id;

  static RosterPin session(Uuid class_group_id, Uuid subject_id, Uuid time_slot_id) {
    return {Kind::Session, class_group_id, subject_id, Uuid(), time_slot_id};
  }
  static RosterPin elective_block_slot(Uuid elective_block_id, Uuid time_slot_id) {
    return {Kind::ElectiveBlockSlot, Uuid(), Uuid(), elective_block_id, time_slot_id};
  }
  bool is_session() const { return kind == Kind::Session; }

  bool operator==(const RosterPin&) const = default;
  // Every Session pin before every ElectiveBlockSlot pin, then the variant's
  // fields in declaration order.
  std::strong_ordering operator<=>(const RosterPin& other) const;
};

// JSON: {"kind":"session","classGroupId","subjectId","timeSlotId"} or
// {"kind":"electiveBlockSlot","electiveBlockId","timeSlotId"}.
void write_json(json::Writer& out, const RosterPin& pin);
nlohmann::json to_json_value(const RosterPin& pin);
json::Status read_value(const json::Value& node, const json::ReadContext& ctx, RosterPin& out);

}  // namespace quorvel_domain::school
