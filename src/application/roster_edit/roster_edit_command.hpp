#pragma once

#include <string>
#include <string_view>

#include "common/json/fields.hpp"
#include "common/uuid.hpp"
#include "domain/school/value_types.hpp"

namespace quorvel_application::roster_edit {

namespace json = quorvel_common::json;
using quorvel_common::Uuid;
using quorvel_domain::school::DayOfWeek;

// A bell slot as the interface names it. `start` and `end` stay the texts
// that were sent: they are read as times of day only when the edit is
// resolved, so an unreadable time is an edit error, not an argument error.
struct SlotRef {
  DayOfWeek day_of_week = DayOfWeek::Monday;
  std::string start;
  std::string end;

  static constexpr std::string_view kRecordName = "SlotRef";
  static void fields(auto& self, auto& f) {
    f.required("dayOfWeek", self.day_of_week);
    f.required("start", self.start);
    f.required("end", self.end);
  }
  bool operator==(const SlotRef&) const = default;
};

namespace session_ref {

// A class group's lesson of a subject in a slot.
struct Assignment {
  Uuid class_group_id;
  Uuid subject_id;
  SlotRef slot;

  static constexpr std::string_view kTag = "assignment";
  static constexpr std::string_view kRecordName = "Assignment";
  static void fields(auto& self, auto& f) {
    f.required("classGroupId", self.class_group_id);
    f.required("subjectId", self.subject_id);
    f.required("slot", self.slot);
  }
  bool operator==(const Assignment&) const = default;
};

// One subject's session inside an elective block's session in a slot.
struct ElectiveSubject {
  Uuid block_id;
  Uuid subject_id;
  SlotRef slot;

  static constexpr std::string_view kTag = "electiveSubject";
  static constexpr std::string_view kRecordName = "ElectiveSubject";
  static void fields(auto& self, auto& f) {
    f.required("blockId", self.block_id);
    f.required("subjectId", self.subject_id);
    f.required("slot", self.slot);
  }
  bool operator==(const ElectiveSubject&) const = default;
};

}  // namespace session_ref

// Names the session a manual edit works on, as the interface sees it.
struct RosterSessionRef : json::TaggedUnion<session_ref::Assignment, session_ref::ElectiveSubject> {
  using TaggedUnion::TaggedUnion;
  using Assignment = session_ref::Assignment;
  using ElectiveSubject = session_ref::ElectiveSubject;
  static constexpr json::UnionSpelling kSpelling{.tag_key = "kind", .union_name = "RosterSessionRef"};
  bool operator==(const RosterSessionRef&) const = default;
};

namespace edit_command {

struct SwapRooms {
  RosterSessionRef a;
  RosterSessionRef b;

  static constexpr std::string_view kTag = "swapRooms";
  static constexpr std::string_view kRecordName = "SwapRooms";
  static void fields(auto& self, auto& f) {
    f.required("a", self.a);
    f.required("b", self.b);
  }
  bool operator==(const SwapRooms&) const = default;
};

struct MoveToRoom {
  RosterSessionRef session;
  Uuid room_id;

  static constexpr std::string_view kTag = "moveToRoom";
  static constexpr std::string_view kRecordName = "MoveToRoom";
  static void fields(auto& self, auto& f) {
    f.required("session", self.session);
    f.required("roomId", self.room_id);
  }
  bool operator==(const MoveToRoom&) const = default;
};

struct AssignOnCall {
  SlotRef slot;
  Uuid teacher_id;

  static constexpr std::string_view kTag = "assignOnCall";
  static constexpr std::string_view kRecordName = "AssignOnCall";
  static void fields(auto& self, auto& f) {
    f.required("slot", self.slot);
    f.required("teacherId", self.teacher_id);
  }
  bool operator==(const AssignOnCall&) const = default;
};

struct UnassignOnCall {
  SlotRef slot;
  Uuid teacher_id;

  static constexpr std::string_view kTag = "unassignOnCall";
  static constexpr std::string_view kRecordName = "UnassignOnCall";
  static void fields(auto& self, auto& f) {
    f.required("slot", self.slot);
    f.required("teacherId", self.teacher_id);
  }
  bool operator==(const UnassignOnCall&) const = default;
};

struct AssignComplementary {
  SlotRef slot;
  Uuid teacher_id;
  Uuid activity_id;

  static constexpr std::string_view kTag = "assignComplementary";
  static constexpr std::string_view kRecordName = "AssignComplementary";
  static void fields(auto& self, auto& f) {
    f.required("slot", self.slot);
    f.required("teacherId", self.teacher_id);
    f.required("activityId", self.activity_id);
  }
  bool operator==(const AssignComplementary&) const = default;
};

struct UnassignComplementary {
  SlotRef slot;
  Uuid teacher_id;
  Uuid activity_id;

  static constexpr std::string_view kTag = "unassignComplementary";
  static constexpr std::string_view kRecordName = "UnassignComplementary";
  static void fields(auto& self, auto& f) {
    f.required("slot", self.slot);
    f.required("teacherId", self.teacher_id);
    f.required("activityId", self.activity_id);
  }
  bool operator==(const UnassignComplementary&) const = default;
};

}  // namespace edit_command

// A manual edit of a saved roster as the user asks for it; resolving it
// against the school and the roster gives the RosterEditEvent that is stored.
struct RosterEditCommand : json::TaggedUnion<edit_command::SwapRooms, edit_command::MoveToRoom,
                                             edit_command::AssignOnCall, edit_command::UnassignOnCall,
                                             edit_command::AssignComplementary, edit_command::UnassignComplementary> {
  using TaggedUnion::TaggedUnion;
  using SwapRooms = edit_command::SwapRooms;
  using MoveToRoom = edit_command::MoveToRoom;
  using AssignOnCall = edit_command::AssignOnCall;
  using UnassignOnCall = edit_command::UnassignOnCall;
  using AssignComplementary = edit_command::AssignComplementary;
  using UnassignComplementary = edit_command::UnassignComplementary;
  static constexpr json::UnionSpelling kSpelling{.tag_key = "kind", .union_name = "RosterEditCommand"};
  bool operator==(const RosterEditCommand&) const = default;
};

// JSON: {"kind": tag, then the variant's keys}; a session reference the same
// way, a slot reference {"dayOfWeek","start","end"}. The interface sends
// them as the "edit" argument (every key required, the tag a name only; the
// array forms give the values in key order).
QUORVEL_DECLARE_RECORD_JSON(SlotRef)
QUORVEL_DECLARE_RECORD_JSON(RosterSessionRef)
QUORVEL_DECLARE_RECORD_JSON(RosterEditCommand)

}  // namespace quorvel_application::roster_edit
