/*
 * Declares the records that carry a school to the interface. Each record lists its fields once, in
 * a static fields function that takes the record and a visitor, and the writers walk that list, so
 * key names and key order come from those calls. SchoolDetail gathers one vector per kind of
 * school element. A complementary activity's participants are a tagged union of All and Specific.
 * Every field is required, and each defaulted operator== compares all members.
 */
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "common/json/fields.hpp"
#include "common/time.hpp"
#include "common/uuid.hpp"
#include "domain/school/memento/school_memento.hpp"
#include "domain/school/school.hpp"

namespace quorvel_application::dto {

namespace json = quorvel_common::json;
using quorvel_common::TimeOfDay;
using quorvel_common::Uuid;
using quorvel_domain::SubjectColor;
using quorvel_domain::school::BlockPattern;
using quorvel_domain::school::ComplementaryScheduling;
using quorvel_domain::school::DayOfWeek;
using quorvel_domain::school::ElectiveSubjectAssignment;
using quorvel_domain::school::FollowsMember;
using quorvel_domain::school::RosteringObjectives;
using quorvel_domain::school::RosterPin;
using quorvel_domain::school::SimultaneousMember;
using quorvel_domain::school::SlotKind;
using quorvel_domain::school::TeacherSlotAvoidanceLevel;

// The element records of a SchoolDetail. Domain values (patterns, pins,
// members, colours, enumerations, objectives) are held as they are and
// written by their own writers.

struct DepartmentDto {
  Uuid id;
  std::string name;

  static constexpr std::string_view kRecordName = "DepartmentDto";
  // The auto parameters let one field list accept a const or a mutable record and any visitor; the
  // first argument of each required call is the JSON key.
  static void fields(auto& self, auto& f) {
    f.required("id", self.id);
    f.required("name", self.name);
  }
  bool operator==(const DepartmentDto&) const = default;
};

struct TurnDto {
  Uuid id;
  std::string name;
  std::int32_t position = 0;

  static constexpr std::string_view kRecordName = "TurnDto";
  static void fields(auto& self, auto& f) {
    f.required("id", self.id);
    f.required("name", self.name);
    f.required("position", self.position);
  }
  bool operator==(const TurnDto&) const = default;
};

struct SubjectDto {
  Uuid id;
  std::string name;
  std::string code;
  SubjectColor color;
  // Required together with optional means the key is always written, with null for a subject
  // outside any department.
  std::optional<Uuid> department_id;

  static constexpr std::string_view kRecordName = "SubjectDto";
  static void fields(auto& self, auto& f) {
    f.required("id", self.id);
    f.required("name", self.name);
    f.required("code", self.code);
    f.required("color", self.color);
    f.required("departmentId", self.department_id);
  }
  bool operator==(const SubjectDto&) const = default;
};

struct TeacherDto {
  Uuid id;
  std::string id_card;
  std::string full_name;
  std::optional<Uuid> department_id;
  // Not stored: the sum of `on_call_by_turn`.
  std::int32_t weekly_on_call = 0;
  // Keyed by turn id; std::map keeps keys sorted, so the written object lists turns in key order
  // whatever order they were inserted in.
  std::map<Uuid, std::int32_t> on_call_by_turn;

  static constexpr std::string_view kRecordName = "TeacherDto";
  static void fields(auto& self, auto& f) {
    f.required("id", self.id);
    f.required("idCard", self.id_card);
    f.required("fullName", self.full_name);
    f.required("departmentId", self.department_id);
    // Sent next to on_call_by_turn so the interface need not add it up; set both together, or the
    // two figures will disagree.
    f.required("weeklyOnCall", self.weekly_on_call);
    f.required("onCallByTurn", self.on_call_by_turn);
  }
  bool operator==(const TeacherDto&) const = default;
};

struct WeeklySubjectRequirementDto {
  Uuid subject_id;
  std::int32_t weekly_slots_required = 0;
  BlockPattern block_pattern;
  // Teacher and co-teacher are optional independently of each other, and each is written as null
  // when missing.
  std::optional<Uuid> teacher_id;
  std::optional<Uuid> co_teacher_id;

