#pragma once

#include <gtest/gtest.h>

#include "domain/school/school.hpp"
#include "validation_fixture.hpp"

// Schools built through the School's own commands.
namespace school_fixture {

using quorvel_common::TimeOfDay;
using quorvel_common::Uuid;
using quorvel_domain::school::BlockPattern;
using quorvel_domain::school::DayOfWeek;
using quorvel_domain::school::School;
using quorvel_domain::school::SlotKind;
using validation_fixture::id;

#define QUORVEL_EXPECT_OK(command)                                            \
  do {                                                                        \
    auto result_of_command = (command);                                       \
    ASSERT_TRUE(result_of_command) << #command << ": " << result_of_command.error().display(); \
  } while (false)

// Identifiers of the small school: slot ids are 0x100 + day * 16 + period
// (period 9 is the day's break).
inline Uuid slot_id(int day, int period) { return id(0x100 + static_cast<std::uint64_t>(day * 16 + period)); }
inline const Uuid kTurn = id(0xa1);
inline const Uuid kMaths = id(0x5a), kEnglish = id(0x5b), kScience = id(0x5c), kArt = id(0x5d), kMusic = id(0x5e);
inline const Uuid kAna = id(0x7a), kBen = id(0x7b), kCarla = id(0x7c);
inline const Uuid kRoom1 = id(0x31), kRoom2 = id(0x32), kLab = id(0x33);
inline const Uuid k1A = id(0x1a), k1B = id(0x1b);
inline const Uuid kTutoring = id(0xd1);
inline const Uuid kOptions = id(0xb1), kEnglishTogether = id(0xc1), kScienceAfterMaths = id(0xf1);

// A school that every check accepts: five days of six class periods and a
// break, all in one turn whose breaks need one on-call teacher each; three
// teachers owing two duties; two classes of 25 with maths, English and
// science (taught in the lab, in one double lesson); an elective block of
// art and music for both; both classes' English at the same time and 1A's
// science right after its maths; a pin, an avoidance, a blocked slot and an
// activity for everyone.
inline void build_small_valid_school(School& s) {
  QUORVEL_EXPECT_OK(s.add_turn(kTurn, "Mornings"));
  for (int day = 0; day < 5; ++day) {
    const auto d = static_cast<DayOfWeek>(day);
    for (int p = 0; p < 6; ++p) {
      const auto hour = static_cast<std::uint8_t>(8 + p);
      QUORVEL_EXPECT_OK(s.add_time_slot_to_schedule(slot_id(day, p), d, TimeOfDay::hm(hour, 0), TimeOfDay::hm(hour, 50), 0,
                                                    SlotKind::Class));
      QUORVEL_EXPECT_OK(s.set_time_slot_turn(slot_id(day, p), kTurn));
    }
    QUORVEL_EXPECT_OK(s.add_time_slot_to_schedule(slot_id(day, 9), d, TimeOfDay::hm(10, 50), TimeOfDay::hm(11, 0), 0,
                                                  SlotKind::Break));
    QUORVEL_EXPECT_OK(s.set_time_slot_turn(slot_id(day, 9), kTurn));
    QUORVEL_EXPECT_OK(s.set_time_slot_on_call_teachers_required(slot_id(day, 9), 1));
  }
  QUORVEL_EXPECT_OK(s.add_subject(kMaths, "Maths"));
  QUORVEL_EXPECT_OK(s.add_subject(kEnglish, "English"));
  QUORVEL_EXPECT_OK(s.add_subject(kScience, "Science"));
  QUORVEL_EXPECT_OK(s.add_subject(kArt, "Art"));
  QUORVEL_EXPECT_OK(s.add_subject(kMusic, "Music"));
  QUORVEL_EXPECT_OK(s.add_teacher(kAna, "11111111A", "Ana Alba"));
  QUORVEL_EXPECT_OK(s.add_teacher(kBen, "22222222B", "Ben Bru"));
  QUORVEL_EXPECT_OK(s.add_teacher(kCarla, "33333333C", "Carla Cid"));
  for (const Uuid& t : {kAna, kBen, kCarla}) QUORVEL_EXPECT_OK(s.set_teacher_turn_on_call(t, kTurn, 2));
  QUORVEL_EXPECT_OK(s.add_room(kRoom1, "Room 1", 30, {}));
  QUORVEL_EXPECT_OK(s.add_room(kRoom2, "Room 2", 30, {}));
  QUORVEL_EXPECT_OK(s.add_room(kLab, "Lab", 30, {kScience}));
  for (const Uuid& group : {k1A, k1B}) {
    QUORVEL_EXPECT_OK(s.add_class_group(group, group == k1A ? "1A" : "1B", 25));
    QUORVEL_EXPECT_OK(s.assign_weekly_subject_requirement(group, kMaths, 4));
    QUORVEL_EXPECT_OK(s.assign_weekly_subject_requirement(group, kEnglish, 3));
    QUORVEL_EXPECT_OK(s.assign_weekly_subject_requirement(group, kScience, 2));
    QUORVEL_EXPECT_OK(s.assign_teacher_to_class_group(group, kMaths, kAna));
    QUORVEL_EXPECT_OK(s.assign_teacher_to_class_group(group, kEnglish, group == k1A ? kBen : kCarla));
    QUORVEL_EXPECT_OK(s.assign_teacher_to_class_group(group, kScience, kCarla));
  }
  QUORVEL_EXPECT_OK(s.set_subject_requirement_block_pattern(k1A, kScience, BlockPattern::fixed_blocks({2})));
  QUORVEL_EXPECT_OK(s.add_elective_block(kOptions, "Options", {{kArt, kAna, {}}, {kMusic, kBen, {}}}, {k1A, k1B}, 2));
  using quorvel_domain::school::FollowsMember;
  using quorvel_domain::school::SimultaneousMember;
  QUORVEL_EXPECT_OK(s.add_simultaneous_group(
      kEnglishTogether, "English together",
      {SimultaneousMember::requirement(k1A, kEnglish), SimultaneousMember::requirement(k1B, kEnglish)}));
  QUORVEL_EXPECT_OK(s.add_follows_group(kScienceAfterMaths, "Science after maths", FollowsMember::requirement(k1A, kMaths),
                                        FollowsMember::requirement(k1A, kScience), true));
  QUORVEL_EXPECT_OK(s.set_teacher_slot_avoidance(kCarla, slot_id(4, 5), quorvel_domain::school::TeacherSlotAvoidanceLevel::Strong));
  QUORVEL_EXPECT_OK(s.block_class_group_slot(k1B, slot_id(4, 5)));
  QUORVEL_EXPECT_OK(s.pin_roster_slot(quorvel_domain::school::RosterPin::session(k1A, kMaths, slot_id(0, 0))));
  s.add_complementary_activity(kTutoring, "Tutoring");
  auto objectives = s.rostering_objectives();
  objectives.max_weekly_in_school_slots = {true, 25, false};
  s.set_rostering_objectives(objectives);
}

inline School small_valid_school() {
  School s(id(0x5c0001), "Small school");
  build_small_valid_school(s);
  return s;
}

}  // namespace school_fixture
