#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include <nlohmann/json_fwd.hpp>

#include "application/rostering/tagged_union.hpp"
#include "common/json/read.hpp"
#include "common/json/writer.hpp"
#include "common/uuid.hpp"

namespace quorvel_application::roster {

using quorvel_application::rostering::TaggedUnion;

namespace json = quorvel_common::json;
using quorvel_common::Uuid;

// The nine variants of a RosterRepair (see there).
namespace repair {

struct UnblockTeacherSlot {
  std::string teacher;
  std::uint8_t day = 0;
  std::string start;
  std::optional<Uuid> teacher_id;
  bool operator==(const UnblockTeacherSlot&) const = default;
};
struct RaiseWeeklyCap {
  std::string teacher;
  std::uint32_t extra = 0;
  bool operator==(const RaiseWeeklyCap&) const = default;
};
struct EaseDailyMinimum {
  std::string teacher;
  std::uint8_t day = 0;
  std::uint32_t shortfall = 0;
  bool operator==(const EaseDailyMinimum&) const = default;
};
// A class group's requirement (class group and subject) or an elective block
// loses `count` weekly sessions.
struct DropSessions {
  std::string item;
  std::uint32_t count = 0;
  std::optional<Uuid> class_group_id;
  std::optional<Uuid> subject_id;
  std::optional<Uuid> elective_block_id;
  bool operator==(const DropSessions&) const = default;
};
struct AddOnCallCover {
  std::uint8_t day = 0;
  std::string start;
  std::uint32_t missing = 0;
  bool operator==(const AddOnCallCover&) const = default;
};
struct CompleteActivity {
  std::string activity;
  std::uint32_t missing = 0;
  std::optional<Uuid> activity_id;
  bool operator==(const CompleteActivity&) const = default;
};
struct AddRooms {
  std::uint8_t day = 0;
  std::string start;
  std::uint32_t missing = 0;
  bool operator==(const AddRooms&) const = default;
};
struct AddRoomCapacity {
  std::string room;
  std::uint32_t missing = 0;
  std::optional<Uuid> room_id;
  bool operator==(const AddRoomCapacity&) const = default;
};
struct UnpinSlot {
  std::string label;
  std::uint8_t day = 0;
  std::string start;
  std::optional<Uuid> class_group_id;
  std::optional<Uuid> subject_id;
  std::optional<Uuid> elective_block_id;
  bool operator==(const UnpinSlot&) const = default;
};

}  // namespace repair

// One suggested change to a school's setup that would let the optimizer meet
// what it had to leave unmet. Texts are for display; identifiers name what a
// one-click application changes and may be missing (older repairs lack
// them). `day` is a day index, 0 = Monday; `start` an "HH:MM" text naming,
// with the day, one slot of the bell schedule. Amounts say how much is
// lacking.
struct RosterRepair
    : TaggedUnion<repair::UnblockTeacherSlot, repair::RaiseWeeklyCap, repair::EaseDailyMinimum, repair::DropSessions,
                  repair::AddOnCallCover, repair::CompleteActivity, repair::AddRooms, repair::AddRoomCapacity,
                  repair::UnpinSlot> {
  using TaggedUnion::TaggedUnion;
  // Variants in the order of the tags; the optimizer's relaxations follow it.
  using UnblockTeacherSlot = repair::UnblockTeacherSlot;
  using RaiseWeeklyCap = repair::RaiseWeeklyCap;
  using EaseDailyMinimum = repair::EaseDailyMinimum;
  using DropSessions = repair::DropSessions;
  using AddOnCallCover = repair::AddOnCallCover;
  using CompleteActivity = repair::CompleteActivity;
  using AddRooms = repair::AddRooms;
  using AddRoomCapacity = repair::AddRoomCapacity;
  using UnpinSlot = repair::UnpinSlot;

  bool operator==(const RosterRepair&) const = default;
};

// JSON: {"kind": tag, then the variant's keys in declaration order}, tags
// "unblockTeacherSlot", "raiseWeeklyCap", "easeDailyMinimum", "dropSessions",
// "addOnCallCover", "completeActivity", "addRooms", "addRoomCapacity",
// "unpinSlot". Reading: the tag anywhere; texts, days and amounts required;
// an identifier missing or null reads as none.
void write_json(json::Writer& out, const RosterRepair& repair);
nlohmann::json to_json_value(const RosterRepair& repair);
json::Status read_value(const json::Value& node, const json::ReadContext& ctx, RosterRepair& out);

}  // namespace quorvel_application::roster