  static constexpr std::string_view kRecordName = "WeeklySubjectRequirementDto";
  static void fields(auto& self, auto& f) {
    f.required("subjectId", self.subject_id);
    f.required("weeklySlotsRequired", self.weekly_slots_required);
    f.required("blockPattern", self.block_pattern);
    f.required("teacherId", self.teacher_id);
    f.required("coTeacherId", self.co_teacher_id);
  }
  bool operator==(const WeeklySubjectRequirementDto&) const = default;
};

struct ClassGroupDto {
  Uuid id;
  std::string name;
  std::int32_t number_of_students = 0;
  std::optional<Uuid> preferred_room_id;
  // Kept in the class group's own order, copied one requirement at a time in SchoolDetail::from.
  std::vector<WeeklySubjectRequirementDto> weekly_subject_requirements;

  static constexpr std::string_view kRecordName = "ClassGroupDto";
  static void fields(auto& self, auto& f) {
    f.required("id", self.id);
    f.required("name", self.name);
    f.required("numberOfStudents", self.number_of_students);
    f.required("preferredRoomId", self.preferred_room_id);
    f.required("weeklySubjectRequirements", self.weekly_subject_requirements);
  }
  bool operator==(const ClassGroupDto&) const = default;
};

struct RoomDto {
  Uuid id;
  std::string name;
  std::int32_t capacity = 0;
  std::vector<Uuid> subject_ids;

  static constexpr std::string_view kRecordName = "RoomDto";
  static void fields(auto& self, auto& f) {
    f.required("id", self.id);
    f.required("name", self.name);
    f.required("capacity", self.capacity);
    f.required("subjectIds", self.subject_ids);
  }
  bool operator==(const RoomDto&) const = default;
};

struct TimeSlotDto {
  Uuid id;
  // These defaults make a value-initialised slot a Monday class slot; from supplies all seven
  // members, so they never reach a converted slot.
  DayOfWeek day_of_week = DayOfWeek::Monday;
  TimeOfDay start_time;
  TimeOfDay end_time;
  std::int32_t on_call_teachers_required = 0;
  SlotKind kind = SlotKind::Class;
  std::optional<Uuid> turn_id;

  static constexpr std::string_view kRecordName = "TimeSlotDto";
  static void fields(auto& self, auto& f) {
    f.required("id", self.id);
    f.required("dayOfWeek", self.day_of_week);
    f.required("startTime", self.start_time, json::hh_mm);
    f.required("endTime", self.end_time, json::hh_mm);
    f.required("onCallTeachersRequired", self.on_call_teachers_required);
    f.required("kind", self.kind);
    f.required("turnId", self.turn_id);
  }
  bool operator==(const TimeSlotDto&) const = default;
};

struct ElectiveBlockDto {
  Uuid id;
  std::string name;
  // Assignments are domain values written as they stand; the participating class group ids arrive
  // as a vector copied from the block's own container.
  std::vector<ElectiveSubjectAssignment> subject_assignments;
  std::vector<Uuid> participating_class_group_ids;
  std::int32_t weekly_slots_required = 0;
  BlockPattern block_pattern;

  static constexpr std::string_view kRecordName = "ElectiveBlockDto";
  static void fields(auto& self, auto& f) {
    f.required("id", self.id);
    f.required("name", self.name);
    f.required("subjectAssignments", self.subject_assignments);
    f.required("participatingClassGroupIds", self.participating_class_group_ids);
    f.required("weeklySlotsRequired", self.weekly_slots_required);
    f.required("blockPattern", self.block_pattern);
  }
  bool operator==(const ElectiveBlockDto&) const = default;
};

struct SimultaneousGroupDto {
  Uuid id;
  std::string name;
  // The members keep the group's own order, because from copies the whole vector.
  std::vector<SimultaneousMember> members;

