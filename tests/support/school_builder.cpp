/*
 * Fills a School through its public commands, each passed to expect_ok so that a refused command
 * fails the running test without stopping the build. add_class_week lays out hour-long class slots
 * whose identifiers come from class_slot_id, so a test can name a slot without keeping a returned
 * value. small_school::build works in order: turn and slots, then subjects, teachers, rooms and
 * groups with their requirements and teachers, then the pattern, elective, simultaneous and
 * follows groups, avoidance, block, pin, activity and objectives. Each later command names
 * entities made earlier, so this order matters. make runs build on a fresh school.
 */
#include "quorvel_test/school_builder.hpp"

namespace quorvel_test {

void add_class_week(School& school, int days, int per_day) {
  for (int d = 0; d < days; ++d) {
    // kAllDays is indexed by d, so days must not exceed its size.
    const auto day = kAllDays[static_cast<std::size_t>(d)];
    for (int h = 0; h < per_day; ++h) {
      const auto hour = static_cast<std::uint8_t>(h);
      // Slot h runs from 8+h to 9+h; for example, h = 2 gives 10:00 to 11:00 with identifier
      // class_slot_id(day, 2).
      expect_ok(school.add_time_slot_to_schedule(class_slot_id(day, hour), day, at(static_cast<std::uint8_t>(8 + h)),
                                                 at(static_cast<std::uint8_t>(9 + h)), 0, SlotKind::Class));
    }
  }
}

namespace small_school {

void build(School& s) {
  expect_ok(s.add_turn(kTurn, "Mornings"));
  for (int day = 0; day < 5; ++day) {
    const auto d = static_cast<DayOfWeek>(day);
    for (int p = 0; p < 6; ++p) {
      const auto hour = static_cast<std::uint8_t>(8 + p);
      // Periods 0 to 5 run from 08:00 to 13:50; their identifier is number day * 16 + p, so day 2,
      // period 3 is 35.
      expect_ok(s.add_time_slot_to_schedule(slot_id(day, p), d, TimeOfDay::hm(hour, 0), TimeOfDay::hm(hour, 50), 0,
                                            SlotKind::Class));
      expect_ok(s.set_time_slot_turn(slot_id(day, p), kTurn));
    }
    // The break sits between period 2, which ends at 10:50, and period 3 at 11:00; its number, 9,
    // cannot clash with periods 0 to 5.
    expect_ok(s.add_time_slot_to_schedule(slot_id(day, 9), d, TimeOfDay::hm(10, 50), TimeOfDay::hm(11, 0), 0,
                                          SlotKind::Break));
    expect_ok(s.set_time_slot_turn(slot_id(day, 9), kTurn));
    // Only the break slots are given a required on-call count, of one each.
    expect_ok(s.set_time_slot_on_call_teachers_required(slot_id(day, 9), 1));
  }
  expect_ok(s.add_subject(kMaths, "Maths"));
  expect_ok(s.add_subject(kEnglish, "English"));
  expect_ok(s.add_subject(kScience, "Science"));
  expect_ok(s.add_subject(kArt, "Art"));
  expect_ok(s.add_subject(kMusic, "Music"));
  expect_ok(s.add_teacher(kAna, "11111111A", "Ana Alba"));
  expect_ok(s.add_teacher(kBen, "22222222B", "Ben Bru"));
  expect_ok(s.add_teacher(kCarla, "33333333C", "Carla Cid"));
  // Three teachers at two duties each give 6, against 5 breaks that need one teacher each.
  for (const Uuid& t : {kAna, kBen, kCarla}) expect_ok(s.set_teacher_turn_on_call(t, kTurn, 2));
  expect_ok(s.add_room(kRoom1, "Room 1", 30, {}));
  expect_ok(s.add_room(kRoom2, "Room 2", 30, {}));
  // The lab is the only room with a subject list, holding science alone.
  expect_ok(s.add_room(kLab, "Lab", 30, {kScience}));
  for (const Uuid& group : {k1A, k1B}) {
    expect_ok(s.add_class_group(group, group == k1A ? "1A" : "1B", 25));
    expect_ok(s.assign_weekly_subject_requirement(group, kMaths, 4));
    expect_ok(s.assign_weekly_subject_requirement(group, kEnglish, 3));
    expect_ok(s.assign_weekly_subject_requirement(group, kScience, 2));
    expect_ok(s.assign_teacher_to_class_group(group, kMaths, kAna));
    expect_ok(s.assign_teacher_to_class_group(group, kEnglish, group == k1A ? kBen : kCarla));
    expect_ok(s.assign_teacher_to_class_group(group, kScience, kCarla));
  }
  // 1A's two weekly science lessons become one block of two; this must come after the requirement
  // and teacher assigned above.
  expect_ok(s.set_subject_requirement_block_pattern(k1A, kScience, BlockPattern::fixed_blocks({2})));
  expect_ok(s.add_elective_block(kOptions, "Options", {{kArt, kAna, {}}, {kMusic, kBen, {}}}, {k1A, k1B}, 2));
  expect_ok(s.add_simultaneous_group(
      kEnglishTogether, "English together",
      {SimultaneousMember::requirement(k1A, kEnglish), SimultaneousMember::requirement(k1B, kEnglish)}));
  expect_ok(s.add_follows_group(kScienceAfterMaths, "Science after maths", FollowsMember::requirement(k1A, kMaths),
                                FollowsMember::requirement(k1A, kScience), true));
  expect_ok(s.set_teacher_slot_avoidance(kCarla, slot_id(4, 5), TeacherSlotAvoidanceLevel::Strong));
  // The avoidance and the block both fall on slot_id(4, 5), the fifth day's last period.
  expect_ok(s.block_class_group_slot(k1B, slot_id(4, 5)));
  // The pin needs 1A's maths requirement and the slot to exist already.
  expect_ok(s.pin_roster_slot(RosterPin::session(k1A, kMaths, slot_id(0, 0))));
  // Its result is not passed to expect_ok, unlike every other command here.
  s.add_complementary_activity(kTutoring, "Tutoring");
  // The objectives are copied, changed and set back, so the other settings keep their current
  // values.
  auto objectives = s.rostering_objectives();
  objectives.max_weekly_in_school_slots = {true, 25, false};
  s.set_rostering_objectives(objectives);
}

School make() {
  School s(kSchool, "Small school");
  build(s);
  return s;
}

}  // namespace small_school

}  // namespace quorvel_test
