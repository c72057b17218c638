#pragma once

#include "application/rostering/rostering_slot.hpp"
#include "common/json/fields.hpp"
#include "common/time.hpp"
#include "common/uuid.hpp"
#include "domain/school/value_types.hpp"

namespace quorvel_application::roster {

namespace json = quorvel_common::json;
using quorvel_application::rostering::RosteringSlot;
using quorvel_common::TimeOfDay;
using quorvel_common::Uuid;
using quorvel_domain::school::DayOfWeek;

// The variants of RosterSessionKey and RosterEditEvent (see there).
namespace session_key {

// A class group's lesson of a subject.
struct Assignment {
  Uuid class_group_id;
  Uuid subject_id;
  DayOfWeek day_of_week = DayOfWeek::Monday;
  TimeOfDay start;

  static constexpr std::string_view kTag = "assignment";
  static constexpr std::string_view kRecordName = "Assignment";
  static void fields(auto& self, auto& f) {
    f.required("classGroupId", self.class_group_id);
    f.required("subjectId", self.subject_id);
    f.required("dayOfWeek", self.day_of_week);
    f.required("start", self.start, json::with_fraction);
  }
  bool operator==(const Assignment&) const = default;
};

// The session of one subject of an elective block.
struct ElectiveSubject {
  Uuid block_id;
  Uuid subject_id;
  DayOfWeek day_of_week = DayOfWeek::Monday;
  TimeOfDay start;

  static constexpr std::string_view kTag = "electiveSubject";
  static constexpr std::string_view kRecordName = "ElectiveSubject";
  static void fields(auto& self, auto& f) {
    f.required("blockId", self.block_id);
    f.required("subjectId", self.subject_id);
    f.required("dayOfWeek", self.day_of_week);
    f.required("start", self.start, json::with_fraction);
  }
  bool operator==(const ElectiveSubject&) const = default;
};

}  // namespace session_key

// Names one session of a roster by its owner, its subject and the day and
// start time of its slot.
struct RosterSessionKey : json::TaggedUnion<session_key::Assignment, session_key::ElectiveSubject> {
  using TaggedUnion::TaggedUnion;
  using Assignment = session_key::Assignment;
  using ElectiveSubject = session_key::ElectiveSubject;
  static constexpr json::UnionSpelling kSpelling{
      .tag_key = "kind", .union_name = "RosterSessionKey", .payload_buffered = true, .payload_enum_names_only = true};
  bool operator==(const RosterSessionKey&) const = default;
};

namespace edit_event {

// The rooms of sessions `a` and `b` were exchanged.
struct RoomsSwapped {
  RosterSessionKey a;
  RosterSessionKey b;

  static constexpr std::string_view kTag = "roomsSwapped";
  static constexpr std::string_view kRecordName = "RoomsSwapped";
  static void fields(auto& self, auto& f) {
    f.required("a", self.a);
    f.required("b", self.b);
  }
  bool operator==(const RoomsSwapped&) const = default;
};
struct RoomChanged {
  RosterSessionKey session;
  Uuid room_id;

  static constexpr std::string_view kTag = "roomChanged";
  static constexpr std::string_view kRecordName = "RoomChanged";
  static void fields(auto& self, auto& f) {
    f.required("session", self.session);
    f.required("roomId", self.room_id);
  }
  bool operator==(const RoomChanged&) const = default;
};
// Assigning events carry the whole bell slot; unassigning events only the
// day and start time of the slot.
struct OnCallAssigned {
  RosteringSlot slot;
  Uuid teacher_id;

  static constexpr std::string_view kTag = "onCallAssigned";
  static constexpr std::string_view kRecordName = "OnCallAssigned";
  static void fields(auto& self, auto& f) {
    f.required("slot", self.slot);
    f.required("teacherId", self.teacher_id);
  }
  bool operator==(const OnCallAssigned&) const = default;
};
struct OnCallUnassigned {
  DayOfWeek day_of_week = DayOfWeek::Monday;
  TimeOfDay start;
  Uuid teacher_id;

  static constexpr std::string_view kTag = "onCallUnassigned";
  static constexpr std::string_view kRecordName = "OnCallUnassigned";
  static void fields(auto& self, auto& f) {
    f.required("dayOfWeek", self.day_of_week);
    f.required("start", self.start, json::with_fraction);
    f.required("teacherId", self.teacher_id);
  }
  bool operator==(const OnCallUnassigned&) const = default;
};
struct ComplementaryAssigned {
  RosteringSlot slot;
  Uuid teacher_id;
  Uuid activity_id;

  static constexpr std::string_view kTag = "complementaryAssigned";
  static constexpr std::string_view kRecordName = "ComplementaryAssigned";
  static void fields(auto& self, auto& f) {
    f.required("slot", self.slot);
    f.required("teacherId", self.teacher_id);
    f.required("activityId", self.activity_id);
  }
  bool operator==(const ComplementaryAssigned&) const = default;
};
struct ComplementaryUnassigned {
  DayOfWeek day_of_week = DayOfWeek::Monday;
  TimeOfDay start;
  Uuid teacher_id;
  Uuid activity_id;

  static constexpr std::string_view kTag = "complementaryUnassigned";
  static constexpr std::string_view kRecordName = "ComplementaryUnassigned";
  static void fields(auto& self, auto& f) {
    f.required("dayOfWeek", self.day_of_week);
    f.required("start", self.start, json::with_fraction);
    f.required("teacherId", self.teacher_id);
    f.required("activityId", self.activity_id);
  }
  bool operator==(const ComplementaryUnassigned&) const = default;
};

}  // namespace edit_event

// What one manual edit of a roster version changed, in resolved form.
// Replaying a version's events in log order over its genesis roster gives
// its current roster.
struct RosterEditEvent : json::TaggedUnion<edit_event::RoomsSwapped, edit_event::RoomChanged,
                                           edit_event::OnCallAssigned, edit_event::OnCallUnassigned,
                                           edit_event::ComplementaryAssigned, edit_event::ComplementaryUnassigned> {
  using TaggedUnion::TaggedUnion;
  using RoomsSwapped = edit_event::RoomsSwapped;
  using RoomChanged = edit_event::RoomChanged;
  using OnCallAssigned = edit_event::OnCallAssigned;
  using OnCallUnassigned = edit_event::OnCallUnassigned;
  using ComplementaryAssigned = edit_event::ComplementaryAssigned;
  using ComplementaryUnassigned = edit_event::ComplementaryUnassigned;
  static constexpr json::UnionSpelling kSpelling{
      .tag_key = "type", .union_name = "RosterEditEvent", .payload_buffered = true, .payload_enum_names_only = true};
  bool operator==(const RosterEditEvent&) const = default;
};

// JSON: session keys tagged by "kind" ("assignment", "electiveSubject"),
// events tagged by "type" ("roomsSwapped", "roomChanged", "onCallAssigned",
// "onCallUnassigned", "complementaryAssigned", "complementaryUnassigned"),
// the tag first, then the keys in declaration order, times as
// "HH:MM:SS.f". Reading: the tag anywhere, every field required.
QUORVEL_DECLARE_RECORD_JSON(RosterSessionKey)
QUORVEL_DECLARE_RECORD_JSON(RosterEditEvent)

}  // namespace quorvel_application::roster
