/*
 * Builds one school that holds every kind of entity, using only its public commands, then checks
 * that every cross-reference resolves after each single removal. complete_school fills a Week with
 * the generated slot identifiers so later steps can name slots by day and period.
 * expect_references_resolve walks each entity list and asserts that each stored identifier still
 * finds its target. entity_kinds pairs a lister with a remover for each of eleven kinds.
 * remove_every drives them either on a fresh copy per kind or cumulatively on one school, where
 * the list order sets the removal order.
 */
#include <algorithm>
#include <array>
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "school_commands_support.hpp"

namespace school_commands_test {
namespace {

using quorvel_domain::school::ComplementaryScheduling;
using quorvel_domain::school::DayOfWeek;
using quorvel_domain::school::ElectiveSubjectAssignment;
using quorvel_domain::school::FollowsMember;
using quorvel_domain::school::kAllDays;
using quorvel_domain::school::RosterPin;
using quorvel_domain::school::SimultaneousMember;
using quorvel_domain::school::SlotIdentifierSource;
using quorvel_domain::school::SlotKind;
using quorvel_domain::school::TeacherSlotAvoidanceLevel;
using quorvel_domain::school::TimeSlot;

const Uuid kSchool = id(0x50);
const Uuid kSciences = id(0x01), kHumanities = id(0x02);
const Uuid kMaths = id(0x11), kPhysics = id(0x12), kHistory = id(0x13), kFrench = id(0x14), kGerman = id(0x15),
           kMusic = id(0x16), kArt = id(0x17);
const Uuid kAna = id(0x21), kBruno = id(0x22), kCarla = id(0x23), kDani = id(0x24), kEva = id(0x25), kFran = id(0x26);
const Uuid kLab = id(0x31), kRoomA = id(0x32);
const Uuid k1A = id(0x41), k1B = id(0x42);
const Uuid kLanguages = id(0x51);
const Uuid kTogether = id(0x52);
const Uuid kPhysicsThenMaths = id(0x53);
const Uuid kTutoring = id(0x54);
const Uuid kMorning = id(0x71), kAfternoon = id(0x72);

// Identifiers of the week's slots, by day, in time order.
struct Week {
  // Each inner vector has six entries, in start order 8, 9, 11, 12, 13 and 14 o'clock, so [d][0]
  // is 8:00 and [d][5] is 14:00.
  std::vector<std::vector<Uuid>> classes;  // [day][period]
  // Holds the single 10:00 to 11:00 break of each day; entries start as default Uuids until the
  // slot loop sets them.
  std::vector<Uuid> breaks;                // [day]
};

// A small but complete school, built through the commands only.
School complete_school(Week& week) {
  School school(kSchool, "IES Scenario");
  ok(school.add_department(kSciences, "Sciences"));
  ok(school.add_department(kHumanities, "Humanities"));
  const std::array<std::pair<Uuid, const char*>, 7> subjects = {{{kMaths, "Maths"},
                                                                 {kPhysics, "Physics"},
                                                                 {kHistory, "History"},
                                                                 {kFrench, "French"},
                                                                 {kGerman, "German"},
                                                                 {kMusic, "Music"},
                                                                 {kArt, "Art"}}};
  // The structured binding shadows the helper `id` inside this loop only; the constants above were
  // already built with it.
  for (const auto& [id, name] : subjects) ok(school.add_subject(id, name));
  ok(school.set_subject_department(kMaths, kSciences));
  ok(school.set_subject_department(kHistory, kHumanities));
  const std::array<std::pair<Uuid, const char*>, 6> teachers = {
      {{kAna, "Ana"}, {kBruno, "Bruno"}, {kCarla, "Carla"}, {kDani, "Dani"}, {kEva, "Eva"}, {kFran, "Fran"}}};
  for (const auto& [id, name] : teachers) ok(school.add_teacher(id, std::string(name) + "-card", name));
  ok(school.set_teacher_department(kAna, kSciences));
  ok(school.set_teacher_department(kCarla, kHumanities));

  ok(school.add_turn(kMorning, "Morning"));
  ok(school.add_turn(kAfternoon, "Afternoon"));
  ok(school.set_teacher_turn_on_call(kAna, kMorning, 2));
  ok(school.set_teacher_turn_on_call(kBruno, kAfternoon, 1));

  // Monday's periods, then the rest of the week copied from Monday.
  const std::array monday{DayOfWeek::Monday};
  std::vector<Uuid> made;
  // Slot identifiers are generated by this source rather than given, so the Week below is filled
  // by reading the schedule back.
  auto fresh = SlotIdentifierSource::fresh(made);
  // Six one-hour class periods with a gap at 10:00 that the break fills, giving seven slots on
  // Monday.
  for (const std::uint8_t hour : std::array<std::uint8_t, 6>{8, 9, 11, 12, 13, 14}) {
    ok(school.add_time_slot_to_days(monday, at(hour), at(static_cast<std::uint8_t>(hour + 1)), 1, SlotKind::Class,
                                    fresh));
  }
  ok(school.add_time_slot_to_days(monday, at(10), at(11), 2, SlotKind::Break, fresh));
  const std::array rest{DayOfWeek::Tuesday, DayOfWeek::Wednesday, DayOfWeek::Thursday, DayOfWeek::Friday};
  // Copying Monday to four more days gives 5 × 7 = 35 slots, the count checked in the first test.
  ok(school.copy_day_time_slots(DayOfWeek::Monday, rest, fresh));
  week.classes.assign(5, {});
  week.breaks.assign(5, Uuid());
  std::vector<Uuid> morning;
  std::vector<Uuid> afternoon;
  // Index d lines up with kAllDays[d], so week.classes[0] is the first day in that array's order,
  // Monday in the comments here.
  for (std::size_t d = 0; d < 5; ++d) {
    std::vector<const TimeSlot*> day;
    for (const auto* slot : school.schedule().time_slots()) {
      if (slot->day_of_week == kAllDays[d]) day.push_back(slot);
    }
    // The schedule's own order is not relied on; sorting by start time is what makes a period
    // index mean an hour.
    std::sort(day.begin(), day.end(),
              [](const TimeSlot* a, const TimeSlot* b) { return a->start_time < b->start_time; });
    for (const auto* slot : day) {
      if (slot->kind == SlotKind::Break) {
        week.breaks[d] = slot->id;
      } else {
        week.classes[d].push_back(slot->id);
      }
      (slot->start_time < at(12) ? morning : afternoon).push_back(slot->id);
    }
  }
  ok(school.set_time_slots_turn(morning, kMorning));
  ok(school.set_time_slots_turn(afternoon, kAfternoon));
  // Only Monday's break gets an on-call requirement; the other breaks keep whatever the copy gave
  // them.
  ok(school.set_time_slot_on_call_teachers_required(week.breaks[0], 3));

  ok(school.add_room(kLab, "Lab", 24, {kPhysics}));
  ok(school.add_room(kRoomA, "Room A", 30, {}));
  ok(school.add_class_group(k1A, "1A", 28));
  ok(school.add_class_group(k1B, "1B", 24));
  ok(school.set_class_group_preferred_room(k1A, kRoomA));
  ok(school.assign_weekly_subject_requirement(k1A, kMaths, 4));
  ok(school.assign_weekly_subject_requirement(k1A, kPhysics, 3));
  ok(school.assign_weekly_subject_requirement(k1A, kHistory, 2));
  ok(school.assign_weekly_subject_requirement(k1A, kMusic, 2));
  // 1B starts as a copy of 1A's four requirements, then swaps Music for Art, leaving Maths,
  // Physics, History and Art: the four checked for 1B.
  ok(school.copy_class_group_assignments(k1A, {k1B}));
  ok(school.remove_weekly_subject_requirement(k1B, kMusic));
  ok(school.assign_weekly_subject_requirement(k1B, kArt, 2));
  ok(school.assign_teacher_to_class_group(k1A, kMaths, kAna));
  // A co-teacher is added only after Ana is the main teacher; expect_references_resolve checks
  // that no requirement has a co-teacher without a teacher.
  ok(school.assign_co_teacher_to_class_group(k1A, kMaths, kBruno));
  ok(school.assign_teacher_to_class_group(k1A, kPhysics, kBruno));
  ok(school.assign_teacher_to_class_group(k1B, kMaths, kAna));
  ok(school.assign_teacher_to_class_group(k1B, kHistory, kCarla));
  ok(school.assign_teacher_to_class_group(k1A, kMusic, kFran));
  ok(school.assign_teacher_to_class_group(k1B, kArt, kCarla));

  // French has no co-teacher and German has Fran, so both arms of optional_teacher are exercised;
  // the block covers both class groups three times a week.
  ok(school.add_elective_block(
      kLanguages, "Languages",
      {ElectiveSubjectAssignment{kFrench, kDani, std::nullopt}, ElectiveSubjectAssignment{kGerman, kEva, kFran}},
      {k1A, k1B}, 3));
  ok(school.add_follows_group(kPhysicsThenMaths, "Physics then Maths", FollowsMember::requirement(k1A, kPhysics),
                              FollowsMember::requirement(k1A, kMaths), false));
  // 1A Music and 1B Art both need two slots a week and belong to different class groups, which the
  // simultaneous-group checks of the other tests require.
  ok(school.add_simultaneous_group(
      kTogether, "Music and Art",
      {SimultaneousMember::requirement(k1A, kMusic), SimultaneousMember::requirement(k1B, kArt)}));

  // No result is checked for this call. The second activity below gets no participants, hours or
  // scheduling, so it exercises the branch that skips activities without a participant list.
  school.add_complementary_activity(kTutoring, "Tutoring");
  ok(school.set_complementary_activity_participants(kTutoring, std::vector<Uuid>{kAna, kCarla}));
  ok(school.set_complementary_activity_weekly_hours(kTutoring, 2));
  ok(school.set_complementary_activity_scheduling(kTutoring, ComplementaryScheduling::Together));
  school.add_complementary_activity(id(0x55), "Meetings");

  // Together with the two Bruno entries and Fran's break entry this gives the four avoidances the
  // first test counts; one is placed on a break slot.
  ok(school.set_teacher_slot_avoidance(kAna, week.classes[0][0], TeacherSlotAvoidanceLevel::Soft));
  ok(school.set_teacher_slot_avoidances(kBruno, {week.classes[4][4], week.classes[4][5]},
                                        TeacherSlotAvoidanceLevel::Blocked));
  ok(school.set_teacher_slot_avoidance(kFran, week.breaks[2], TeacherSlotAvoidanceLevel::Strong));
  // 1B's Friday 14:00 block plus 1A's Thursday 14:00 and Thursday break give the three slot blocks
  // counted later.
  ok(school.block_class_group_slot(k1B, week.classes[4][5]));
  ok(school.set_class_group_slot_blocks(k1A, {week.classes[3][5], week.breaks[3]}, true));

  // Six pins: the simultaneous pair 1A Music and 1B Art share Wednesday 11:00, and the Languages
  // block takes Tuesday 12:00 as an elective-block pin.
  ok(school.pin_roster_slot(RosterPin::session(k1A, kMaths, week.classes[0][1])));
  ok(school.pin_roster_slot(RosterPin::session(k1A, kPhysics, week.classes[1][0])));
  ok(school.pin_roster_slot(RosterPin::session(k1B, kArt, week.classes[2][2])));
  ok(school.pin_roster_slot(RosterPin::session(k1A, kMusic, week.classes[2][2])));
  ok(school.pin_roster_slot(RosterPin::elective_block_slot(kLanguages, week.classes[1][3])));
  ok(school.pin_roster_slot(RosterPin::session(k1B, kHistory, week.classes[3][0])));
  return school;
}

// Every reference one entity holds to another names an entity that exists,
// and the aggregate's own minimums hold.
void expect_references_resolve(const School& school) {
  auto subject = [&](const Uuid& id) { return school.find_subject(id) != nullptr; };
  auto teacher = [&](const Uuid& id) { return school.find_teacher(id) != nullptr; };
  auto group = [&](const Uuid& id) { return school.find_class_group(id) != nullptr; };
  auto slot = [&](const Uuid& id) { return school.schedule().find(id) != nullptr; };
  auto optional_teacher = [&](const std::optional<Uuid>& id) { return !id || teacher(*id); };
  auto requirement = [&](const Uuid& class_group_id, const Uuid& subject_id) {
    const auto* found = school.find_class_group(class_group_id);
    return found != nullptr && found->requirement_for(subject_id) != nullptr;
  };
  // Shared by simultaneous and follows members; anything that is not a Requirement is read as an
  // ElectiveBlock through std::get, which throws if the variant holds some other alternative.
  auto member = [&](const auto& m) {
    if (const auto* r = m.template get_if<quorvel_domain::school::assignment_member::Requirement>()) {
      return requirement(r->class_group_id, r->subject_id);
    }
    return school.find_elective(
               std::get<quorvel_domain::school::assignment_member::ElectiveBlock>(m.variant).block_id) != nullptr;
  };

  for (const auto* s : school.subjects()) {
    EXPECT_TRUE(!s->department_id || school.find_department(*s->department_id)) << s->name;
  }
  for (const auto* t : school.teachers()) {
    EXPECT_TRUE(!t->department_id || school.find_department(*t->department_id)) << t->full_name;
    // Each on-call entry must name an existing turn and carry a positive count, such as Ana's 2
    // for the morning.
    for (const auto& [turn_id, count] : t->on_call_by_turn) {
      EXPECT_NE(school.find_turn(turn_id), nullptr) << t->full_name;
      EXPECT_GT(count, 0);
    }
  }
  for (const auto* r : school.rooms()) {
    for (const Uuid& id : r->subject_ids) EXPECT_TRUE(subject(id)) << r->name;
  }
  for (const auto* g : school.class_groups()) {
    EXPECT_TRUE(!g->preferred_room_id || school.find_room(*g->preferred_room_id)) << g->name;
    for (const auto& req : g->weekly_subject_requirements) {
      EXPECT_TRUE(subject(req.subject_id)) << g->name;
      EXPECT_TRUE(optional_teacher(req.teacher_id) && optional_teacher(req.co_teacher_id)) << g->name;
      // A co-teacher may only be present when a main teacher is.
      EXPECT_TRUE(req.teacher_id || !req.co_teacher_id) << g->name;
    }
  }
  for (const auto* s : school.schedule().time_slots()) {
    EXPECT_TRUE(!s->turn_id || school.find_turn(*s->turn_id));
  }
  for (const auto* b : school.electives()) {
    // A block must keep at least one subject and one participating group; removing the last one of
    // either must take the block with it.
    EXPECT_FALSE(b->subject_assignments.empty()) << b->name;
    EXPECT_FALSE(b->participating_class_group_ids.empty()) << b->name;
    for (const auto& a : b->subject_assignments) {
      EXPECT_TRUE(subject(a.subject_id)) << b->name;
      EXPECT_TRUE(optional_teacher(a.teacher_id) && optional_teacher(a.co_teacher_id)) << b->name;
    }
    for (const Uuid& id : b->participating_class_group_ids) EXPECT_TRUE(group(id)) << b->name;
  }
  for (const auto* g : school.simultaneous_groups()) {
    // A simultaneous group with fewer than two members must not survive a removal.
    EXPECT_GE(g->members.size(), 2U) << g->name;
    for (const auto& m : g->members) EXPECT_TRUE(member(m)) << g->name;
  }
  for (const auto* g : school.follows_groups()) {
    EXPECT_TRUE(member(g->before) && member(g->after)) << g->name;
  }
  for (const auto* a : school.complementary_activities()) {
    // Activities whose participants were never set hold no teacher references to check.
    if (!a->participants) continue;
    for (const Uuid& id : *a->participants) EXPECT_TRUE(teacher(id)) << a->name;
  }
  for (const auto& a : school.teacher_slot_avoidances()) EXPECT_TRUE(teacher(a.teacher_id) && slot(a.time_slot_id));
  for (const auto& b : school.class_group_slot_blocks()) EXPECT_TRUE(group(b.class_group_id) && slot(b.time_slot_id));
  // Every pin must name a live slot, and then, depending on its alternative, either an existing
  // requirement or an existing elective block.
  for (const auto& p : school.roster_pins()) {
    EXPECT_TRUE(slot(p.time_slot_id()));
    if (const auto* session = p.get_if<RosterPin::Session>()) {
      EXPECT_TRUE(requirement(session->class_group_id, session->subject_id));
    } else {
      EXPECT_NE(school.find_elective(std::get<RosterPin::ElectiveBlockSlot>(p.variant).elective_block_id), nullptr);
    }
  }
}

// Copies the identifiers in the order the accessor returns the entities.
template <typename Entity>
std::vector<Uuid> ids_of(const std::vector<const Entity*>& entities) {
  std::vector<Uuid> out;
  for (const auto* entity : entities) out.push_back(entity->id);
  return out;
}

// One kind of entity: how to list it and how to remove one.
struct EntityKind {
  std::string name;
  std::function<std::vector<Uuid>(const School&)> list;
  std::function<CommandResult(School&, const Uuid&)> remove;
};

// The order of this list is the removal order in the cumulative test: departments first,
// complementary activities last.
std::vector<EntityKind> entity_kinds() {
  return {
      {"departments", [](const School& s) { return ids_of(s.departments()); },
       [](School& s, const Uuid& id) { return s.remove_department(id); }},
      {"subjects", [](const School& s) { return ids_of(s.subjects()); },
       [](School& s, const Uuid& id) { return s.remove_subject(id); }},
      {"teachers", [](const School& s) { return ids_of(s.teachers()); },
       [](School& s, const Uuid& id) { return s.remove_teacher(id); }},
      {"rooms", [](const School& s) { return ids_of(s.rooms()); },
       [](School& s, const Uuid& id) { return s.remove_room(id); }},
      {"turns", [](const School& s) { return ids_of(s.turns()); },
       [](School& s, const Uuid& id) { return s.remove_turn(id); }},
      {"time slots", [](const School& s) { return ids_of(s.schedule().time_slots()); },
       [](School& s, const Uuid& id) { return s.remove_time_slot(id); }},
      {"class groups", [](const School& s) { return ids_of(s.class_groups()); },
       [](School& s, const Uuid& id) { return s.remove_class_group(id); }},
      {"elective blocks", [](const School& s) { return ids_of(s.electives()); },
       [](School& s, const Uuid& id) { return s.remove_elective_block(id); }},
      {"simultaneous groups", [](const School& s) { return ids_of(s.simultaneous_groups()); },
       [](School& s, const Uuid& id) { return s.remove_simultaneous_group(id); }},
      {"follows groups", [](const School& s) { return ids_of(s.follows_groups()); },
       [](School& s, const Uuid& id) { return s.remove_follows_group(id); }},
      {"complementary activities", [](const School& s) { return ids_of(s.complementary_activities()); },
       [](School& s, const Uuid& id) { return s.remove_complementary_activity(id); }},
  };
}

// 35 slots come from seven per day over five days; 4 avoidances, 3 blocks and 6 pins match the
// commands made in complete_school.
TEST(SchoolScenario, TheCompleteSchoolIsBuiltWithEveryKindOfEntity) {
  Week week;
  const School school = complete_school(week);
  expect_references_resolve(school);
  EXPECT_EQ(school.schedule().time_slots().size(), 35U);
  EXPECT_EQ(school.class_slot_capacity(), 30);
  EXPECT_EQ(school.find_class_group(k1B)->weekly_subject_requirements.size(), 4U);
  EXPECT_EQ(school.find_elective(kLanguages)->participating_class_group_ids, (std::set<Uuid>{k1A, k1B}));
  EXPECT_EQ(school.simultaneous_groups().size(), 1U);
  EXPECT_EQ(school.follows_groups().size(), 1U);
  EXPECT_EQ(school.roster_pins().size(), 6U);
  EXPECT_EQ(school.teacher_slot_avoidances().size(), 4U);
  EXPECT_EQ(school.class_group_slot_blocks().size(), 3U);
  EXPECT_EQ(school.turns().size(), 2U);
}

// Removes every entity of the kind one by one, checking every reference
// after each removal. A cascade may already have taken an entity listed at
// the start (a block with its last subject), so each is looked up again.
void remove_every(School& school, const EntityKind& kind) {
  // The list is taken once before the loop, so iteration is over a snapshot while the school
  // changes underneath.
  for (const Uuid& id : kind.list(school)) {
    SCOPED_TRACE(id.to_string());
    const std::vector<Uuid> present = kind.list(school);
    // Skips identifiers that an earlier removal has already taken by cascade.
    if (std::find(present.begin(), present.end(), id) == present.end()) continue;
    ok(kind.remove(school, id));
    expect_references_resolve(school);
  }
  // After the loop no entity of this kind may remain, cascades included.
  EXPECT_TRUE(kind.list(school).empty());
}

// Each kind is removed from its own copy of the full school, so one kind's cascades never hide
// another's dangling reference.
TEST(SchoolScenario, RemovingOneKindAtATimeLeavesNoDanglingReference) {
  Week week;
  const School full = complete_school(week);
  for (const EntityKind& kind : entity_kinds()) {
    SCOPED_TRACE(kind.name);
    School school = full;
    remove_every(school, kind);
  }
}

// Kinds are removed one after another on the same school, so later kinds see what earlier cascades
// left.
TEST(SchoolScenario, RemovingEveryKindInTurnEmptiesTheSchool) {
  Week week;
  School school = complete_school(week);
  for (const EntityKind& kind : entity_kinds()) {
    SCOPED_TRACE(kind.name);
    remove_every(school, kind);
  }
  // These three lists hold no entity of their own; they can only have emptied through the cascades
  // of removing the slots, teachers, class groups, requirements and blocks they point at.
  EXPECT_TRUE(school.roster_pins().empty());
  EXPECT_TRUE(school.teacher_slot_avoidances().empty());
  EXPECT_TRUE(school.class_group_slot_blocks().empty());
}

}  // namespace
}  // namespace school_commands_test
