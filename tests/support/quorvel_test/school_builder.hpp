#pragma once

// Schools built through their own commands: step by step (SchoolBuilder,
// whose identifiers come from a counter, so entities made later sort later),
// a plain class week with known slot identifiers, or the small school that
// every feasibility check accepts.

#include <gtest/gtest.h>

#include <cstdint>
#include <ostream>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "common/json/writer.hpp"
#include "common/time.hpp"
#include "common/uuid.hpp"
#include "domain/school/school.hpp"
#include "quorvel_test/ids.hpp"

namespace quorvel_domain::school {

// Builds states that no command sequence reaches but a stored snapshot may
// hold.
class SchoolTestAccess {
 public:
  // Stores the slot as a snapshot could, without the schedule's checks.
  static void add_slot(School& school, const TimeSlot& slot) { school.schedule_.slots_[slot.id] = slot; }
  // Blocks without pruning the pins, as a snapshot could hold it.
  static void block(School& school, const Uuid& class_group_id, const Uuid& slot_id) {
    school.class_group_slot_blocks_.insert({class_group_id, slot_id});
  }
  // A block without participants, as a snapshot could hold it.
  static void add_elective(School& school, ElectiveBlock block) { school.electives_[block.id] = std::move(block); }
  static void add_simultaneous_group(School& school, SimultaneousGroup group) {
    school.simultaneous_groups_[group.id] = std::move(group);
  }
  static void add_follows_group(School& school, FollowsGroup group) {
    school.follows_groups_[group.id] = std::move(group);
  }
  static void set_elective_pattern(School& school, const Uuid& block_id, BlockPattern pattern) {
    school.electives_.at(block_id).block_pattern = std::move(pattern);
  }
  static void insert_pin(School& school, const RosterPin& pin) { school.roster_pins_.insert(pin); }
  // The cascade on its own, as the commands that change pins' ground run it.
  static void prune_roster_pins(School& school) { school.prune_roster_pins(); }
  static quorvel_common::Result<std::vector<Uuid>, DomainError> follows_member_class_groups(
      const School& school, const FollowsMember& member) {
    return school.follows_member_class_groups(member);
  }
};

// Failed expectations show values in their JSON form.
inline std::string json_text(auto const& value) {
  std::string out;
  quorvel_common::json::Writer writer(out);
  write_json(writer, value);
  return out;
}
inline void PrintTo(const BlockPattern& pattern, std::ostream* out) { *out << json_text(pattern); }
inline void PrintTo(const RosterPin& pin, std::ostream* out) { *out << json_text(pin); }
inline void PrintTo(const ElectiveSubjectAssignment& assignment, std::ostream* out) { *out << json_text(assignment); }
template <typename Tag>
void PrintTo(const AssignmentMember<Tag>& member, std::ostream* out) {
  *out << json_text(member);
}

}  // namespace quorvel_domain::school

namespace quorvel_test {

using quorvel_common::TimeOfDay;
using quorvel_common::Uuid;
using namespace quorvel_domain::school;

// A command the fixture relies on must succeed.
inline void expect_ok(const CommandResult& result) { EXPECT_TRUE(result.has_value()) << result.error().display(); }

class SchoolBuilder {
 public:
  School school{id(0), "Test school"};

  Uuid next_id() { return id(0, ++made_); }

  // A 50-minute slot starting at hour:minute.
  Uuid slot(DayOfWeek day, std::uint8_t hour, std::uint8_t minute = 0, SlotKind kind = SlotKind::Class) {
    const Uuid id = next_id();
    const int end = hour * 60 + minute + 50;
    const TimeOfDay end_time = TimeOfDay::hm(static_cast<std::uint8_t>(end / 60), static_cast<std::uint8_t>(end % 60));
    expect_ok(school.add_time_slot_to_schedule(id, day, TimeOfDay::hm(hour, minute), end_time, 0, kind));
    return id;
  }
  Uuid break_slot(DayOfWeek day, std::uint8_t hour, std::uint8_t minute = 0) {
    return slot(day, hour, minute, SlotKind::Break);
  }
  // `days` days from Monday with `per_day` class slots each, one an hour
  // from 08:00: week[day][position].
  std::vector<std::vector<Uuid>> week(std::size_t days, std::size_t per_day) {
    std::vector<std::vector<Uuid>> out(days);
    for (std::size_t d = 0; d < days; ++d) {
      for (std::size_t p = 0; p < per_day; ++p) {
        out[d].push_back(slot(kAllDays[d], static_cast<std::uint8_t>(8 + p)));
      }
    }
    return out;
  }

