/*
 * Tests the demo school built from the seed tables. A school is built once through demo() and
 * checked for its name-based identifiers, entity counts, weekly loads, teacher choice, on-call
 * turns, avoidances, slot blocks, patterns and groups, and a second build must equal it.
 * pick_balanced_teacher is tested on its own with a small teacher list. In the last test, each
 * case alters a copy of demo_tables so that one build step is refused, and checks the message
 * build_school returns. The helpers named, slot_at, teacher, subject and group find entities of
 * demo() by their table names.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include <fmt/format.h>

#include "application/rostering/count_sessions.hpp"
#include "application/rostering/rostering_args_from.hpp"
#include "application/seed/build_default_school.hpp"
#include "application/seed/demo_identity.hpp"
#include "demo_school.hpp"
#include "domain/school/memento/school_memento.hpp"

namespace {

using quorvel_seed_test::demo;
namespace seed = quorvel_application::seed;
using quorvel_common::TimeOfDay;
using quorvel_common::Uuid;
using quorvel_domain::DomainError;
using quorvel_domain::school::BlockPattern;
using quorvel_domain::school::ClassGroup;
using quorvel_domain::school::ComplementaryScheduling;
using quorvel_domain::school::DayOfWeek;
using quorvel_domain::school::School;
using quorvel_domain::school::SimultaneousMember;
using quorvel_domain::school::SlotKind;
using quorvel_domain::school::TeacherSlotAvoidanceLevel;
using quorvel_domain::school::TimeSlot;
using Kind = DomainError::Kind;

// Parses fixed text and takes value() directly, so the text must be a well-formed identifier.
Uuid uuid(std::string_view text) { return Uuid::parse(text).value(); }

// Teachers are recognised by having a full_name member and are matched on their id card; every
// other entity is matched on its name. Returns the first match in list order, or nullptr.
template <typename Entity>
const Entity* named(const std::vector<const Entity*>& entities, std::string_view name) {
  for (const Entity* entity : entities) {
    if constexpr (requires { entity->full_name; }) {
      if (entity->id_card == name) return entity;
    } else {
      if (entity->name == name) return entity;
    }
  }
  return nullptr;
}

// Linear search that matches day and start time only; returns nullptr when no slot starts then.
const TimeSlot* slot_at(DayOfWeek day, TimeOfDay start) {
  for (const TimeSlot* slot : demo().schedule().time_slots()) {
    if (slot->day_of_week == day && slot->start_time == start) return slot;
  }
  return nullptr;
}

// These dereference the lookup result without a check, so the name must exist in demo(); teacher
// takes an id card such as T0001.
Uuid teacher(std::string_view id_card) { return named(demo().teachers(), id_card)->id; }
Uuid subject(std::string_view name) { return named(demo().subjects(), name)->id; }
const ClassGroup& group(std::string_view name) { return *named(demo().class_groups(), name); }

// Identifiers computed apart from the program (RFC 4122 version 5 in the
// demo namespace), one per kind of entity.
TEST(DemoSchool, EveryEntityHasItsNameBasedIdentifier) {
  const School& s = demo();
  struct Case {
    std::string_view what;
    const Uuid* found;
    std::string_view expected;
  };
  // Slots at 8:00 Monday, 13:30 Friday and 10:30 Monday serve as first lesson, last lesson and
  // recess.
  const TimeSlot* first_monday = slot_at(DayOfWeek::Monday, TimeOfDay::hm(8, 0));
  const TimeSlot* last_friday = slot_at(DayOfWeek::Friday, TimeOfDay::hm(13, 30));
  const TimeSlot* monday_recess = slot_at(DayOfWeek::Monday, TimeOfDay::hm(10, 30));
  // turns() is read once into a local so both entries below come from one list; index 0 is the
  // class-hours turn and index 1 the recess turn.
  const auto turns = s.turns();
  // The school's identifier is a fixed value, not derived from a name like the other entries.
  const Case cases[] = {
      {"school", &s.id(), "1ed7c0de-7e2b-4c00-a01e-000000000001"},
      {"department", &named(s.departments(), "Matemáticas")->id, "dc5f6ed0-1575-518b-87c9-634c9808fee0"},
      {"subject", &named(s.subjects(), "Matemáticas")->id, "9099bb31-b100-5d69-9642-cf66cc5b05a3"},
      {"first class slot", &first_monday->id, "fee1a221-4737-5350-99c7-161e9e7f8888"},
      {"last class slot", &last_friday->id, "e26c37e6-dcaa-58fe-aa15-84d38632d1e2"},
      {"recess", &monday_recess->id, "f9f3b2e7-52bb-562e-bd8b-46e6586c77bd"},
      {"class hours turn", &turns.at(0)->id, "a9e4f96d-db43-54c4-be0e-23cb67edef66"},
      {"recess turn", &turns.at(1)->id, "eadd0f8b-8592-54d6-8d4c-29b094737f18"},
      {"general room", &named(s.rooms(), "Aula 01")->id, "f89efceb-9502-5ce2-b65e-30aff4910681"},
      {"specialised room", &named(s.rooms(), "Laboratorio de Biología 1")->id, "7d88f09d-1edb-5314-89dd-9e9024f06e41"},
      {"first teacher", &named(s.teachers(), "T0001")->id, "2e2dce9b-6df3-5c18-b587-606f207a9013"},
      {"last teacher", &named(s.teachers(), "T0062")->id, "e988a727-d161-5e49-b326-556efbeee680"},
      {"class group", &named(s.class_groups(), "1º ESO A")->id, "e24ac04f-2ddc-5e54-8717-f2c64c45e750"},
      {"elective block", &named(s.electives(), "Optativa 1º ESO")->id, "77795c56-790b-565f-99e9-22929333f1f9"},
      {"simultaneous group", &named(s.simultaneous_groups(), "Educación Física conjunta 1º ESO")->id,
       "d90077cb-fd67-550c-b082-5de8764bdc58"},
      {"modality group", &named(s.simultaneous_groups(), "Optativas de modalidad 2º BACH")->id,
       "88ca5629-a335-53b4-99e9-c49c7889985e"},
      {"activity", &named(s.complementary_activities(), "Atención a familias")->id,
       "648f23bf-2e94-5d1f-a2b3-9bbe63d4aa49"},
      {"erasmus", &named(s.complementary_activities(), "Coordinación Erasmus")->id,
       "712a2933-d0fe-54a0-98a5-655b4038293b"},
  };
  // Comparing to_string output makes a failure show both identifiers as text.
  for (const Case& c : cases) EXPECT_EQ(c.found->to_string(), c.expected) << c.what;
  EXPECT_EQ(turns.at(0)->name, "Mañana");
  EXPECT_EQ(turns.at(1)->name, "Recreo");
}

TEST(DemoSchool, SlotNamesSpellTheHourWithoutALeadingZero) {
  // The fraction keeps only its significant digits: 250,000,000 nanoseconds print as .25, while
  // zero still prints as .0.
  EXPECT_EQ(seed::demo_time_text(TimeOfDay::hm(8, 0)), "8:00:00.0");
  EXPECT_EQ(seed::demo_time_text(TimeOfDay::hm(13, 30)), "13:30:00.0");
  EXPECT_EQ(seed::demo_time_text(TimeOfDay{9, 5, 7, 250'000'000}), "9:05:07.25");
  // Deriving the identifier from day, start and end gives the value the built school gave its
  // first Monday class slot, 8:00 to 8:50.
  EXPECT_EQ(seed::demo_class_slot_id(DayOfWeek::Monday, TimeOfDay::hm(8, 0), TimeOfDay::hm(8, 50)),
            uuid("fee1a221-4737-5350-99c7-161e9e7f8888"));
}

TEST(DemoSchool, EveryBuildIsTheSameSchool) {
  // value() ends the test if the build fails. Both the school and its memento must match the
  // shared build, so building twice gives the same result.
  const School again = seed::build_default_school().value();
  EXPECT_EQ(again, demo());
  EXPECT_EQ(again.to_memento(), demo().to_memento());
}

TEST(DemoSchool, HoldsTheEntitiesOfItsTables) {
  const School& s = demo();
  EXPECT_EQ(s.name(), "IES Ejemplo");
  EXPECT_EQ(s.departments().size(), 8u);
  EXPECT_EQ(s.subjects().size(), 27u);
  const auto slots = s.schedule().time_slots();
  // 40 slots, of which 35 are classes, leaving 5 recess breaks.
  EXPECT_EQ(slots.size(), 40u);
  EXPECT_EQ(std::count_if(slots.begin(), slots.end(), [](const TimeSlot* t) { return t->kind == SlotKind::Class; }),
            35);
  for (const TimeSlot* slot : slots) {
    // Class slots belong to turn 0 with one on-call teacher each; the rest belong to the recess
    // turn with three.
    EXPECT_EQ(slot->turn_id, s.turns().at(slot->kind == SlotKind::Class ? 0 : 1)->id);
    EXPECT_EQ(slot->on_call_teachers_required, slot->kind == SlotKind::Class ? 1 : 3);
  }
  EXPECT_EQ(s.turns().size(), 2u);
  EXPECT_EQ(s.rooms().size(), 56u);
  EXPECT_EQ(s.teachers().size(), 62u);
  EXPECT_EQ(s.class_groups().size(), 29u);
  std::size_t requirements = 0;
  for (const ClassGroup* g : s.class_groups()) {
    EXPECT_EQ(g->number_of_students, 24) << g->name;
    for (const auto& r : g->weekly_subject_requirements) {
      ++requirements;
      // The seed assigns a teacher to every requirement.
      EXPECT_TRUE(r.teacher_id.has_value()) << g->name;
    }
  }
  // 302 requirements across 29 class groups of 24 students each.
  EXPECT_EQ(requirements, 302u);
  EXPECT_EQ(s.electives().size(), 9u);
  EXPECT_EQ(s.simultaneous_groups().size(), 2u);
  EXPECT_TRUE(s.follows_groups().empty());
  EXPECT_EQ(s.complementary_activities().size(), 2u);
  EXPECT_EQ(s.class_group_slot_blocks().size(), 8u);
  EXPECT_TRUE(s.roster_pins().empty());
  // The objectives equal those of a freshly constructed school, so the seed leaves them at their
  // defaults.
  EXPECT_EQ(s.rostering_objectives(), School(Uuid(), "").rostering_objectives());

  // Subject codes and colours are the domain's defaults, each different.
  std::set<std::string> codes;
  std::set<std::string> colors;
  for (const auto* subject : s.subjects()) {
    codes.insert(subject->code);
    colors.insert(subject->color.as_hex());
  }
  // Sets drop duplicates, so a size of 27 means every subject has its own code and colour.
  EXPECT_EQ(codes.size(), 27u);
  EXPECT_EQ(colors.size(), 27u);
}

TEST(DemoSchool, EveryClassGroupFillsAllButOneSlotOfTheWeek) {
  const School& s = demo();
  // 918 is the session count the rostering input built from this school reports.
  EXPECT_EQ(quorvel_application::rostering::count_sessions(quorvel_application::rostering::rostering_args_from(s)),
            918u);
  std::map<Uuid, std::int32_t> week;
  for (const ClassGroup* g : s.class_groups()) {
    // Each group's requirement slots are summed, then every elective block adds its weekly slots
    // to each group taking part in it.
    for (const auto& r : g->weekly_subject_requirements) week[g->id] += r.weekly_slots_required;
  }
  for (const auto* block : s.electives()) {
    for (const Uuid& g : block->participating_class_group_ids) week[g] += block->weekly_slots_required;
  }
  // 34 per group is one fewer than the 35 class slots of the week.
  for (const ClassGroup* g : s.class_groups()) EXPECT_EQ(week[g->id], 34) << g->name;
}

// Each lesson counts for its teacher and its co-teacher.
TEST(DemoSchool, SpreadsTheTeachingLoadWithinTheCap) {
  const School& s = demo();
  std::map<Uuid, std::int32_t> load;
  // Every teacher starts at zero, so a teacher with no lessons would make least 0.
  for (const auto* t : s.teachers()) load[t->id] = 0;
  for (const ClassGroup* g : s.class_groups()) {
    for (const auto& r : g->weekly_subject_requirements) {
      load[*r.teacher_id] += r.weekly_slots_required;
      if (r.co_teacher_id) load[*r.co_teacher_id] += r.weekly_slots_required;
    }
  }
  for (const auto* block : s.electives()) {
    for (const auto& a : block->subject_assignments) {
      // value() stops the test if an elective option lacks a teacher.
      load[a.teacher_id.value()] += block->weekly_slots_required;
      if (a.co_teacher_id) load[*a.co_teacher_id] += block->weekly_slots_required;
    }
  }
  std::int32_t total = 0;
  std::int32_t most = 0;
  // 1000 is a starting value above any load, lowered by the first teacher seen.
  std::int32_t least = 1000;
  for (const auto& [id, sessions] : load) {
    total += sessions;
    most = std::max(most, sessions);
    least = std::min(least, sessions);
  }
  // 952 sessions are spread between 10 and 20 per teacher, with the highest load within the seed's
  // weekly cap.
  EXPECT_EQ(total, 952);
  EXPECT_EQ(most, 20);
  EXPECT_EQ(least, 10);
  EXPECT_LE(most, seed::kWeeklyTeachingCap);
}

TEST(DemoSchool, ChoosesTeachersByDepartmentAndWorkload) {
  // A plain requirement: the first mathematics teacher takes 1º ESO A.
  EXPECT_EQ(group("1º ESO A").requirement_for(subject("Matemáticas"))->teacher_id, teacher("T0001"));
  struct CoTeaching {
    std::optional<Uuid> teacher;
    std::optional<Uuid> co_teacher;
    std::string_view primary;
    std::string_view co;
  };
  // requirement_for returns a pointer that is dereferenced unchecked, so these groups must require
  // these subjects.
  const auto* plastic = group("1º ESO A").requirement_for(subject("Plástica y Visual"));
  const auto* technology = group("2º ESO A").requirement_for(subject("Tecnología"));
  const auto& first_options = named(demo().electives(), "Optativa 1º ESO")->subject_assignments;
  // Finds Francés among the options of the first-year elective block; the option must be present,
  // since the iterator is used directly.
  const auto french = std::find_if(first_options.begin(), first_options.end(),
                                   [](const auto& a) { return a.subject_id == subject("Francés"); });
  const CoTeaching cases[] = {
      {plastic->teacher_id, plastic->co_teacher_id, "T0058", "T0059"},
      {technology->teacher_id, technology->co_teacher_id, "T0050", "T0051"},
      // Francés goes to a teacher shown as "Inglés": only the department counts.
      {french->teacher_id, french->co_teacher_id, "T0025", "T0026"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(c.teacher, teacher(c.primary));
    EXPECT_EQ(c.co_teacher, teacher(c.co));
  }
  // The teacher's full name carries another subject in parentheses, so the choice cannot have come
  // from names.
  EXPECT_EQ(named(demo().teachers(), "T0025")->full_name.ends_with(" (Inglés)"), true);
  std::size_t co_teachers = 0;
  for (const ClassGroup* g : demo().class_groups()) {
    // A bool adds as 0 or 1. Only two requirements in the school have co-teachers, the two checked
    // above; elective co-teachers are not counted here.
    for (const auto& r : g->weekly_subject_requirements) co_teachers += r.co_teacher_id.has_value();
  }
  EXPECT_EQ(co_teachers, 2u);
}

TEST(DemoSchool, TeachersHaveTheirCardsDepartmentsAndOnCallTurns) {
  const School& s = demo();
  const Uuid class_hours = s.turns().at(0)->id;
  const Uuid recess = s.turns().at(1)->id;
  std::set<std::string> names;
  // Cards run from T0001 to T0062 with four zero-padded digits; i is zero-based, so the card
  // number is i + 1.
  for (int i = 0; i < 62; ++i) {
    const auto* t = named(s.teachers(), fmt::format("T{:04}", i + 1));
    ASSERT_NE(t, nullptr) << i;
    names.insert(t->full_name);
    EXPECT_TRUE(t->full_name.ends_with(")")) << t->full_name;
    std::map<Uuid, std::int32_t> on_call;
    // By i: T0001 (i 0) has two class-hours sessions only, T0002 (i 1) two recess ones only, T0016
    // (i 15) both, and T0022 (i 21) class hours only, since 21 % 7 is 0. Teachers matching neither
    // rule must have an empty map.
    if (i % 3 == 0) on_call[class_hours] = 2;
    if (i % 7 == 1) on_call[recess] = 2;
    EXPECT_EQ(t->on_call_by_turn, on_call) << t->id_card;
  }
  // All 62 full names differ.
  EXPECT_EQ(names.size(), 62u);
  EXPECT_EQ(named(s.teachers(), "T0001")->department_id, named(s.departments(), "Matemáticas")->id);
  EXPECT_EQ(named(s.teachers(), "T0062")->department_id, named(s.departments(), "Artes")->id);
  EXPECT_EQ(named(s.teachers(), "T0001")->full_name.ends_with(" (Matemáticas)"), true);
  // Department labels follow the name in parentheses.
  EXPECT_EQ(named(s.teachers(), "T0015")->full_name.ends_with(" (Valencià)"), true);
}

TEST(DemoSchool, AvoidsThreeSlotsPerTeacherByLevel) {
  const auto avoidances = demo().teacher_slot_avoidances();
  // 186 is three per teacher over 62 teachers, split into 1 blocked, 45 strong and 140 soft.
  EXPECT_EQ(avoidances.size(), 186u);
  std::map<TeacherSlotAvoidanceLevel, int> by_level;
  std::map<Uuid, int> per_teacher;
  for (const auto& a : avoidances) {
    ++by_level[a.level];
    ++per_teacher[a.teacher_id];
    // find is dereferenced, so every avoided slot must exist, and it must be a class slot.
    EXPECT_EQ(demo().schedule().find(a.time_slot_id)->kind, SlotKind::Class);
  }
  EXPECT_EQ(by_level[TeacherSlotAvoidanceLevel::Blocked], 1);
  EXPECT_EQ(by_level[TeacherSlotAvoidanceLevel::Strong], 45);
  EXPECT_EQ(by_level[TeacherSlotAvoidanceLevel::Soft], 140);
  for (const auto& [id, count] : per_teacher) EXPECT_EQ(count, 3);

  // The first teacher's blocked slot is the first class slot in identifier order.
  std::vector<Uuid> class_slots;
  for (const TimeSlot* slot : demo().schedule().time_slots()) {
    // class_slots keeps the order that time_slots() returns.
    if (slot->kind == SlotKind::Class) class_slots.push_back(slot->id);
  }
  const auto blocked = std::find_if(avoidances.begin(), avoidances.end(),
                                    [](const auto& a) { return a.level == TeacherSlotAvoidanceLevel::Blocked; });
  // Exactly one avoidance is blocked, so find_if lands on it.
  EXPECT_EQ(blocked->teacher_id, teacher("T0001"));
  EXPECT_EQ(blocked->time_slot_id, class_slots[0]);
}

TEST(DemoSchool, BlocksTheLastLessonOfEveryFourthClassGroupByName) {
  // Taking every fourth group in name order, from the first, gives 8 of the 29. The days cycle
  // from Monday to Friday and wrap back to Monday at the sixth.
  const std::pair<std::string_view, DayOfWeek> expected[] = {
      {"1º BACH CT A", DayOfWeek::Monday},    {"1º BACH HCS C", DayOfWeek::Tuesday}, {"1º ESO D", DayOfWeek::Wednesday},
      {"2º BACH HCS A", DayOfWeek::Thursday}, {"2º ESO C", DayOfWeek::Friday},       {"3º ESO B", DayOfWeek::Monday},
      {"4º ESO A", DayOfWeek::Tuesday},       {"4º ESO E", DayOfWeek::Wednesday},
  };
  std::set<std::pair<Uuid, Uuid>> wanted;
  for (const auto& [name, day] : expected) {
    // The blocked slot is that day's 13:30 lesson.
    wanted.insert({group(name).id, slot_at(day, TimeOfDay::hm(13, 30))->id});
  }
  std::set<std::pair<Uuid, Uuid>> blocked;
  for (const auto& b : demo().class_group_slot_blocks()) blocked.insert({b.class_group_id, b.time_slot_id});
  // Comparing sets ignores order but fails on extra pairs as well as missing ones.
  EXPECT_EQ(blocked, wanted);
}

TEST(DemoSchool, HasItsPatternsPreferredRoomGroupsAndActivities) {
  const School& s = demo();
  // Two double periods each week.
  const BlockPattern two_doubles = BlockPattern::fixed_blocks({2, 2});
  EXPECT_EQ(named(s.electives(), "Modalidad 2º BACH Ciencias y Tecnología")->block_pattern, two_doubles);
  EXPECT_EQ(named(s.electives(), "Modalidad 2º BACH Humanidades y CCSS")->block_pattern, two_doubles);
  EXPECT_EQ(group("1º BACH CT A").requirement_for(subject("Dibujo Técnico"))->block_pattern, two_doubles);
  EXPECT_EQ(group("1º BACH CT B").requirement_for(subject("Dibujo Técnico"))->block_pattern, two_doubles);
  EXPECT_EQ(group("1º ESO A").preferred_room_id, named(s.rooms(), "Aula 01")->id);
  // 1º ESO B has none, so not every group is given a preferred room.
  EXPECT_EQ(group("1º ESO B").preferred_room_id, std::nullopt);

  const Uuid physical_education = subject("Educación Física");
  // The vectors are compared, so member order matters.
  EXPECT_EQ(
      named(s.simultaneous_groups(), "Educación Física conjunta 1º ESO")->members,
      (std::vector<SimultaneousMember>{SimultaneousMember::requirement(group("1º ESO A").id, physical_education),
                                       SimultaneousMember::requirement(group("1º ESO B").id, physical_education)}));
  EXPECT_EQ(named(s.simultaneous_groups(), "Optativas de modalidad 2º BACH")->members,
            (std::vector<SimultaneousMember>{
                SimultaneousMember::elective_block(named(s.electives(), "Modalidad 2º BACH Ciencias y Tecnología")->id),
                SimultaneousMember::elective_block(named(s.electives(), "Modalidad 2º BACH Humanidades y CCSS")->id)}));

  const auto* erasmus = named(s.complementary_activities(), "Coordinación Erasmus");
  // The first three teachers by card take part, and are scheduled together.
  EXPECT_EQ(erasmus->participants, (std::vector<Uuid>{teacher("T0001"), teacher("T0002"), teacher("T0003")}));
  EXPECT_EQ(erasmus->scheduling, ComplementaryScheduling::Together);
  // The other keeps every default a new activity gets.
  School fresh(Uuid(), "");
  // A school with a null id and an empty name serves only to create an activity with its defaults.
  const Uuid family_id = named(s.complementary_activities(), "Atención a familias")->id;
  fresh.add_complementary_activity(family_id, "Atención a familias");
  // Matching the fresh activity, which has the same id and name, shows the seed sets nothing else
  // on Atención a familias.
  EXPECT_EQ(*named(s.complementary_activities(), "Atención a familias"), *fresh.complementary_activities().at(0));
}

TEST(PickBalancedTeacher, TakesTheLeastLoadedTeacherOfTheDepartmentWithRoom) {
  // Department and teacher ids are built by hand; t(n) pads n to 12 decimal digits, so t(1) ends
  // in 000000000001.
  const Uuid maths = uuid("00000000-0000-4000-8000-0000000000d1");
  const Uuid arts = uuid("00000000-0000-4000-8000-0000000000d2");
  auto t = [](int n) { return uuid(fmt::format("00000000-0000-4000-8000-{:012}", n)); };
  // Teachers 1, 3 and 4 are in maths. Teacher 2 is in arts with load 0, which shows that a lighter
  // teacher of another department is not picked.
  const std::vector<seed::DemoTeacherEntry> teachers = {{t(1), maths}, {t(2), arts}, {t(3), maths}, {t(4), maths}};
  struct Case {
    std::string_view what;
    seed::TeacherWorkload workload;
    std::int32_t hours;
    std::optional<Uuid> expected;
  };
  // With the cap of 22 passed below: in the exact-cap case 20 + 2 = 22 fits while 21 + 2 = 23 does
  // not. In the over-cap case 19 + 4 = 23 is passed over and 18 + 4 = 22 wins. With nobody, the
  // maths loads plus 4 give 24, 25 and 23.
  const Case cases[] = {
      {"a tie goes to the earlier teacher", {{t(1), 4}, {t(2), 0}, {t(3), 4}, {t(4), 4}}, 4, t(1)},
      {"a strictly smaller load wins", {{t(1), 4}, {t(2), 0}, {t(3), 2}, {t(4), 1}}, 4, t(4)},
      {"other departments do not count", {{t(1), 9}, {t(2), 0}, {t(3), 9}, {t(4), 9}}, 2, t(1)},
      {"reaching the cap exactly is allowed", {{t(1), 20}, {t(2), 0}, {t(3), 21}, {t(4), 21}}, 2, t(1)},
      {"teachers over the cap are passed over", {{t(1), 19}, {t(2), 0}, {t(3), 18}, {t(4), 19}}, 4, t(3)},
      {"nobody has room", {{t(1), 20}, {t(2), 0}, {t(3), 21}, {t(4), 19}}, 4, std::nullopt},
  };
  for (const Case& c : cases) {
    // The last argument is the cap, set explicitly to 22 here.
    const auto chosen = seed::pick_balanced_teacher(teachers, maths, c.workload, c.hours, 22);
    if (c.expected) {
      EXPECT_EQ(chosen, *c.expected) << c.what;
    } else {
      ASSERT_FALSE(chosen) << c.what;
      // Failure is returned as an error value, and its text comes from the seed rather than from a
      // domain refusal.
      EXPECT_EQ(chosen.error().display(), "seed: no teacher with capacity in the subject's department");
    }
  }
}

// The text that a domain refusal of this kind displays, used to build the expected messages.
std::string refusal(Kind kind) { return DomainError(kind).display(); }

// Only altered tables can make a step fail; the build then ends with the
// step's message and the refusal, and returns no school.
TEST(DemoSchool, AStepARefusedCommandStopsNamesItselfAndTheRefusal) {
  struct Case {
    std::string_view what;
    // Edits the tables in place before the build.
    std::function<void(seed::DemoTables&)> alter;
    std::string expected;
  };
  // Each domain refusal is reported with the step that issued it. A general room with 0 seats and
  // one with 20, below a group's 24 students, fail in different steps. 36 weekly sessions exceed
  // the 35 class slots, and the lowercase "aula 07" still counts as a duplicate of a general
  // room's name. With no Artes teachers the failure comes from teacher picking, so that message
  // has no "failed:" part and no refusal.
  const std::vector<Case> cases = {
      {"department twice", [](auto& t) { t.departments.push_back("Artes"); },
       "seed: add_department failed: " + refusal(Kind::DuplicatedDepartmentName)},
      {"subject twice", [](auto& t) { t.subjects.push_back(t.subjects[0]); },
       "seed: add_subject failed: " + refusal(Kind::DuplicatedSubjectName)},
      {"unknown department", [](auto& t) { t.subjects[3].department = "Religión"; },
       "seed: set_subject_department failed: " + refusal(Kind::DepartmentNotFound)},
      {"empty class slot", [](auto& t) { t.class_slots[1].end = t.class_slots[1].start; },
       "seed: add_time_slot_to_schedule failed: " + refusal(Kind::InvalidTimeSlotRange)},
      {"recess over a lesson", [](auto& t) { t.recess.start = TimeOfDay::hm(10, 0); },
       "seed: add recess break failed: " + refusal(Kind::OverlappingTimeSlot)},
      {"general room without seats", [](auto& t) { t.general_room_capacity = 0; },
       "seed: add_room failed: " + refusal(Kind::InvalidRoomCapacity)},
      {"specialised room named like a general one", [](auto& t) { t.specialised_rooms[2].name = "aula 07"; },
       "seed: add_room (specialized) failed: " + refusal(Kind::DuplicatedRoomName)},
      {"teacher of an unknown department", [](auto& t) { t.teachers[5].department = "Astronomía"; },
       "seed: set_teacher_department failed: " + refusal(Kind::DepartmentNotFound)},
      {"lessons beyond the week", [](auto& t) { t.levels[2].requirements[0].weekly_sessions = 36; },
       "seed: assign_weekly_subject_requirement failed: " + refusal(Kind::WeeklySlotsExceedScheduleCapacity)},
      {"a department without teachers",
       [](auto& t) { std::erase_if(t.teachers, [](const auto& row) { return row.department == "Artes"; }); },
       "seed: no teacher with capacity in the subject's department"},
      {"block without class groups", [](auto& t) { t.electives[4].class_groups.clear(); },
       "seed: add_elective_block failed: " + refusal(Kind::ElectiveBlockRequiresParticipants)},
      {"modality block missing", [](auto& t) { t.electives.pop_back(); },
       "seed: set_elective_block_block_pattern failed: " + refusal(Kind::ElectiveBlockNotFound)},
      {"technical drawing not taught",
       [](auto& t) {
         // Removing the Dibujo Técnico requirement leaves the later block-pattern step with no
         // requirement to set the pattern on.
         std::erase_if(t.levels[4].requirements, [](const auto& r) { return r.subject == "Dibujo Técnico"; });
       },
       "seed: set_subject_requirement_block_pattern failed: " + refusal(Kind::SubjectNotRequiredInClassGroup)},
      {"general rooms too small to prefer", [](auto& t) { t.general_room_capacity = 20; },
       "seed: set_class_group_preferred_room failed: " + refusal(Kind::PreferredRoomTooSmall)},
      {"physical education not taught in 1º ESO",
       [](auto& t) {
         // Without Educación Física in this level, the joint physical-education group names a
         // requirement that no longer exists.
         std::erase_if(t.levels[0].requirements, [](const auto& r) { return r.subject == "Educación Física"; });
       },
       "seed: add_simultaneous_group (physical education) failed: " + refusal(Kind::SubjectNotRequiredInClassGroup)},
      {"modality blocks sharing a class group", [](auto& t) { t.electives[8].class_groups.push_back("2º BACH CT A"); },
       "seed: add_simultaneous_group (modality) failed: " + refusal(Kind::SimultaneousMembersShareClassGroup)},
  };
  // Both popping the last elective and adding a group to electives[8] change the final block, a
  // modality block, so these failures come from the modality steps.
  for (const Case& c : cases) {
    // A fresh copy for each case, so no alteration carries over to the next case.
    seed::DemoTables tables = seed::demo_tables();
    c.alter(tables);
    // The first refused step ends the build, which returns an error and no school.
    const auto built = seed::build_school(tables);
    ASSERT_FALSE(built) << c.what;
    EXPECT_EQ(built.error().display(), c.expected) << c.what;
  }
}

}  // namespace
