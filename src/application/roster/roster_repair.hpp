#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "common/json/fields.hpp"
#include "common/uuid.hpp"

namespace quorvel_application::roster {

namespace json = quorvel_common::json;
using quorvel_common::Uuid;

// The nine variants of a RosterRepair (see there).
namespace repair {

struct UnblockTeacherSlot {
  std::string teacher;
  std::uint8_t day = 0;
  std::string start;
  std::optional<Uuid> teacher_id;

  static constexpr std::string_view kTag = "unblockTeacherSlot";
  static constexpr std::string_view kRecordName = "UnblockTeacherSlot";
  static void fields(auto& self, auto& f) {
    f.required("teacher", self.teacher);
    f.required("day", self.day);
    f.required("start", self.start);
    f.defaulted("teacherId", self.teacher_id);
  }
  bool operator==(const UnblockTeacherSlot&) const = default;
};
struct RaiseWeeklyCap {
  std::string teacher;
  std::uint32_t extra = 0;

  static constexpr std::string_view kTag = "raiseWeeklyCap";
  static constexpr std::string_view kRecordName = "RaiseWeeklyCap";
  static void fields(auto& self, auto& f) {
    f.required("teacher", self.teacher);
    f.required("extra", self.extra);
  }
  bool operator==(const RaiseWeeklyCap&) const = default;
};
struct EaseDailyMinimum {
  std::string teacher;
  std::uint8_t day = 0;
  std::uint32_t shortfall = 0;

  static constexpr std::string_view kTag = "easeDailyMinimum";
  static constexpr std::string_view kRecordName = "EaseDailyMinimum";
  static void fields(auto& self, auto& f) {
    f.required("teacher", self.teacher);
    f.required("day", self.day);
    f.required("shortfall", self.shortfall);
  }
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

  static constexpr std::string_view kTag = "dropSessions";
  static constexpr std::string_view kRecordName = "DropSessions";
  static void fields(auto& self, auto& f) {
    f.required("item", self.item);
    f.required("count", self.count);
    f.defaulted("classGroupId", self.class_group_id);
    f.defaulted("subjectId", self.subject_id);
    f.defaulted("electiveBlockId", self.elective_block_id);
  }
  bool operator==(const DropSessions&) const = default;
};
struct AddOnCallCover {
  std::uint8_t day = 0;
  std::string start;
  std::uint32_t missing = 0;

  static constexpr std::string_view kTag = "addOnCallCover";
  static constexpr std::string_view kRecordName = "AddOnCallCover";
  static void fields(auto& self, auto& f) {
    f.required("day", self.day);
    f.required("start", self.start);
    f.required("missing", self.missing);
  }
  bool operator==(const AddOnCallCover&) const = default;
};
struct CompleteActivity {
  std::string activity;
  std::uint32_t missing = 0;
  std::optional<Uuid> activity_id;

  static constexpr std::string_view kTag = "completeActivity";
  static constexpr std::string_view kRecordName = "CompleteActivity";
  static void fields(auto& self, auto& f) {
    f.required("activity", self.activity);
    f.required("missing", self.missing);
    f.defaulted("activityId", self.activity_id);
  }
  bool operator==(const CompleteActivity&) const = default;
};
struct AddRooms {
  std::uint8_t day = 0;
  std::string start;
  std::uint32_t missing = 0;

  static constexpr std::string_view kTag = "addRooms";
  static constexpr std::string_view kRecordName = "AddRooms";
  static void fields(auto& self, auto& f) {
    f.required("day", self.day);
    f.required("start", self.start);
    f.required("missing", self.missing);
  }
  bool operator==(const AddRooms&) const = default;
};
struct AddRoomCapacity {
  std::string room;
  std::uint32_t missing = 0;
  std::optional<Uuid> room_id;

  static constexpr std::string_view kTag = "addRoomCapacity";
  static constexpr std::string_view kRecordName = "AddRoomCapacity";
  static void fields(auto& self, auto& f) {
    f.required("room", self.room);
    f.required("missing", self.missing);
    f.defaulted("roomId", self.room_id);
  }
  bool operator==(const AddRoomCapacity&) const = default;
};
struct UnpinSlot {
  std::string label;
  std::uint8_t day = 0;
  std::string start;
  std::optional<Uuid> class_group_id;
  std::optional<Uuid> subject_id;
  std::optional<Uuid> elective_block_id;

  static constexpr std::string_view kTag = "unpinSlot";
  static constexpr std::string_view kRecordName = "UnpinSlot";
  static void fields(auto& self, auto& f) {
    f.required("label", self.label);
    f.required("day", self.day);
    f.required("start", self.start);
    f.defaulted("classGroupId", self.class_group_id);
    f.defaulted("subjectId", self.subject_id);
    f.defaulted("electiveBlockId", self.elective_block_id);
  }
  bool operator==(const UnpinSlot&) const = default;
};

}  // namespace repair

// One suggested change to a school's setup that would let the optimizer meet
// what it had to leave unmet. Texts are for display; identifiers name what a
// one-click application changes and may be missing (older repairs lack
// them). `day` is a day index, 0 = Monday; `start` an "HH:MM" text naming,
// with the day, one slot of the bell schedule. Amounts say how much is
// lacking.
struct RosterRepair : json::TaggedUnion<repair::UnblockTeacherSlot, repair::RaiseWeeklyCap, repair::EaseDailyMinimum,
                                        repair::DropSessions, repair::AddOnCallCover, repair::CompleteActivity,
                                        repair::AddRooms, repair::AddRoomCapacity, repair::UnpinSlot> {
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
  static constexpr json::UnionSpelling kSpelling{
      .tag_key = "kind", .union_name = "RosterRepair", .payload_buffered = true, .payload_enum_names_only = true};

  bool operator==(const RosterRepair&) const = default;
};

// JSON: {"kind": tag, then the variant's keys in declaration order}.
// Reading: the tag anywhere; texts, days and amounts required; an
// identifier missing or null reads as none (older repairs lack them).
QUORVEL_DECLARE_RECORD_JSON(RosterRepair)

}  // namespace quorvel_application::roster
