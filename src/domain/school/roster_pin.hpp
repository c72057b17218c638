#pragma once

#include <compare>
#include <string_view>

#include "common/json/fields.hpp"
#include "common/uuid.hpp"

namespace quorvel_domain::school {

namespace json = quorvel_common::json;
using quorvel_common::Uuid;

namespace roster_pin {

// A lesson of a class group's requirement.
struct Session {
  Uuid class_group_id;
  Uuid subject_id;
  Uuid time_slot_id;

  static constexpr std::string_view kTag = "session";
  static constexpr std::string_view kRecordName = "Session";
  static void fields(auto& self, auto& f) {
    f.required("classGroupId", self.class_group_id);
    f.required("subjectId", self.subject_id);
    f.required("timeSlotId", self.time_slot_id);
  }
  bool operator==(const Session&) const = default;
  auto operator<=>(const Session&) const = default;
};

// A lesson of an elective block.
struct ElectiveBlockSlot {
  Uuid elective_block_id;
  Uuid time_slot_id;

  static constexpr std::string_view kTag = "electiveBlockSlot";
  static constexpr std::string_view kRecordName = "ElectiveBlockSlot";
  static void fields(auto& self, auto& f) {
    f.required("electiveBlockId", self.elective_block_id);
    f.required("timeSlotId", self.time_slot_id);
  }
  bool operator==(const ElectiveBlockSlot&) const = default;
  auto operator<=>(const ElectiveBlockSlot&) const = default;
};

}  // namespace roster_pin

// A weekly lesson fixed to a time slot. Pins order every Session before
// every ElectiveBlockSlot, then by the variant's fields in declaration order.
struct RosterPin : json::TaggedUnion<roster_pin::Session, roster_pin::ElectiveBlockSlot> {
  using TaggedUnion::TaggedUnion;
  using Session = roster_pin::Session;
  using ElectiveBlockSlot = roster_pin::ElectiveBlockSlot;
  static constexpr json::UnionSpelling kSpelling{.tag_key = "kind", .union_name = "RosterPin"};

  static RosterPin session(Uuid class_group_id, Uuid subject_id, Uuid time_slot_id) {
    return Session{class_group_id, subject_id, time_slot_id};
  }
  static RosterPin elective_block_slot(Uuid elective_block_id, Uuid time_slot_id) {
    return ElectiveBlockSlot{elective_block_id, time_slot_id};
  }
  bool is_session() const { return holds<Session>(); }
  const Uuid& time_slot_id() const;
  // The same lesson in another slot.
  RosterPin in_slot(const Uuid& time_slot_id) const;

  bool operator==(const RosterPin&) const = default;
  auto operator<=>(const RosterPin&) const = default;
};

// JSON: {"kind":"session","classGroupId","subjectId","timeSlotId"} or
// {"kind":"electiveBlockSlot","electiveBlockId","timeSlotId"}.
QUORVEL_DECLARE_RECORD_JSON(RosterPin)

}  // namespace quorvel_domain::school
