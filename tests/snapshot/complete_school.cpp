/*
 * Builds by hand the complete school record that the golden tests compare with fixture files and
 * with what School gives back. It also loads fixture files from the directory named by
 * QUORVEL_TEST_FIXTURES. Every field is filled positionally, in the declaration order of each
 * memento type.
 */
#include "complete_school.hpp"

#include <fstream>
#include <sstream>
#include <stdexcept>

#include <fmt/format.h>

namespace snapshot_test {

using namespace quorvel_domain;
using quorvel_common::TimeOfDay;
using school::BlockPattern;
using school::DayOfWeek;
using school::RosterPin;
using school::SlotKind;
using school::TeacherSlotAvoidanceLevel;

// Each identifier is declared once and reused, so the references between entities line up across
// the record.
memento::SchoolMemento complete_school_record() {
  const Uuid school_id = id(0x5c, 1);
  const Uuid sciences = id(0x1d, 1), letters = id(0x2d, 2);
  const Uuid maths = id(0x15, 1), physics = id(0x25, 2), valencian = id(0x35, 3);
  const Uuid morning = id(0xa7, 1), afternoon = id(0x07, 2);
  const Uuid ana = id(0x17, 1), joan = id(0x27, 2);
  const Uuid group_1a = id(0x1c, 1), group_1b = id(0x2c, 2), group_1c = id(0x3c, 3);
  const Uuid room_1 = id(0x18, 1), lab = id(0x28, 2);
  const Uuid monday_first = id(0x19, 1), monday_break = id(0x29, 2), tuesday_afternoon = id(0x39, 3);
  const Uuid languages_block = id(0x1e, 1);
  const Uuid together = id(0x1a, 1), after_maths = id(0x1f, 1);
  const Uuid playground = id(0x1b, 1), tutoring = id(0x2b, 2);

  memento::SchoolMemento m;
  m.id = school_id;
  m.name = "IES Serra d'Irta";
  m.subjects = {
      {maths, "Matemàtiques", "#2f4ea8", "MAT", sciences},
      {physics, "Física", "#0891b2", "FÍSI", sciences},
      {valencian, "Valencià", "#059669", "VAL", std::nullopt},
  };
  m.teachers = {
      {ana, "12345678Z", "Ana Puig", sciences, 3, {{afternoon, 1}, {morning, 2}}},
      {joan, "X1234567L", "Joan Ferrer", std::nullopt, 0, {}},
  };
  m.class_groups = {
      {group_1a,
       "1r ESO A",
       28,
       room_1,
       {{maths, 4, BlockPattern::spread(), ana, std::nullopt},
        {physics, 3, BlockPattern::fixed_blocks({2, 1}, {1}), ana, joan}}},
      {group_1b, "1r ESO B", 25, std::nullopt, {{valencian, 2, BlockPattern::spread(), joan, std::nullopt}}},
      {group_1c, "1r ESO C", 26, std::nullopt, {}},
  };
  m.schedule.time_slots = {
      {monday_first, DayOfWeek::Monday, TimeOfDay::hm(8, 0), TimeOfDay::hm(9, 0), 1, SlotKind::Class, morning},
      {monday_break, DayOfWeek::Monday, TimeOfDay::hm(9, 0), TimeOfDay::hm(9, 30), 2, SlotKind::Break, morning},
      {tuesday_afternoon, DayOfWeek::Tuesday, TimeOfDay::hm(15, 0), TimeOfDay::hm(16, 0), 0, SlotKind::Class,
       afternoon},
  };
  m.rooms = {
      {room_1, "Aula 1", 30, {}},
      {lab, "Laboratori", 20, {physics}},
  };
  m.electives = {
      {languages_block,
       "Optatives de 1r",
       {{valencian, joan, std::nullopt}, {physics, std::nullopt, std::nullopt}},
       {group_1a, group_1c},
       2,
       BlockPattern::fixed_blocks({2})},
  };
  m.simultaneous_groups = {
      {together,
       "Alhora",
       {memento::SimultaneousMemberMemento::requirement(group_1b, valencian),
        memento::SimultaneousMemberMemento::elective_block(languages_block)}},
  };
  m.follows_groups = {
      {after_maths, "Després de mates", memento::FollowsMemberMemento::requirement(group_1a, maths),
       memento::FollowsMemberMemento::elective_block(languages_block), true},
  };
  m.teacher_slot_avoidances = {
      {ana, monday_first, TeacherSlotAvoidanceLevel::Strong},
      {joan, tuesday_afternoon, TeacherSlotAvoidanceLevel::Blocked},
  };
  m.departments = {
      {sciences, "Ciències"},
      {letters, "Lletres \"A\"\tB"},
  };
  m.class_group_slot_blocks = {{group_1b, monday_first}};
  m.roster_pins = {
      RosterPin::session(group_1a, maths, monday_first),
      RosterPin::elective_block_slot(languages_block, tuesday_afternoon),
  };
  m.rostering_objectives.compact_group_days.enabled = false;
  m.rostering_objectives.min_daily_teaching_slots = {true, 3};
  m.rostering_objectives.max_weekly_in_school_slots = {true, 30, true};
  m.rostering_objectives.solver_balance.duties = 4;
  m.rostering_objectives.solver_balance.preferences = 0;
  m.complementary_activities = {
      {playground, "Guàrdia de pati", "GP", "#d946a6", 2, true, {}, false, false},
      {tutoring, "Tutoria", "TUT", "#64748b", 1, false, {joan, ana}, true, true},
  };
  // Afternoon is listed first although its position is 1, so list order and position disagree.
  m.turns = {
      {afternoon, "Vesprada", 1},
      {morning, "Matí", 0},
  };
  return m;
}

std::string read_fixture(const std::string& name) {
  // The file is opened in binary mode, so golden comparisons see its bytes without newline
  // translation.
  std::ifstream in(std::string(QUORVEL_TEST_FIXTURES) + "/" + name, std::ios::binary);
  // A missing or unreadable file stops the test with an exception naming the fixture.
  if (!in) throw std::runtime_error("missing fixture " + name);
  std::ostringstream text;
  // Copies the whole stream buffer in one step; an empty file gives an empty string.
  text << in.rdbuf();
  return text.str();
}

}  // namespace snapshot_test
