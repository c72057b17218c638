/*
 * Each arrangement part of a school snapshot is a plain record with a static fields function. That
 * function names every JSON key once, in the order the keys are written. The same list drives
 * reading: each key is marked required or defaulted, and under the record rules a missing required
 * key is named in the error. Enumerations here are read with names_only, in line with the
 * name-only enumerations of snapshots.
 */
#pragma once

// The snapshot records of elective blocks, simultaneous and follows groups,
// teacher slot avoidances, class-group slot blocks and complementary
// activities.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "domain/school/assignment_member.hpp"
#include "domain/school/block_pattern.hpp"
#include "domain/school/memento/record.hpp"
#include "domain/school/value_types.hpp"

namespace quorvel_domain::memento {

// A subject offered within an elective block; the teacher and the co-teacher may each be none.
struct ElectiveSubjectAssignmentMemento {
  Uuid subject_id;
  std::optional<Uuid> teacher_id;
  std::optional<Uuid> co_teacher_id;

  static constexpr std::string_view kRecordName = "ElectiveSubjectAssignmentMemento";
  template <typename Self, typename Fields>
  static void fields(Self& self, Fields& f) {
    // Only subjectId is required here. Reordering these calls changes the key order of stored
    // snapshots.
    f.required("subjectId", self.subject_id);
    f.defaulted("teacherId", self.teacher_id);
    f.defaulted("coTeacherId", self.co_teacher_id);
  }
  bool operator==(const ElectiveSubjectAssignmentMemento&) const = default;
};

// An elective block as stored: its subject offers, the class groups that join it, its weekly slot
// count and its pattern.
struct ElectiveBlockMemento {
  Uuid id;
  std::string name;
  std::vector<ElectiveSubjectAssignmentMemento> subject_assignments;
  std::vector<Uuid> participating_class_group_ids;
  std::int32_t weekly_slots_required = 0;
  school::BlockPattern block_pattern;

  static constexpr std::string_view kRecordName = "ElectiveBlockMemento";
  template <typename Self, typename Fields>
  static void fields(Self& self, Fields& f) {
    f.required("id", self.id);
    f.required("name", self.name);
    f.defaulted("subjectAssignments", self.subject_assignments);
    f.defaulted("participatingClassGroupIds", self.participating_class_group_ids);
    // weeklySlotsRequired is a required key even though the member starts at 0, so reading a
    // snapshot without it fails.
    f.required("weeklySlotsRequired", self.weekly_slots_required);
    f.defaulted("blockPattern", self.block_pattern);
  }
  bool operator==(const ElectiveBlockMemento&) const = default;
};

// The group members of a snapshot have the school's member shape under
// their own names, which their reading errors carry.
struct SimultaneousMemberMementoTag {
  static constexpr std::string_view kName = "SimultaneousMemberMemento";
};
struct FollowsMemberMementoTag {
  static constexpr std::string_view kName = "FollowsMemberMemento";
};
using SimultaneousMemberMemento = school::AssignmentMember<SimultaneousMemberMementoTag>;
using FollowsMemberMemento = school::AssignmentMember<FollowsMemberMementoTag>;

QUORVEL_DECLARE_RECORD_JSON(SimultaneousMemberMemento)
QUORVEL_DECLARE_RECORD_JSON(FollowsMemberMemento)

struct SimultaneousGroupMemento {
  Uuid id;
  std::string name;
  std::vector<SimultaneousMemberMemento> members;

  static constexpr std::string_view kRecordName = "SimultaneousGroupMemento";
  template <typename Self, typename Fields>
  static void fields(Self& self, Fields& f) {
    f.required("id", self.id);
    f.required("name", self.name);
    f.defaulted("members", self.members);
  }
  bool operator==(const SimultaneousGroupMemento&) const = default;
};

// Both members, before and after, are required keys; only allowBreak is defaulted.
struct FollowsGroupMemento {
  Uuid id;
  std::string name;
  FollowsMemberMemento before;
  FollowsMemberMemento after;
  bool allow_break = false;

