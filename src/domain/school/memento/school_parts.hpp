/*
 * Plain value records that hold a school's parts in stored form: departments, subjects, teachers,
 * turns, rooms, class groups with their weekly subject requirements, and the bell schedule's time
 * slots. Each record names itself in kRecordName and lists its fields once, in a static fields
 * template. Links between records are held as Uuid values, never as pointers, and validation.cpp
 * checks that each link names a record the snapshot holds. The defaulted operator== compares every
 * member in declaration order, so a new member takes part in equality as soon as it is declared.
 */
#pragma once

// The snapshot records of departments, subjects, teachers, turns, rooms,
// class groups and the bell schedule.

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "domain/school/block_pattern.hpp"
#include "domain/school/memento/record.hpp"
#include "domain/school/value_types.hpp"

namespace quorvel_domain::memento {

struct DepartmentMemento {
  Uuid id;
  std::string name;

  static constexpr std::string_view kRecordName = "DepartmentMemento";
  // Self may be a const or a mutable record, so one key list can serve both directions. The quoted
  // keys, not the member names, are what the stored form uses: renaming a member leaves stored
  // data readable, but renaming a key does not.
  template <typename Self, typename Fields>
  static void fields(Self& self, Fields& f) {
    f.required("id", self.id);
    f.required("name", self.name);
  }
  bool operator==(const DepartmentMemento&) const = default;
};

// Colour and code are kept as stored text; the school decides what an
// unreadable or missing one becomes.
struct SubjectMemento {
  Uuid id;
  std::string name;
  std::optional<std::string> color;
  std::optional<std::string> code;
  // When present, it must name one of the snapshot's departments, or validation reports
  // DepartmentNotFound.
  std::optional<Uuid> department_id;

  static constexpr std::string_view kRecordName = "SubjectMemento";
  template <typename Self, typename Fields>
  static void fields(Self& self, Fields& f) {
    f.required("id", self.id);
    f.required("name", self.name);
    f.defaulted("color", self.color);
    f.defaulted("code", self.code);
    f.defaulted("departmentId", self.department_id);
  }
  bool operator==(const SubjectMemento&) const = default;
};

struct TeacherMemento {
  Uuid id;
  std::string id_card;
  std::string full_name;
  // Same rule as the subject's department: when set, it must name a department in the snapshot.
  std::optional<Uuid> department_id;
  // The single weekly count of records from before on-call duty was kept per
  // turn; still written (as the total) so that older readers see a value.
  std::int32_t weekly_on_call = 0;
  // Maps a turn id to that teacher's on-call count in the turn. Validation checks every key
  // against the turns.
  std::map<Uuid, std::int32_t> on_call_by_turn;

  static constexpr std::string_view kRecordName = "TeacherMemento";
  template <typename Self, typename Fields>
  static void fields(Self& self, Fields& f) {
    f.required("id", self.id);
    f.required("idCard", self.id_card);
    f.required("fullName", self.full_name);
    f.defaulted("departmentId", self.department_id);
    f.defaulted("weeklyOnCall", self.weekly_on_call);
    f.defaulted("onCallByTurn", self.on_call_by_turn);
  }
  bool operator==(const TeacherMemento&) const = default;
};

struct TurnMemento {
  Uuid id;
  std::string name;
  std::int32_t position = 0;

  static constexpr std::string_view kRecordName = "TurnMemento";
  template <typename Self, typename Fields>
  static void fields(Self& self, Fields& f) {
    f.required("id", self.id);
    f.required("name", self.name);
    f.defaulted("position", self.position);
  }
  bool operator==(const TurnMemento&) const = default;
};

struct RoomMemento {
  Uuid id;
  std::string name;
  std::int32_t capacity = 0;
  // The subjects the room is tied to. Validation checks each entry against the snapshot's
  // subjects, and repeats are not rejected here.
  std::vector<Uuid> subject_ids;

  static constexpr std::string_view kRecordName = "RoomMemento";
  template <typename Self, typename Fields>
  static void fields(Self& self, Fields& f) {
    f.required("id", self.id);
    f.required("name", self.name);
    f.required("capacity", self.capacity);
    f.defaulted("subjectIds", self.subject_ids);
  }
  bool operator==(const RoomMemento&) const = default;
};

struct WeeklySubjectRequirementMemento {
  Uuid subject_id;
  std::int32_t weekly_slots_required = 0;
  school::BlockPattern block_pattern;
  // Validation checks both teachers. A co-teacher is only accepted beside a teacher, and it must
  // not be the same id as that teacher.
  std::optional<Uuid> teacher_id;
  std::optional<Uuid> co_teacher_id;