  static constexpr std::string_view kRecordName = "SimultaneousGroupDto";
  static void fields(auto& self, auto& f) {
    f.required("id", self.id);
    f.required("name", self.name);
    f.required("members", self.members);
  }
  bool operator==(const SimultaneousGroupDto&) const = default;
};

struct FollowsGroupDto {
  Uuid id;
  std::string name;
  // A follows group has exactly one member on each side, unlike a simultaneous group's list;
  // allow_break is copied from the group.
  FollowsMember before;
  FollowsMember after;
  bool allow_break = false;

  static constexpr std::string_view kRecordName = "FollowsGroupDto";
  static void fields(auto& self, auto& f) {
    f.required("id", self.id);
    f.required("name", self.name);
    f.required("before", self.before);
    f.required("after", self.after);
    f.required("allowBreak", self.allow_break);
  }
  bool operator==(const FollowsGroupDto&) const = default;
};

struct TeacherSlotAvoidanceDto {
  Uuid teacher_id;
  Uuid time_slot_id;
  // Soft applies only to a value-initialised record; from copies the avoidance's own level.
  TeacherSlotAvoidanceLevel level = TeacherSlotAvoidanceLevel::Soft;

  static constexpr std::string_view kRecordName = "TeacherSlotAvoidanceDto";
  static void fields(auto& self, auto& f) {
    f.required("teacherId", self.teacher_id);
    f.required("timeSlotId", self.time_slot_id);
    f.required("level", self.level);
  }
  bool operator==(const TeacherSlotAvoidanceDto&) const = default;
};

struct ClassGroupSlotBlockDto {
  // Only a pair of ids, with no level, unlike a teacher's avoidance.
  Uuid class_group_id;
  Uuid time_slot_id;

  static constexpr std::string_view kRecordName = "ClassGroupSlotBlockDto";
  static void fields(auto& self, auto& f) {
    f.required("classGroupId", self.class_group_id);
    f.required("timeSlotId", self.time_slot_id);
  }
  bool operator==(const ClassGroupSlotBlockDto&) const = default;
};

namespace participants {

// Every teacher of the school takes part.
struct All {
  // kTag is this alternative's tag, paired with the union's tag_key "kind"; All has no fields, so
  // its tag alone tells it apart.
  static constexpr std::string_view kTag = "all";
  static constexpr std::string_view kRecordName = "All";
  static void fields(auto&, auto&) {}
  bool operator==(const All&) const = default;
};

// Only these teachers, in the activity's order (possibly none).
struct Specific {
  // An empty list is a valid Specific and is not the same as All: here no teacher takes part.
  std::vector<Uuid> teacher_ids;

  static constexpr std::string_view kTag = "specific";
  static constexpr std::string_view kRecordName = "Specific";
  static void fields(auto& self, auto& f) { f.required("teacherIds", self.teacher_ids); }
  bool operator==(const Specific&) const = default;
};

}  // namespace participants

// Holds either All or Specific; the inherited constructors let an alternative be assigned
// directly, as activity_dto does.
struct ComplementaryParticipantsDto : json::TaggedUnion<participants::All, participants::Specific> {
  using TaggedUnion::TaggedUnion;
  // tag_key names the object key that carries the held alternative's kTag.
  static constexpr json::UnionSpelling kSpelling{.tag_key = "kind", .union_name = "ComplementaryParticipantsDto"};
  bool operator==(const ComplementaryParticipantsDto&) const = default;
};

struct ComplementaryActivityDto {
  Uuid id;
  std::string name;
  std::string code;
  SubjectColor color;
  std::int32_t weekly_hours = 0;
  ComplementaryParticipantsDto participants;
  // Independent applies only to a value-initialised record; from copies the activity's own
  // setting.
  ComplementaryScheduling scheduling = ComplementaryScheduling::Independent;
  bool counts_as_teaching_load = false;

