/*
 * Tests RosteringObjectives, the solver settings a School holds: their defaults, the range
 * normalisation School applies when they are set, SolverBalance's level scaling and clamping, and
 * their JSON form. written emits keys in declaration order and value_text emits them in byte
 * order. Reading on either path fills missing keys with defaults, skips unknown keys, takes arrays
 * by position, and refuses wrong types, out-of-range integers and duplicate keys with the same
 * message on both paths, except that an over-long array is worded per path. Values that are read
 * are not normalised.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>
#include <string_view>

#include "common/uuid.hpp"
#include "domain/school/rostering_objectives.hpp"
#include "domain/school/school.hpp"
#include "json_paths.hpp"

namespace {

using namespace quorvel_domain::school;
using namespace quorvel_test;

// This is the exact compact text of default-constructed objectives, keys in declaration order,
// with every solver balance level at 2.
constexpr std::string_view kDefaultsText =
    R"({"compactTeacherDays":{"enabled":true},"compactGroupDays":{"enabled":true},)"
    R"("balanceTeacherLoad":{"enabled":true},"minDailyTeachingSlots":{"enabled":false,"minimum":2},)"
    R"("maxWeeklyInSchoolSlots":{"enabled":false,"maximum":25,"ignoreBreakGaps":false},)"
    R"("solverBalance":{"curriculum":2,"availabilityBlocks":2,"capsAndMinimums":2,"duties":2,"preferences":2}})";

// Returns the defaults with only the solver balance replaced, giving the expected values for the
// read tests.
RosteringObjectives with_balance(SolverBalance balance) {
  RosteringObjectives objectives;
  objectives.solver_balance = balance;
  return objectives;
}

TEST(RosteringObjectives, ANewSchoolHoldsTheDefaults) {
  const School school(quorvel_common::Uuid::random(), "IES");
  EXPECT_EQ(school.rostering_objectives(), RosteringObjectives{});
  EXPECT_EQ(written(school.rostering_objectives()), kDefaultsText);
}

TEST(RosteringObjectives, TheSchoolStoresThemBroughtIntoRange) {
  // Applies the change to default objectives, stores them through set_rostering_objectives, checks
  // that normalising the stored value again changes nothing, and returns what the school kept.
  const auto stored = [](auto change) {
    RosteringObjectives given;
    change(given);
    School school(quorvel_common::Uuid::random(), "IES");
    school.set_rostering_objectives(given);
    EXPECT_EQ(school.rostering_objectives(), school.rostering_objectives().normalized()) << "idempotent";
    return school.rostering_objectives();
  };
  // The daily minimum is held in 1 to 8: 0 and -7 become 1, 5 is kept and 12 becomes 8.
  EXPECT_EQ(stored([](auto& o) { o.min_daily_teaching_slots.minimum = 0; }).min_daily_teaching_slots.minimum, 1);
  EXPECT_EQ(stored([](auto& o) { o.min_daily_teaching_slots.minimum = -7; }).min_daily_teaching_slots.minimum, 1);
  EXPECT_EQ(stored([](auto& o) { o.min_daily_teaching_slots.minimum = 5; }).min_daily_teaching_slots.minimum, 5);
  EXPECT_EQ(stored([](auto& o) { o.min_daily_teaching_slots.minimum = 12; }).min_daily_teaching_slots.minimum, 8);
  // The weekly maximum has only a floor of 1, so even INT32_MIN becomes 1 while 1000 is kept.
  EXPECT_EQ(stored([](auto& o) { o.max_weekly_in_school_slots.maximum = 0; }).max_weekly_in_school_slots.maximum, 1);
  EXPECT_EQ(stored([](auto& o) { o.max_weekly_in_school_slots.maximum = -5; }).max_weekly_in_school_slots.maximum, 1);
  EXPECT_EQ(stored([](auto& o) {
              o.max_weekly_in_school_slots.maximum = std::numeric_limits<std::int32_t>::min();
            }).max_weekly_in_school_slots.maximum,
            1);
  EXPECT_EQ(stored([](auto& o) { o.max_weekly_in_school_slots.maximum = 1000; }).max_weekly_in_school_slots.maximum,
            1000);
  EXPECT_EQ(stored([](auto& o) {
              // Each balance level is capped at 4, so {7, 4, 3, 255, 0} becomes {4, 4, 3, 4, 0}.
              o.solver_balance = {7, 4, 3, 255, 0};
            }).solver_balance,
            (SolverBalance{4, 4, 3, 4, 0}));

  // Flags are kept as given, and disabled goals are brought into range too.
  const RosteringObjectives flags = stored([](auto& o) {
    o.compact_teacher_days.enabled = false;
    o.balance_teacher_load.enabled = false;
    o.min_daily_teaching_slots = {false, 99};
    o.max_weekly_in_school_slots = {true, 0, true};
  });
  EXPECT_FALSE(flags.compact_teacher_days.enabled);
  EXPECT_TRUE(flags.compact_group_days.enabled);
  EXPECT_FALSE(flags.balance_teacher_load.enabled);
  // The minimum of 99 is cut to 8 even though the goal is disabled.
  EXPECT_EQ(flags.min_daily_teaching_slots, (MinDailyTeachingSetting{false, 8}));
  // The maximum of 0 is raised to 1, while both flags stay true.
  EXPECT_EQ(flags.max_weekly_in_school_slots, (MaxWeeklyInSchoolSlotsSetting{true, 1, true}));
}

// scale gives base times 2 to the power (level - 2), with levels above 4 treated as 4. Level 0
// gives base / 4 and level 4 gives 4 × base. The division truncates toward zero: 3 at level 0
// gives 0, -10 at level 0 gives -2 (from -2.5), and -3 at level 1 gives -1 (from -1.5).
TEST(SolverBalance, ScalesAQuarterToFourTimesTheBaseTruncatingTowardZero) {
  const struct {
    std::uint8_t level;
    std::int64_t base;
    std::int64_t weight;
  } cases[] = {
      {0, 10000, 2500}, {1, 10000, 5000},  {2, 10000, 10000}, {3, 10000, 20000}, {4, 10000, 40000}, {0, 500, 125},
      {9, 1000, 4000},  {255, 1000, 4000}, {0, -10, -2},      {1, -3, -1},       {0, 3, 0},         {2, 0, 0},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(SolverBalance::scale(c.level, c.base), c.weight) << int(c.level) << " " << c.base;
  }
  // clamped caps each level at 4 and keeps lower levels as they are.
  EXPECT_EQ((SolverBalance{0, 4, 5, 9, 255}).clamped(), (SolverBalance{0, 4, 4, 4, 4}));
}

// The out-of-range minimum -3 and level 9 are written as given, because writing does not
// normalise.
TEST(RosteringObjectivesJson, WritesEveryKeyInOrderAndTheValueFormInByteOrder) {
  RosteringObjectives objectives;
  objectives.compact_group_days.enabled = false;
  objectives.min_daily_teaching_slots = {true, -3};
  objectives.max_weekly_in_school_slots = {true, 30, true};
  objectives.solver_balance = {0, 1, 2, 3, 9};
  EXPECT_EQ(
      written(objectives),
      R"({"compactTeacherDays":{"enabled":true},"compactGroupDays":{"enabled":false},)"
      R"("balanceTeacherLoad":{"enabled":true},"minDailyTeachingSlots":{"enabled":true,"minimum":-3},)"
      R"("maxWeeklyInSchoolSlots":{"enabled":true,"maximum":30,"ignoreBreakGaps":true},)"
      R"("solverBalance":{"curriculum":0,"availabilityBlocks":1,"capsAndMinimums":2,"duties":3,"preferences":9}})");
  // Byte order applies inside nested objects too, so "ignoreBreakGaps" comes before "maximum".
  EXPECT_EQ(
      value_text(objectives),
      R"({"balanceTeacherLoad":{"enabled":true},"compactGroupDays":{"enabled":false},)"
      R"("compactTeacherDays":{"enabled":true},)"
      R"("maxWeeklyInSchoolSlots":{"enabled":true,"ignoreBreakGaps":true,"maximum":30},)"
      R"("minDailyTeachingSlots":{"enabled":true,"minimum":-3},)"
      R"("solverBalance":{"availabilityBlocks":1,"capsAndMinimums":2,"curriculum":0,"duties":3,"preferences":9}})");
  EXPECT_TRUE(written(objectives, json::Layout::Pretty)
                  .starts_with("{\n  \"compactTeacherDays\": {\n    \"enabled\": true\n  },\n  \"compactGroupDays\""));
  // Both layouts must read back equal on both paths, including the out-of-range values.
  for (const std::string& text : {written(objectives), written(objectives, json::Layout::Pretty)}) {
    EXPECT_EQ(read_direct<RosteringObjectives>(text).value(), objectives);
    EXPECT_EQ(read_buffered<RosteringObjectives>(text).value(), objectives);
  }
}

TEST(RosteringObjectivesJson, ReadsMissingKeysAsDefaultsAndNothingElse) {
  // Both paths must succeed (value() on a failed read would not yield the expected objectives) and
  // equal the expected objectives.
  const auto expect_reads = [](std::string_view json, const RosteringObjectives& expected) {
    EXPECT_EQ(read_direct<RosteringObjectives>(json).value(), expected) << json;
    EXPECT_EQ(read_buffered<RosteringObjectives>(json).value(), expected) << json;
  };
  expect_reads("{}", RosteringObjectives{});
  // An empty array is the positional form with no elements, so every field keeps its default.
  expect_reads("[]", RosteringObjectives{});
  expect_reads(R"({"solverBalance": {"duties": 4}})", with_balance({2, 2, 2, 4, 2}));
  expect_reads(R"({"solverBalance": {"duties": 9}})", with_balance({2, 2, 2, 9, 2}));  // not normalised
  // The positional form fills leading fields in order: [0, 1] sets curriculum and
  // availabilityBlocks, and the rest stay at 2.
  expect_reads(R"({"solverBalance": [0, 1]})", with_balance({0, 1, 2, 2, 2}));
  // Key matching is case-sensitive, so "CompactTeacherDays" is an unknown key and skipped; a
  // repeated unknown key is not refused, unlike a repeated known one.
  expect_reads(R"({"CompactTeacherDays": {}, "extra": [1, {"x": 2}], "extra": null})", RosteringObjectives{});

  RosteringObjectives minimum;
  minimum.min_daily_teaching_slots = {true, 2};
  // Within the setting, "enabled" is required, while a missing minimum defaults to 2.
  expect_reads(R"({"minDailyTeachingSlots": {"enabled": true}})", minimum);
  expect_reads(R"({"minDailyTeachingSlots": [true]})", minimum);
  minimum.min_daily_teaching_slots.minimum = std::numeric_limits<std::int32_t>::min();
  // INT32_MIN is accepted, and keys may come in any order.
  expect_reads(R"({"minDailyTeachingSlots": {"minimum": -2147483648, "enabled": true}})", minimum);

  RosteringObjectives maximum;
  maximum.max_weekly_in_school_slots = {true, 25, false};
  // The maximum defaults to 25 and ignoreBreakGaps to false; the unknown "note" key is skipped.
  expect_reads(R"({"maxWeeklyInSchoolSlots": {"enabled": true, "note": "x"}})", maximum);
  maximum.max_weekly_in_school_slots = {true, 30, false};
  expect_reads(R"({"maxWeeklyInSchoolSlots": [true, 30]})", maximum);

  RosteringObjectives compact;
  compact.compact_teacher_days.enabled = false;
  // The outer array is read by position, and its first element gives compactTeacherDays in array
  // form.
  expect_reads(R"([[false]])", compact);
  expect_reads(R"({"compactTeacherDays": {"weight": 3, "enabled": false}})", compact);
}

// Each malformed text must give this exact message on both paths. A number with a fraction or
// exponent counts as floating point even when its value is whole, which is why 2.5e1 is reported
// as 25.0.
TEST(RosteringObjectivesJson, RefusesWrongShapesOnBothPaths) {
  const struct {
    std::string_view json;
    std::string_view error;
  } cases[] = {
      {"null", "invalid type: null, expected struct RosteringObjectives"},
      {"true", "invalid type: boolean `true`, expected struct RosteringObjectives"},
      {R"({"compactTeacherDays": {}})", "missing field `enabled`"},
      {R"({"compactTeacherDays": true})", "invalid type: boolean `true`, expected struct ObjectiveSetting"},
      {R"({"compactGroupDays": null})", "invalid type: null, expected struct ObjectiveSetting"},
      {R"({"minDailyTeachingSlots": {"minimum": 3}})", "missing field `enabled`"},
      {R"({"minDailyTeachingSlots": null})", "invalid type: null, expected struct MinDailyTeachingSetting"},
      {R"({"maxWeeklyInSchoolSlots": 5})", "invalid type: integer `5`, expected struct MaxWeeklyInSchoolSlotsSetting"},
      {R"({"solverBalance": "x"})", "invalid type: string \"x\", expected struct SolverBalance"},
      {R"({"compactTeacherDays": {"enabled": 1}})", "invalid type: integer `1`, expected a boolean"},
      {R"({"compactTeacherDays": {"enabled": null}})", "invalid type: null, expected a boolean"},
      {R"({"maxWeeklyInSchoolSlots": {"enabled": true, "ignoreBreakGaps": "no"}})",
       "invalid type: string \"no\", expected a boolean"},
      {R"({"minDailyTeachingSlots": {"enabled": true, "minimum": 3.0}})",
       "invalid type: floating point `3.0`, expected i32"},
      {R"({"minDailyTeachingSlots": {"enabled": true, "minimum": 2147483648}})",
       "invalid value: integer `2147483648`, expected i32"},
      {R"({"maxWeeklyInSchoolSlots": {"enabled": true, "maximum": 2.5e1}})",
       "invalid type: floating point `25.0`, expected i32"},
      {R"({"maxWeeklyInSchoolSlots": {"enabled": true, "maximum": null}})", "invalid type: null, expected i32"},
      {R"({"solverBalance": {"duties": 256}})", "invalid value: integer `256`, expected u8"},
      {R"({"solverBalance": {"duties": -1}})", "invalid value: integer `-1`, expected u8"},
      {R"({"solverBalance": {"duties": 2.0}})", "invalid type: floating point `2.0`, expected u8"},
      {R"({"compactTeacherDays": {"enabled": true, "enabled": true}})", "duplicate field `enabled`"},
      {R"({"solverBalance": {}, "solverBalance": {}})", "duplicate field `solverBalance`"},
      {R"({"compactTeacherDays": []})", "invalid length 0, expected struct ObjectiveSetting with 1 element"},
      {R"({"minDailyTeachingSlots": []})", "invalid length 0, expected struct MinDailyTeachingSetting with 2 elements"},
      {R"({"maxWeeklyInSchoolSlots": []})",
       "invalid length 0, expected struct MaxWeeklyInSchoolSlotsSetting with 3 elements"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(outcome(read_direct<RosteringObjectives>(c.json)), c.error) << c.json;
    EXPECT_EQ(outcome(read_buffered<RosteringObjectives>(c.json)), c.error) << c.json;
  }
  // A longer array than the record has keys: worded per path.
  EXPECT_EQ(outcome(read_direct<RosteringObjectives>(R"({"compactTeacherDays": [true, 1]})")), "trailing characters");
  EXPECT_EQ(outcome(read_buffered<RosteringObjectives>(R"({"compactTeacherDays": [true, 1]})")),
            "invalid length 2, expected 1 element in sequence");
  // On the buffered path, an outer array of 7 elements is refused because the record has 6 keys.
  EXPECT_EQ(outcome(read_buffered<RosteringObjectives>("[[true], [true], [true], [false], [false], [], 0]")),
            "invalid length 7, expected 6 elements in sequence");
}

}  // namespace
