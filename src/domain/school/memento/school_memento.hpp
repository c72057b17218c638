#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "common/result.hpp"
#include "domain/errors.hpp"
#include "domain/school/memento/arrangement_parts.hpp"
#include "domain/school/memento/record.hpp"
#include "domain/school/memento/school_parts.hpp"
#include "domain/school/roster_pin.hpp"
#include "domain/school/rostering_objectives.hpp"

namespace quorvel_domain::memento {

// The complete state of one school as one record: the full school file
// (pretty text), the compressed snapshots and the snapshot of a restore
// event (compact text), and the JSON value of a stored event. The record
// enforces nothing: lists may repeat identifiers or name missing entities;
// `validate` reports such references and School::from_memento repairs what
// it can.
struct SchoolMemento {
  Uuid id;
  std::string name;
  std::vector<SubjectMemento> subjects;
  std::vector<TeacherMemento> teachers;
  std::vector<ClassGroupMemento> class_groups;
  BellScheduleMemento schedule;
  std::vector<RoomMemento> rooms;
  std::vector<ElectiveBlockMemento> electives;
  std::vector<SimultaneousGroupMemento> simultaneous_groups;
  std::vector<FollowsGroupMemento> follows_groups;
  std::vector<TeacherSlotAvoidanceMemento> teacher_slot_avoidances;
  std::vector<DepartmentMemento> departments;
  std::vector<ClassGroupSlotBlockMemento> class_group_slot_blocks;
  std::vector<school::RosterPin> roster_pins;
  school::RosteringObjectives rostering_objectives;
  std::vector<ComplementaryActivityMemento> complementary_activities;
  std::vector<TurnMemento> turns;

  static constexpr std::string_view kRecordName = "SchoolMemento";
  template <typename Self, typename Fields>
  static void fields(Self& self, Fields& f) {
    f.required("id", self.id);
    f.required("name", self.name);
    f.required("subjects", self.subjects);
    f.required("teachers", self.teachers);
    f.required("classGroups", self.class_groups);
    f.required("schedule", self.schedule);
    f.defaulted("rooms", self.rooms);
    f.defaulted("electives", self.electives);
    f.defaulted("simultaneousGroups", self.simultaneous_groups);
    f.defaulted("followsGroups", self.follows_groups);
    f.defaulted("teacherSlotAvoidances", self.teacher_slot_avoidances);
    f.defaulted("departments", self.departments);
    f.defaulted("classGroupSlotBlocks", self.class_group_slot_blocks);
    f.defaulted("rosterPins", self.roster_pins);
    f.defaulted("rosteringObjectives", self.rostering_objectives);
    f.defaulted("complementaryActivities", self.complementary_activities);
    f.defaulted("turns", self.turns);
  }

  // Appends the record as the full school file's pretty text.
  void serialize_pretty(std::string& out) const;
  // Appends the record as compact text (compressed snapshots, restore events).
  void serialize_compact(std::string& out) const;
  // The record as a JSON value: every object's keys in byte order.
  nlohmann::json serialize_value() const;

  // Direct reading of a snapshot text; only whitespace may surround it.
  static json::ReadResult<SchoolMemento> deserialize(std::string_view text);
  // Buffered reading of a snapshot tree an event reader already holds; the
  // tags of patterns, members and pins may then also be variant indexes.
  static json::ReadResult<SchoolMemento> deserialize_buffered(const json::Value& tree);

  // The references to entities the record does not hold, and the co-teacher
  // rules, each broken one reported in check order. Repairs nothing.
  quorvel_common::Result<void, std::vector<DomainError>> validate() const;

  bool operator==(const SchoolMemento&) const = default;
};

QUORVEL_DECLARE_RECORD_JSON(SchoolMemento)

}  // namespace quorvel_domain::memento
