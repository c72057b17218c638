// The "objectives" argument as the interface sends it, and what the school
// and the event make of it.

#include <gtest/gtest.h>

#include <string>

#include "application/service/objectives_argument.hpp"
#include "edit_week.hpp"
#include "service_fixture.hpp"

namespace quorvel_service_test {
namespace {

namespace json = quorvel_common::json;
using quorvel_application::service::RosteringObjectivesArgument;
using quorvel_domain::school::RosteringObjectives;

// The objectives read from `text` (as the interface's already parsed
// value), or the reader's message.
struct Reading {
  // Empty when the reader refused the text.
  std::optional<RosteringObjectives> objectives;
  // Empty when the reader accepted the text.
  std::string message;
};

// Parses `text` first and throws if it is not JSON, so a broken case text is not mistaken for a
// refusal. `from_text` picks a read context built on the text itself rather than a buffered one.
// The refusal test checks that both contexts give the same message.
Reading read(const std::string& text, bool from_text = false) {
  const auto parsed = json::parse(text);
  if (!parsed) throw std::runtime_error("not JSON: " + text);
  RosteringObjectivesArgument argument;
  const auto ctx = from_text ? json::ReadContext::direct(text) : json::ReadContext::buffered();
  // On a refusal only the message is returned.
  if (auto status = read_value(*parsed, ctx, argument); !status) return {std::nullopt, status.error().message()};
  return {argument.objectives, ""};
}

// Starts from a default RosteringObjectives, the values a new school gets, and applies `change`.
// Each expected value is therefore written as its difference from those defaults.
RosteringObjectives with(auto change) {
  RosteringObjectives objectives;
  change(objectives);
  return objectives;
}

// Out-of-range values such as a minimum of -2147483648 or a maximum of -5 are kept as read.
// Narrowing is left to the school, as the command test shows.
TEST(ObjectivesArgument, KeysLeftOutTakeTheNewSchoolsValuesAndNothingIsNarrowed) {
  const struct {
    std::string text;
    RosteringObjectives expected;
  } cases[] = {
      {"{}", RosteringObjectives{}},
      {"[]", RosteringObjectives{}},
      {R"({"minDailyTeachingSlots":{"enabled":true,"minimum":0}})", with([](auto& o) {
         // A minimum of 0 is kept here, though the school later stores it as 1.
         o.min_daily_teaching_slots = {true, 0};
       })},
      {R"({"minDailyTeachingSlots":{"enabled":false,"minimum":-2147483648}})",
       with([](auto& o) { o.min_daily_teaching_slots.minimum = -2147483648; })},
      {R"({"maxWeeklyInSchoolSlots":{"enabled":true,"maximum":-5}})", with([](auto& o) {
         // All three fields are set. The third, which the text leaves out, is expected as false.
         o.max_weekly_in_school_slots = {true, -5, false};
       })},
      {R"({"maxWeeklyInSchoolSlots":{"enabled":true}})",
       with([](auto& o) { o.max_weekly_in_school_slots.enabled = true; })},
      {R"({"solverBalance":{"duties":7}})", with([](auto& o) { o.solver_balance.duties = 7; })},
      {R"({"solverBalance":{"curriculum":0,"preferences":255}})", with([](auto& o) {
         // 0 and 255 are the two ends of the u8 range, so both are accepted.
         o.solver_balance.curriculum = 0;
         o.solver_balance.preferences = 255;
       })},
      {R"({"compactGroupDays":{"enabled":false,"weight":3},"seventh":null,"theme":"dark"})",
       with([](auto& o) { o.compact_group_days.enabled = false; })},
      // The array forms: values in key order, trailing ones left off.
      {R"([[false]])", with([](auto& o) { o.compact_teacher_days.enabled = false; })},
      {R"([[true],[true],[false],[true,5],[true,30,true],[1,2,3,4,5]])", with([](auto& o) {
         // The six array positions follow the key order. The first two are [true], which must
         // match their defaults, since only the later four appear as changes.
         o.balance_teacher_load.enabled = false;
         o.min_daily_teaching_slots = {true, 5};
         o.max_weekly_in_school_slots = {true, 30, true};
         // Five numbers in position. The first is curriculum, as the [9] case below shows.
         o.solver_balance = {1, 2, 3, 4, 5};
       })},
      {R"({"minDailyTeachingSlots":[true],"solverBalance":[9]})", with([](auto& o) {
         // Object and array forms can be mixed, one form per key.
         o.min_daily_teaching_slots.enabled = true;
         o.solver_balance.curriculum = 9;
       })},
  };
  // Every case must read without a message and give exactly the expected objectives.
  for (const auto& c : cases) {
    const Reading reading = read(c.text);
    EXPECT_EQ(reading.message, "") << c.text;
    EXPECT_EQ(reading.objectives, c.expected) << c.text;
  }
}

// The refusal texts are compared word for word. Two cases sit one step past a range end:
// 2147483648 is one past the largest i32, and 256 is one past the largest u8.
TEST(ObjectivesArgument, RefusalsCarryTheReadersTexts) {
  const struct {
    std::string text;
    std::string message;
  } cases[] = {
      {R"("all")", R"(invalid type: string "all", expected struct RosteringObjectives)"},
      {"null", "invalid type: null, expected struct RosteringObjectives"},
      {R"({"compactTeacherDays":true})", "invalid type: boolean `true`, expected struct ObjectiveSetting"},
      {R"({"compactTeacherDays":null})", "invalid type: null, expected struct ObjectiveSetting"},
      {R"({"minDailyTeachingSlots":{"minimum":3}})", "missing field `enabled`"},
      {R"({"minDailyTeachingSlots":{"enabled":true,"minimum":null}})", "invalid type: null, expected i32"},
      {R"({"minDailyTeachingSlots":{"enabled":true,"minimum":3.0}})",
       "invalid type: floating point `3.0`, expected i32"},
      {R"({"minDailyTeachingSlots":{"enabled":"yes"}})", R"(invalid type: string "yes", expected a boolean)"},
      {R"({"maxWeeklyInSchoolSlots":{"enabled":true,"maximum":2147483648}})",
       "invalid value: integer `2147483648`, expected i32"},
      {R"({"maxWeeklyInSchoolSlots":{"enabled":true,"ignoreBreakGaps":null}})",
       "invalid type: null, expected a boolean"},
      {R"({"solverBalance":{"duties":256}})", "invalid value: integer `256`, expected u8"},
      {R"({"solverBalance":{"duties":-1}})", "invalid value: integer `-1`, expected u8"},
      {R"({"solverBalance":null})", "invalid type: null, expected struct SolverBalance"},
      // Arrays: too short for a required value, or longer than the record.
      {R"({"compactTeacherDays":[]})", "invalid length 0, expected struct ObjectiveSetting with 1 element"},
      {R"({"minDailyTeachingSlots":[]})", "invalid length 0, expected struct MinDailyTeachingSetting with 2 elements"},
      {R"({"compactTeacherDays":[true,false]})", "invalid length 2, expected fewer elements in array"},
      {R"({"solverBalance":[1,2,3,4,5,6]})", "invalid length 6, expected fewer elements in array"},
      {R"([[true],[true],[true],[true],[true],{},{}])", "invalid length 7, expected fewer elements in array"},
      // A wrong value among the record's own comes before its surplus.
      {R"({"minDailyTeachingSlots":[true,"x",1]})", R"(invalid type: string "x", expected i32)"},
  };
  for (const auto& c : cases) {
    // Each case is read twice, once through the buffered context and once from the text.
    EXPECT_EQ(read(c.text).message, c.message) << c.text;
    // Read from the text itself, the message is the same.
    EXPECT_EQ(read(c.text, true).message, c.message) << c.text;
  }
}

class ObjectivesCommand : public ServiceFixture {};

TEST_F(ObjectivesCommand, TheSchoolHoldsTheObjectivesNarrowedAndTheEventAsReceived) {
  // The stored school starts at version 0, since the first command is expected to make it version
  // 1.
  const Uuid id = store(edit_week::school());
  // For example, a minimum of 0 is stored as 1 and 12 as 8, and duties of 7 is stored as 4.
  // Disabled settings are narrowed too: -4 becomes 1.
  const struct {
    std::string argument;
    std::string stored;
  } cases[] = {
      {R"({"minDailyTeachingSlots":{"enabled":true,"minimum":0}})",
       R"({"minDailyTeachingSlots":{"enabled":true,"minimum":1}})"},
      {R"({"minDailyTeachingSlots":{"enabled":true,"minimum":12}})",
       R"({"minDailyTeachingSlots":{"enabled":true,"minimum":8}})"},
      {R"({"minDailyTeachingSlots":{"enabled":false,"minimum":-4}})",
       R"({"minDailyTeachingSlots":{"enabled":false,"minimum":1}})"},
      {R"({"maxWeeklyInSchoolSlots":{"enabled":true,"maximum":0}})",
       R"({"maxWeeklyInSchoolSlots":{"enabled":true,"maximum":1}})"},
      {R"({"maxWeeklyInSchoolSlots":{"enabled":false,"maximum":-2147483648,"ignoreBreakGaps":true}})",
       R"({"maxWeeklyInSchoolSlots":{"enabled":false,"maximum":1,"ignoreBreakGaps":true}})"},
      {R"({"solverBalance":{"duties":7}})", R"({"solverBalance":{"duties":4}})"},
      {"{}", "{}"},
      // The same objectives again: still one more event.
      {"{}", "{}"},
  };
  // Counts events. Each command adds exactly one, even when the objectives repeat.
  std::uint64_t version = 0;
  for (const auto& c : cases) {
    // The argument is read through the same reader as above, so it reaches the service
    // un-narrowed.
    const RosteringObjectives received = *read(c.argument).objectives;
    const SchoolDetail answered = replays(id, ok(service().set_rostering_objectives(id, received)));
    EXPECT_EQ(version_of(id), ++version);
    // The stored form is also read through the reader, so any key it leaves out is expected at its
    // default.
    EXPECT_EQ(answered.rostering_objectives, *read(c.stored).objectives) << c.argument;
    // Only the newest history entry is fetched, which is the event of this command.
    const auto newest = ok(service().list_history(id, std::nullopt, 1));
    ASSERT_EQ(newest.size(), 1u);
    // The event keeps the objectives as received, e.g. minimum 0 rather than the stored 1. It is
    // compared as parsed JSON, so key order does not matter.
    EXPECT_EQ(newest[0].detail["objectives"], nlohmann::json::parse(compact(received))) << c.argument;
  }
}

}  // namespace
}  // namespace quorvel_service_test
