#pragma once

// A bendable requirement of the week model: the variable that measures how
// far it bends (a 0/1 indicator or a bounded slack) and what it stands for.
// The nine kinds follow the order of the RosterRepair kinds, which the
// repairs derived from them keep.

#include <cstdint>
#include <string>

#include "application/rostering/weekly_rostering_args.hpp"
#include "common/json/tagged_union.hpp"
#include "kelvane/builder.hpp"
#include "optimizer/model/slot_maps.hpp"

namespace quorvel_optimizer {

using kelvane::builder::BoolVar;
using kelvane::builder::CpSolverResponse;
using kelvane::builder::IntVar;
using quorvel_application::rostering::RosteringPin;
using quorvel_common::json::TaggedUnion;

namespace session_item {

// One weekly requirement of a class group.
struct ClassSubject {
  Uuid class_group_id;
  Uuid subject_id;
  bool operator==(const ClassSubject&) const = default;
};
struct ElectiveBlock {
  Uuid block_id;
  bool operator==(const ElectiveBlock&) const = default;
};

}  // namespace session_item

// What loses sessions when sessions are dropped.
struct SessionItem : TaggedUnion<session_item::ClassSubject, session_item::ElectiveBlock> {
  using TaggedUnion::TaggedUnion;
  using ClassSubject = session_item::ClassSubject;
  using ElectiveBlock = session_item::ElectiveBlock;
  bool operator==(const SessionItem&) const = default;
};

namespace relaxation {

// The teacher teaches in a slot they have Blocked.
struct TeacherBlock {
  Uuid teacher_id;
  RosteringSlot slot;
  BoolVar indicator;
  bool operator==(const TeacherBlock&) const = default;
};
// Slots the teacher occupies beyond the weekly in-school maximum.
struct WeeklyCap {
  Uuid teacher_id;
  IntVar slack;
  bool operator==(const WeeklyCap&) const = default;
};
// Teaching slots missing on a day to reach the daily minimum.
struct DailyMinimum {
  Uuid teacher_id;
  DayNumber day = 0;
  IntVar slack;
  bool operator==(const DailyMinimum&) const = default;
};
// Weekly sessions of a requirement or elective block that are dropped.
struct Sessions {
  SessionItem item;
  IntVar slack;
  bool operator==(const Sessions&) const = default;
};
// On-call teachers missing in a slot.
struct OnCallCover {
  RosteringSlot slot;
  IntVar slack;
  bool operator==(const OnCallCover&) const = default;
};
// Weekly hours of a complementary activity missing (per teacher for an
// independently scheduled one). The name is "?" for an unknown activity.
struct ActivityHours {
  Uuid activity_id;
  std::string activity_name;
  IntVar slack;
  bool operator==(const ActivityHours&) const = default;
};
// Generic rooms missing in a slot.
struct RoomPool {
  RosteringSlot slot;
  IntVar slack;
  bool operator==(const RoomPool&) const = default;
};
// Sessions beyond the first in one dedicated room and slot.
struct RoomDoubleBooking {
  Uuid room_id;
  RosteringSlot slot;
  IntVar slack;
  bool operator==(const RoomDoubleBooking&) const = default;
};
// A pin of the school is released.
struct Pin {
  RosteringPin pin;
  BoolVar indicator;
  bool operator==(const Pin&) const = default;
};

}  // namespace relaxation

// What a relaxation stands for, without model variables, so that the
// relaxations of two separately built models can be matched. The activity
// name is no part of it.
namespace identity {

struct TeacherBlock {
  RosteringSlot slot;
  Uuid teacher_id;
  bool operator==(const TeacherBlock&) const = default;
};
struct WeeklyCap {
  Uuid teacher_id;
  bool operator==(const WeeklyCap&) const = default;
};
struct DailyMinimum {
  Uuid teacher_id;
  DayNumber day = 0;
  bool operator==(const DailyMinimum&) const = default;
};
struct Sessions {
  SessionItem item;
  bool operator==(const Sessions&) const = default;
};
struct OnCallCover {
  RosteringSlot slot;
  bool operator==(const OnCallCover&) const = default;
};
struct ActivityHours {
  Uuid activity_id;
  bool operator==(const ActivityHours&) const = default;
};
struct RoomPool {
  RosteringSlot slot;
  bool operator==(const RoomPool&) const = default;
};
struct RoomDoubleBooking {
  RosteringSlot slot;
  Uuid room_id;
  bool operator==(const RoomDoubleBooking&) const = default;
};
struct Pin {
  RosteringPin pin;
  bool operator==(const Pin&) const = default;
};

}  // namespace identity

struct RelaxationIdentity : TaggedUnion<identity::TeacherBlock, identity::WeeklyCap, identity::DailyMinimum,
                                        identity::Sessions, identity::OnCallCover, identity::ActivityHours,
                                        identity::RoomPool, identity::RoomDoubleBooking, identity::Pin> {
  using TaggedUnion::TaggedUnion;
  bool operator==(const RelaxationIdentity&) const = default;
};

struct Relaxation : TaggedUnion<relaxation::TeacherBlock, relaxation::WeeklyCap, relaxation::DailyMinimum,
                                relaxation::Sessions, relaxation::OnCallCover, relaxation::ActivityHours,
                                relaxation::RoomPool, relaxation::RoomDoubleBooking, relaxation::Pin> {
  using TaggedUnion::TaggedUnion;
  using TeacherBlock = relaxation::TeacherBlock;
  using WeeklyCap = relaxation::WeeklyCap;
  using DailyMinimum = relaxation::DailyMinimum;
  using Sessions = relaxation::Sessions;
  using OnCallCover = relaxation::OnCallCover;
  using ActivityHours = relaxation::ActivityHours;
  using RoomPool = relaxation::RoomPool;
  using RoomDoubleBooking = relaxation::RoomDoubleBooking;
  using Pin = relaxation::Pin;

  // The indicator or the slack.
  IntVar variable() const;
  RelaxationIdentity identity() const;
  // The indicator is true or the slack above 0 in the response's solution,
  // which must carry one.
  bool is_active(const CpSolverResponse& response) const;

  bool operator==(const Relaxation&) const = default;
};

}  // namespace quorvel_optimizer
