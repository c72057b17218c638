// How a school becomes the record the interface receives.

#include <gtest/gtest.h>

#include <string>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "application/dto/school_detail.hpp"
#include "json_text.hpp"

namespace quorvel_service_test {
namespace {

using namespace quorvel_domain::school;
using nlohmann::json;
using quorvel_application::dto::SchoolDetail;
using quorvel_common::TimeOfDay;
using quorvel_common::Uuid;

// Puts n as twelve hex digits in the last group. For example, id(20) ends in 000000000014.
Uuid id(std::uint64_t n) { return *Uuid::parse(fmt::format("00000000-0000-0000-0000-{:012x}", n)); }
// The string form that the expected JSON texts embed.
std::string s(std::uint64_t n) { return id(n).to_string(); }

// Fails the current test with the command error's display text when the school rejects a command.
void must(const CommandResult& result) { ASSERT_TRUE(result.has_value()) << result.error().display(); }

// Parses the compact text so that fields can be looked up by key. nlohmann's json sorts object
// keys, so key order is checked on the text instead.
json detail_of(const School& school) { return json::parse(compact(SchoolDetail::from(school))); }

TEST(SchoolDetailOf, KeepsEveryKeyInOrderAndAbsentValuesAsNull) {
  School school(id(1), "Norte");
  must(school.add_turn(id(2), "Mañana"));
  must(school.add_turn(id(3), "Tarde"));
  must(school.add_subject(id(10), "Maths"));
  must(school.add_teacher(id(20), "A1", "Ana"));
  must(school.add_teacher(id(21), "B1", "Ben"));
  // Teacher B1 gets 1 on-call in turn 3 and 2 in turn 2. Its weekly on-call total should therefore
  // be 3.
  must(school.set_teacher_turn_on_call(id(21), id(3), 1));
  must(school.set_teacher_turn_on_call(id(21), id(2), 2));
  must(school.add_time_slot_to_schedule(id(30), DayOfWeek::Monday, TimeOfDay::hm(8, 5), TimeOfDay::hm(8, 55), 0,
                                        SlotKind::Class));
  must(school.add_class_group(id(40), "1A", 20));
  must(school.assign_weekly_subject_requirement(id(40), id(10), 1));

  const json detail = detail_of(school);
  std::vector<std::string> keys;
  // Collects the parsed top-level keys, which are counted below against the seventeen names.
  for (const auto& [key, value] : detail.items()) keys.push_back(key);
  // (nlohmann sorts keys; the text keeps declaration order.)
  const std::string text = compact(SchoolDetail::from(school));
  // Each key must be found at or after the previous key's position, so the text must follow this
  // exact order.
  std::size_t at = 0;
  for (const char* key : {"id", "name", "departments", "turns", "subjects", "teachers", "classGroups", "rooms",
                          "bellSchedule", "electives", "simultaneousGroups", "followsGroups", "teacherSlotAvoidances",
                          "classGroupSlotBlocks", "rosterPins", "rosteringObjectives", "complementaryActivities"}) {
    const std::size_t found = text.find(fmt::format("\"{}\":", key), at);
    ASSERT_NE(found, std::string::npos) << key;
    at = found;
  }
  // Seventeen parsed keys means no top-level key exists beyond the listed ones.
  EXPECT_EQ(keys.size(), 17u);

  // Teacher A1 has no on-call: an empty per-turn object, a weekly total of 0 and a null
  // department.
  EXPECT_EQ(
      detail["teachers"][0].dump(),
      fmt::format(
          R"({{"departmentId":null,"fullName":"Ana","id":"{}","idCard":"A1","onCallByTurn":{{}},"weeklyOnCall":0}})",
          s(20)));
  EXPECT_EQ(detail["teachers"][1]["weeklyOnCall"], 3);
  EXPECT_EQ(detail["teachers"][1]["onCallByTurn"].dump(), fmt::format(R"({{"{}":2,"{}":1}})", s(2), s(3)));
  // In the text too, turn 2 comes before turn 3, although turn 3's on-call was set first.
  EXPECT_TRUE(text.find(fmt::format(R"("onCallByTurn":{{"{}":2,"{}":1}})", s(2), s(3))) != std::string::npos);
  EXPECT_TRUE(detail["subjects"][0]["departmentId"].is_null());
  // A seven-character color is filled in, although the subject was added without one.
  EXPECT_EQ(detail["subjects"][0]["color"].get<std::string>().size(), 7u);
  EXPECT_TRUE(detail["classGroups"][0]["preferredRoomId"].is_null());
  // A requirement given only a count gets the spread block pattern and no teacher or co-teacher.
  EXPECT_EQ(
      detail["classGroups"][0]["weeklySubjectRequirements"][0].dump(),
      fmt::format(
          R"({{"blockPattern":{{"kind":"spread"}},"coTeacherId":null,"subjectId":"{}","teacherId":null,"weeklySlotsRequired":1}})",
          s(10)));
  // Slot times are written as HH:MM, and the slot has no turn.
  EXPECT_EQ(
      detail["bellSchedule"][0].dump(),
      fmt::format(R"({{"dayOfWeek":"Monday","endTime":"08:55","id":"{}","kind":"Class","onCallTeachersRequired":0,)"
                  R"("startTime":"08:05","turnId":null}})",
                  s(30)));
}

TEST(SchoolDetailOf, ListsInTheSchoolsOrders) {
  // Two turns at one position come by identifier.
  auto memento = School(id(1), "Norte").to_memento();
  memento.turns = {{id(4), "Tarde", 0}, {id(3), "Mañana", 0}, {id(2), "Noche", 1}};
  School school = School::from_memento(memento);
  for (std::uint64_t subject : {12, 10, 11}) must(school.add_subject(id(subject), "S" + std::to_string(subject)));
  // The room's subjects are given as 12, 10, 11 and must come out as 10, 11, 12.
  must(school.add_room(id(50), "R1", 30, {id(12), id(10), id(11)}));
  // Slot 31 is added first and falls on an earlier day, yet slot 30 is expected first in the bell
  // schedule.
  must(school.add_time_slot_to_schedule(id(31), DayOfWeek::Tuesday, TimeOfDay::hm(9, 0), TimeOfDay::hm(9, 55), 0,
                                        SlotKind::Class));
  must(school.add_time_slot_to_schedule(id(30), DayOfWeek::Wednesday, TimeOfDay::hm(8, 0), TimeOfDay::hm(8, 55), 0,
                                        SlotKind::Class));
  must(school.add_class_group(id(40), "1A", 20));
  must(school.assign_weekly_subject_requirement(id(40), id(10), 2));
  must(school.add_elective_block(id(60), "E", {{id(11), std::nullopt, std::nullopt}}, {id(40)}, 1));
  // The elective-block pin is added before the session pin, but the text lists the session pin
  // first.
  must(school.pin_roster_slot(RosterPin::elective_block_slot(id(60), id(31))));
  must(school.pin_roster_slot(RosterPin::session(id(40), id(10), id(30))));
  must(school.add_follows_group(id(80), "F", FollowsMember::elective_block(id(60)),
                                FollowsMember::requirement(id(40), id(10)), true));

  const std::string text = compact(SchoolDetail::from(school));
  // Turns are ordered by position, and turns sharing a position by identifier: id(3) before id(4)
  // at 0, then id(2) at 1.
  EXPECT_NE(
      text.find(fmt::format(R"("turns":[{{"id":"{}","name":"Mañana","position":0}},)"
                            R"({{"id":"{}","name":"Tarde","position":0}},{{"id":"{}","name":"Noche","position":1}}])",
                            s(3), s(4), s(2))),
      std::string::npos)
      << text;
  const json detail = json::parse(text);
  EXPECT_EQ(detail["rooms"][0]["subjectIds"], json({s(10), s(11), s(12)}));
  EXPECT_EQ(detail["bellSchedule"][0]["id"], s(30));
  EXPECT_NE(text.find(fmt::format(
                R"("rosterPins":[{{"kind":"session","classGroupId":"{}","subjectId":"{}","timeSlotId":"{}"}},)"
                R"({{"kind":"electiveBlockSlot","electiveBlockId":"{}","timeSlotId":"{}"}}])",
                s(40), s(10), s(30), s(60), s(31))),
            std::string::npos);
  EXPECT_NE(text.find(fmt::format(
                R"("before":{{"kind":"electiveBlock","blockId":"{}"}},)"
                R"("after":{{"kind":"requirement","classGroupId":"{}","subjectId":"{}"}},"allowBreak":true)",
                s(60), s(40), s(10))),
            std::string::npos);
}

TEST(SchoolDetailOf, WritesActivitiesParticipantsAndScheduling) {
  School school(id(1), "Norte");
  // Activity 90 keeps every default. Its expected text is the first search below.
  school.add_complementary_activity(id(90), "Guardia");
  school.add_complementary_activity(id(91), "Reunión");
  must(school.set_complementary_activity_participants(id(91), std::vector<Uuid>{}));
  must(school.set_complementary_activity_scheduling(id(91), ComplementaryScheduling::Together));
  const std::string text = compact(SchoolDetail::from(school));
  EXPECT_NE(
      text.find(
          R"("weeklyHours":1,"participants":{"kind":"all"},"scheduling":"independent","countsAsTeachingLoad":false})"),
      std::string::npos)
      << text;
  // An empty specific participant list stays "specific" with an empty array; it is not written as
  // "all".
  EXPECT_NE(text.find(R"("participants":{"kind":"specific","teacherIds":[]},"scheduling":"together")"),
            std::string::npos)
      << text;
}

}  // namespace
}  // namespace quorvel_service_test