  static constexpr std::string_view kRecordName = "FollowsGroupMemento";
  template <typename Self, typename Fields>
  static void fields(Self& self, Fields& f) {
    f.required("id", self.id);
    f.required("name", self.name);
    f.required("before", self.before);
    f.required("after", self.after);
    f.defaulted("allowBreak", self.allow_break);
  }
  bool operator==(const FollowsGroupMemento&) const = default;
};

// A teacher's avoidance of one time slot, at a level that is Soft in a value-initialised record.
struct TeacherSlotAvoidanceMemento {
  Uuid teacher_id;
  Uuid time_slot_id;
  school::TeacherSlotAvoidanceLevel level = school::TeacherSlotAvoidanceLevel::Soft;

  static constexpr std::string_view kRecordName = "TeacherSlotAvoidanceMemento";
  template <typename Self, typename Fields>
  static void fields(Self& self, Fields& f) {
    f.required("teacherId", self.teacher_id);
    f.required("timeSlotId", self.time_slot_id);
    // names_only: the level must be spelled as a name, and a variant index is not accepted.
    f.required("level", self.level, json::names_only);
  }
  bool operator==(const TeacherSlotAvoidanceMemento&) const = default;
};

// A class group barred from one time slot; both identifiers are required, and nothing else is
// stored.
struct ClassGroupSlotBlockMemento {
  Uuid class_group_id;
  Uuid time_slot_id;

  static constexpr std::string_view kRecordName = "ClassGroupSlotBlockMemento";
  template <typename Self, typename Fields>
  static void fields(Self& self, Fields& f) {
    f.required("classGroupId", self.class_group_id);
    f.required("timeSlotId", self.time_slot_id);
  }
  bool operator==(const ClassGroupSlotBlockMemento&) const = default;
};

// Code and colour are kept as stored text, scheduling as the flag
// `together`; the school interprets them when it is rebuilt.
struct ComplementaryActivityMemento {
  Uuid id;
  std::string name;
  std::optional<std::string> code;
  std::optional<std::string> color;
  // Only id and name are required keys; every other member of this record is defaulted.
  std::int32_t weekly_hours = 0;
  bool all_teachers = false;
  // teacher_ids is kept alongside all_teachers exactly as stored; the record itself does not
  // reconcile the two.
  std::vector<Uuid> teacher_ids;
  bool together = false;
  bool counts_as_teaching_load = false;

  static constexpr std::string_view kRecordName = "ComplementaryActivityMemento";
  template <typename Self, typename Fields>
  static void fields(Self& self, Fields& f) {
    f.required("id", self.id);
    f.required("name", self.name);
    f.defaulted("code", self.code);
    f.defaulted("color", self.color);
    f.defaulted("weeklyHours", self.weekly_hours);
    f.defaulted("allTeachers", self.all_teachers);
    f.defaulted("teacherIds", self.teacher_ids);
    f.defaulted("together", self.together);
    f.defaulted("countsAsTeachingLoad", self.counts_as_teaching_load);
  }
  bool operator==(const ComplementaryActivityMemento&) const = default;
};

// Declares the JSON functions of each record, all derived from that record's fields list.
QUORVEL_DECLARE_RECORD_JSON(ElectiveSubjectAssignmentMemento)
QUORVEL_DECLARE_RECORD_JSON(ElectiveBlockMemento)
QUORVEL_DECLARE_RECORD_JSON(SimultaneousGroupMemento)
QUORVEL_DECLARE_RECORD_JSON(FollowsGroupMemento)
QUORVEL_DECLARE_RECORD_JSON(TeacherSlotAvoidanceMemento)
QUORVEL_DECLARE_RECORD_JSON(ClassGroupSlotBlockMemento)
QUORVEL_DECLARE_RECORD_JSON(ComplementaryActivityMemento)

}  // namespace quorvel_domain::memento
