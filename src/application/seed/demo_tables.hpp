#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "common/time.hpp"

namespace quorvel_application::seed {

using quorvel_common::TimeOfDay;

// The data the demo school is built from. Entities refer to each other by
// name; the build turns names into identifiers. Tests build from altered
// copies to see how a refused step is reported.

struct DemoSubject {
  std::string name;
  std::string department;
};

struct DemoSlotTimes {
  TimeOfDay start;
  TimeOfDay end;
};

struct DemoRoom {
  std::string name;
  std::int32_t capacity = 0;
  // Empty: a room for every subject.
  std::vector<std::string> subjects;
};

struct DemoTeacher {
  // A fictitious person's first name and surname.
  std::string person;
  // Only shown, in parentheses after the person: it plays no part in any
  // choice, which goes by department alone.
  std::string specialty;
  std::string department;

  // "Ana García (Matemáticas)".
  std::string display_name() const;
};

struct DemoRequirement {
  std::string subject;
  std::int32_t weekly_sessions = 0;
};

// The class groups of one level share its list of requirements.
struct DemoLevel {
  std::vector<std::string> class_groups;
  std::vector<DemoRequirement> requirements;
};

struct DemoElective {
  std::string name;
  std::vector<std::string> subjects;
  std::int32_t weekly_slots = 0;
  std::vector<std::string> class_groups;
};

struct DemoTables {
  std::vector<std::string> departments;
  std::vector<DemoSubject> subjects;
  // The class slots of every day, in time order, and the recess among them.
  std::vector<DemoSlotTimes> class_slots;
  DemoSlotTimes recess;
  // The general rooms come first, named "Aula 01", "Aula 02"...
  std::int32_t general_rooms = 0;
  std::int32_t general_room_capacity = 0;
  std::vector<DemoRoom> specialised_rooms;
  // In identity-card order: row i is T000{i + 1}.
  std::vector<DemoTeacher> teachers;
  std::vector<DemoLevel> levels;
  std::vector<DemoElective> electives;
};

// The tables of "IES Ejemplo".
const DemoTables& demo_tables();

}  // namespace quorvel_application::seed