  static constexpr std::string_view kRecordName = "WeeklySubjectRequirementMemento";
  template <typename Self, typename Fields>
  static void fields(Self& self, Fields& f) {
    f.required("subjectId", self.subject_id);
    f.required("weeklySlotsRequired", self.weekly_slots_required);
    f.defaulted("blockPattern", self.block_pattern);
    f.defaulted("teacherId", self.teacher_id);
    f.defaulted("coTeacherId", self.co_teacher_id);
  }
  bool operator==(const WeeklySubjectRequirementMemento&) const = default;
};

// Validation pairs the group id with each requirement's subject_id. Simultaneous and follows group
// members must point at one of these pairs.
struct ClassGroupMemento {
  Uuid id;
  std::string name;
  std::int32_t number_of_students = 0;
  // When set, it must name a room in the snapshot, or validation reports RoomNotFound.
  std::optional<Uuid> preferred_room_id;
  std::vector<WeeklySubjectRequirementMemento> weekly_subject_requirements;

  static constexpr std::string_view kRecordName = "ClassGroupMemento";
  template <typename Self, typename Fields>
  static void fields(Self& self, Fields& f) {
    f.required("id", self.id);
    f.required("name", self.name);
    f.required("numberOfStudents", self.number_of_students);
    f.defaulted("preferredRoomId", self.preferred_room_id);
    f.defaulted("weeklySubjectRequirements", self.weekly_subject_requirements);
  }
  bool operator==(const ClassGroupMemento&) const = default;
};

struct TimeSlotMemento {
  Uuid id;
  school::DayOfWeek day_of_week = school::DayOfWeek::Monday;
  TimeOfDay start_time;  // written and read as "HH:MM"
  // Uses the same hh_mm option as start_time. Nothing in this record checks that it falls after
  // start_time.
  TimeOfDay end_time;
  std::int32_t on_call_teachers_required = 0;
  school::SlotKind kind = school::SlotKind::Class;
  // When set, validation requires it to name a turn in the snapshot.
  std::optional<Uuid> turn_id;

  static constexpr std::string_view kRecordName = "TimeSlotMemento";
  template <typename Self, typename Fields>
  static void fields(Self& self, Fields& f) {
    f.required("id", self.id);
    f.required("dayOfWeek", self.day_of_week, json::names_only);
    f.required("startTime", self.start_time, json::hh_mm);
    f.required("endTime", self.end_time, json::hh_mm);
    f.defaulted("onCallTeachersRequired", self.on_call_teachers_required);
    f.defaulted("kind", self.kind, json::names_only);
    f.defaulted("turnId", self.turn_id);
  }
  bool operator==(const TimeSlotMemento&) const = default;
};

struct BellScheduleMemento {
  // The slots form one flat list, not a list per day; each slot carries its own day_of_week.
  std::vector<TimeSlotMemento> time_slots;

  static constexpr std::string_view kRecordName = "BellScheduleMemento";
  template <typename Self, typename Fields>
  static void fields(Self& self, Fields& f) {
    f.defaulted("timeSlots", self.time_slots);
  }
  bool operator==(const BellScheduleMemento&) const = default;
};

QUORVEL_DECLARE_RECORD_JSON(DepartmentMemento)
QUORVEL_DECLARE_RECORD_JSON(SubjectMemento)
QUORVEL_DECLARE_RECORD_JSON(TeacherMemento)
QUORVEL_DECLARE_RECORD_JSON(TurnMemento)
QUORVEL_DECLARE_RECORD_JSON(RoomMemento)
QUORVEL_DECLARE_RECORD_JSON(WeeklySubjectRequirementMemento)
QUORVEL_DECLARE_RECORD_JSON(ClassGroupMemento)
QUORVEL_DECLARE_RECORD_JSON(TimeSlotMemento)
QUORVEL_DECLARE_RECORD_JSON(BellScheduleMemento)

}  // namespace quorvel_domain::memento