  static constexpr std::string_view kRecordName = "ComplementaryActivityDto";
  static void fields(auto& self, auto& f) {
    f.required("id", self.id);
    f.required("name", self.name);
    f.required("code", self.code);
    f.required("color", self.color);
    f.required("weeklyHours", self.weekly_hours);
    f.required("participants", self.participants);
    f.required("scheduling", self.scheduling);
    f.required("countsAsTeachingLoad", self.counts_as_teaching_load);
  }
  bool operator==(const ComplementaryActivityDto&) const = default;
};

// The whole school as the interface sees it: what it shows of a school and
// nothing else (no version, history or roster). Every command that changes
// a school answers with it, and the interface replaces its copy. Lists come
// in the school's own orders (identifier order; turns by position; pins
// with sessions first).
struct SchoolDetail {
  Uuid id;
  std::string name;
  std::vector<DepartmentDto> departments;
  std::vector<TurnDto> turns;
  std::vector<SubjectDto> subjects;
  std::vector<TeacherDto> teachers;
  std::vector<ClassGroupDto> class_groups;
  std::vector<RoomDto> rooms;
  std::vector<TimeSlotDto> bell_schedule;
  std::vector<ElectiveBlockDto> electives;
  std::vector<SimultaneousGroupDto> simultaneous_groups;
  std::vector<FollowsGroupDto> follows_groups;
  std::vector<TeacherSlotAvoidanceDto> teacher_slot_avoidances;
  std::vector<ClassGroupSlotBlockDto> class_group_slot_blocks;
  std::vector<RosterPin> roster_pins;
  RosteringObjectives rostering_objectives;
  std::vector<ComplementaryActivityDto> complementary_activities;

  // Fills every member from the school; a new member here must also be filled in from, or it keeps
  // its default while still being written.
  static SchoolDetail from(const quorvel_domain::school::School& school);

  static constexpr std::string_view kRecordName = "SchoolDetail";
  // Keys follow the member order above; keep both orders in step so the written object reads like
  // the struct.
  static void fields(auto& self, auto& f) {
    f.required("id", self.id);
    f.required("name", self.name);
    f.required("departments", self.departments);
    f.required("turns", self.turns);
    f.required("subjects", self.subjects);
    f.required("teachers", self.teachers);
    f.required("classGroups", self.class_groups);
    f.required("rooms", self.rooms);
    f.required("bellSchedule", self.bell_schedule);
    f.required("electives", self.electives);
    f.required("simultaneousGroups", self.simultaneous_groups);
    f.required("followsGroups", self.follows_groups);
    f.required("teacherSlotAvoidances", self.teacher_slot_avoidances);
    f.required("classGroupSlotBlocks", self.class_group_slot_blocks);
    f.required("rosterPins", self.roster_pins);
    f.required("rosteringObjectives", self.rostering_objectives);
    f.required("complementaryActivities", self.complementary_activities);
  }
  // Vectors compare element by element, so two details are equal only when every list matches in
  // order as well as in content.
  bool operator==(const SchoolDetail&) const = default;
};

// A school in a list: identifier and name only.
struct SchoolSummary {
  Uuid id;
  std::string name;

  // Takes only the id and the name from a stored memento, without rebuilding a School from it.
  static SchoolSummary from(const quorvel_domain::memento::SchoolMemento& memento) {
    return {memento.id, memento.name};
  }

  static constexpr std::string_view kRecordName = "SchoolSummary";
  static void fields(auto& self, auto& f) {
    f.required("id", self.id);
    f.required("name", self.name);
  }
  bool operator==(const SchoolSummary&) const = default;
};

// Compact JSON: every key in declaration order, absent values as null,
// times of day "HH:MM", identifiers as lower-case text (map keys too).
QUORVEL_DECLARE_RECORD_WRITERS(SchoolDetail)
QUORVEL_DECLARE_RECORD_WRITERS(SchoolSummary)

}  // namespace quorvel_application::dto