  // Names and id cards are made unique by the identifier's number.
  Uuid subject(const std::string& name = "Subject") {
    const Uuid id = next_id();
    expect_ok(school.add_subject(id, name + " " + std::to_string(made_)));
    return id;
  }
  Uuid teacher(const std::string& name = "Teacher") {
    const Uuid id = next_id();
    expect_ok(school.add_teacher(id, "ID" + std::to_string(made_), name));
    return id;
  }
  Uuid class_group(const std::string& name = "Group") {
    const Uuid id = next_id();
    expect_ok(school.add_class_group(id, name + " " + std::to_string(made_), 20));
    return id;
  }
  // A requirement with the default pattern for its count.
  void require(const Uuid& class_group_id, const Uuid& subject_id, std::int32_t weekly) {
    expect_ok(school.assign_weekly_subject_requirement(class_group_id, subject_id, weekly));
  }
  // A class group with one requirement for a new subject: {group, subject}.
  std::pair<Uuid, Uuid> requirement(std::int32_t weekly, const std::string& name = "Group") {
    const Uuid group = class_group(name);
    const Uuid taught = subject();
    require(group, taught, weekly);
    return {group, taught};
  }
  // A block of one new subject with the default pattern for its count.
  Uuid elective(const std::set<Uuid>& participants, std::int32_t weekly, const std::string& name = "Block") {
    const Uuid id = next_id();
    const Uuid taught = subject();
    expect_ok(school.add_elective_block(id, name + " " + std::to_string(made_), {{taught, std::nullopt, std::nullopt}},
                                        participants, weekly));
    return id;
  }
  // A block whose participants have all gone, as a snapshot could hold it.
  Uuid elective_without_participants(std::int32_t weekly) {
    const Uuid id = next_id();
    const Uuid taught = subject();
    SchoolTestAccess::add_elective(school, ElectiveBlock{id,
                                                         "Nobody " + std::to_string(made_),
                                                         {{taught, std::nullopt, std::nullopt}},
                                                         {},
                                                         weekly,
                                                         school.default_block_pattern(weekly)});
    return id;
  }
  void block(const Uuid& class_group_id, const Uuid& slot_id) {
    expect_ok(school.block_class_group_slot(class_group_id, slot_id));
  }

 private:
  std::uint16_t made_ = 0;
};

// ---- A plain class week -------------------------------------------------------------

inline TimeOfDay at(std::uint8_t hour, std::uint8_t minute = 0) { return TimeOfDay::hm(hour, minute); }

// The identifier of the class slot `hour` (0-based, from 08:00) of `day` as
// add_class_week makes it: slots sort by day, then hour.
inline Uuid class_slot_id(DayOfWeek day, std::uint8_t hour) {
  return id(static_cast<std::uint8_t>(0x60 + static_cast<int>(day)), hour);
}

// One-hour class slots from 08:00, `per_day` on each of the first `days`
// days of the week (Monday first).
void add_class_week(School& school, int days, int per_day);

// ---- The small valid school ---------------------------------------------------------

// A school that every feasibility check accepts: five days of six class
// periods and a break, all in one turn whose breaks need one on-call teacher
// each; three teachers owing two duties; two classes of 25 with maths,
// English and science (taught in the lab, in one double lesson); an elective
// block of art and music for both; both classes' English at the same time
// and 1A's science right after its maths; a pin, an avoidance, a blocked
// slot and an activity for everyone.
namespace small_school {

// Slot identifiers are kind 0x51, number day * 16 + period (period 9 is the
// day's break).
inline Uuid slot_id(int day, int period) { return id(0x51, static_cast<std::uint64_t>(day * 16 + period)); }
inline const Uuid kSchool = id(0x50, 1);
inline const Uuid kTurn = id(0xa1);
inline const Uuid kMaths = id(0x5a), kEnglish = id(0x5b), kScience = id(0x5c), kArt = id(0x5d), kMusic = id(0x5e);
inline const Uuid kAna = id(0x7a), kBen = id(0x7b), kCarla = id(0x7c);
inline const Uuid kRoom1 = id(0x31), kRoom2 = id(0x32), kLab = id(0x33);
inline const Uuid k1A = id(0x1a), k1B = id(0x1b);
inline const Uuid kTutoring = id(0xd1);
inline const Uuid kOptions = id(0xb1), kEnglishTogether = id(0xc1), kScienceAfterMaths = id(0xf1);

void build(School& school);
School make();

}  // namespace small_school

}  // namespace quorvel_test
