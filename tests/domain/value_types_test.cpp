/*
 * Checks the JSON form of four school enums: DayOfWeek, SlotKind, TeacherSlotAvoidanceLevel and
 * ComplementaryScheduling. Each value is written as its name and reads back on the direct and
 * buffered paths, including the single-key map form. The direct reader takes only exact names and
 * maps. The buffered reader also takes an integer variant index. The expected error texts are
 * checked on both paths.
 */
#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "domain/school/value_types.hpp"
#include "json_paths.hpp"

namespace {

using namespace quorvel_domain::school;
using namespace quorvel_test;

// Writes every variant and reads it back on both paths.
template <typename E, std::size_t N>
void expect_names_round_trip(const std::array<std::string_view, N>& names) {
  for (std::size_t i = 0; i < N; ++i) {
    // Assumes that enum value i is the variant named by names[i], so the names arrays must follow
    // declaration order.
    const auto value = static_cast<E>(i);
    const std::string text = "\"" + std::string(names[i]) + "\"";
    EXPECT_EQ(written(value), text);
    EXPECT_EQ(value_text(value), text);
    EXPECT_EQ(read_direct<E>(text).value(), value) << text;
    EXPECT_EQ(read_buffered<E>(text).value(), value) << text;
    // The map form, with the name as the only key and null as its value, is also accepted.
    EXPECT_EQ(read_direct<E>("{" + text + ": null}").value(), value) << text;
  }
}

TEST(ValueTypesJson, EveryVariantIsWrittenAsItsNameAndReadBack) {
  expect_names_round_trip<DayOfWeek>(kDayOfWeekNames);
  expect_names_round_trip<SlotKind>(kSlotKindNames);
  expect_names_round_trip<TeacherSlotAvoidanceLevel>(kAvoidanceLevelNames);
  expect_names_round_trip<ComplementaryScheduling>(kSchedulingNames);
  EXPECT_EQ(written(ComplementaryScheduling::Together), "\"together\"");
  EXPECT_EQ(to_string(DayOfWeek::Sunday), "Sunday");
  // kAllDays lists the days in enum order, so its entry 6 has index 6.
  EXPECT_EQ(index_of(kAllDays[6]), 6u);
}

// What reading `json` gives on the direct path and on the buffered path.
template <typename E>
std::pair<std::string, std::string> outcomes(std::string_view json) {
  return {outcome(read_direct<E>(json)), outcome(read_buffered<E>(json))};
}

TEST(ValueTypesJson, ReadersTakeExactNamesAndBufferedVariantIndexes) {
  const std::string days =
      "expected one of `Monday`, `Tuesday`, `Wednesday`, `Thursday`, `Friday`, `Saturday`, `Sunday`";
  const std::string ok = "ok";
  using Outcomes = std::pair<std::string, std::string>;

  // Names are case-sensitive and untrimmed, unlike subject colours: "monday" and "Monday " both
  // fail on both paths.
  EXPECT_EQ(outcomes<DayOfWeek>("\"monday\""),
            Outcomes("unknown variant `monday`, " + days, "unknown variant `monday`, " + days));
  EXPECT_EQ(outcomes<DayOfWeek>("\"Monday \""),
            Outcomes("unknown variant `Monday `, " + days, "unknown variant `Monday `, " + days));
  // Only the buffered path takes integers, as variant indexes: 6 reads as Sunday, 7 is out of
  // range for seven variants, and -1 and 1.0 are not indexes at all.
  EXPECT_EQ(outcomes<DayOfWeek>("6"), Outcomes("invalid type: integer `6`, expected enum DayOfWeek", ok));
  EXPECT_EQ(read_buffered<DayOfWeek>("6").value(), DayOfWeek::Sunday);
  EXPECT_EQ(outcomes<DayOfWeek>("7"), Outcomes("invalid type: integer `7`, expected enum DayOfWeek",
                                               "invalid value: integer `7`, expected variant index 0 <= i < 7"));
  EXPECT_EQ(outcomes<DayOfWeek>("-1"), Outcomes("invalid type: integer `-1`, expected enum DayOfWeek",
                                                "invalid type: integer `-1`, expected string or map"));
  EXPECT_EQ(outcomes<DayOfWeek>("1.0"), Outcomes("invalid type: floating point `1.0`, expected enum DayOfWeek",
                                                 "invalid type: floating point `1.0`, expected string or map"));
  EXPECT_EQ(outcomes<DayOfWeek>("null"),
            Outcomes("invalid type: null, expected enum DayOfWeek", "invalid type: null, expected string or map"));
  // In the map form the value must be null. The buffered path reports that a map with two keys is
  // not a single variant.
  EXPECT_EQ(outcomes<DayOfWeek>(R"({"Monday":null})"), Outcomes(ok, ok));
  EXPECT_EQ(outcomes<DayOfWeek>(R"({"Monday":1})"),
            Outcomes("invalid type: integer `1`, expected unit", "invalid type: integer `1`, expected unit"));
  EXPECT_EQ(outcomes<DayOfWeek>(R"({"Monday":null,"Friday":null})").second,
            "invalid value: map, expected map with a single key");

  // Each enum has its own spelling: SlotKind uses Class and Break, while ComplementaryScheduling
  // uses lower-case names, so "Together" is rejected.
  EXPECT_EQ(outcomes<SlotKind>("\"break\"").first, "unknown variant `break`, expected `Class` or `Break`");
  EXPECT_EQ(read_buffered<SlotKind>("1").value(), SlotKind::Break);
  EXPECT_EQ(outcomes<SlotKind>("2").second, "invalid value: integer `2`, expected variant index 0 <= i < 2");

  EXPECT_EQ(outcomes<TeacherSlotAvoidanceLevel>("\"Medium\"").first,
            "unknown variant `Medium`, expected one of `Soft`, `Strong`, `Blocked`");
  EXPECT_EQ(outcomes<TeacherSlotAvoidanceLevel>("3").second,
            "invalid value: integer `3`, expected variant index 0 <= i < 3");
  EXPECT_EQ(outcomes<TeacherSlotAvoidanceLevel>("true"),
            Outcomes("invalid type: boolean `true`, expected enum TeacherSlotAvoidanceLevel",
                     "invalid type: boolean `true`, expected string or map"));

  EXPECT_EQ(outcomes<ComplementaryScheduling>("\"Together\"").first,
            "unknown variant `Together`, expected `independent` or `together`");
  EXPECT_EQ(read_buffered<ComplementaryScheduling>("1").value(), ComplementaryScheduling::Together);
  EXPECT_EQ(outcomes<ComplementaryScheduling>("2").second,
            "invalid value: integer `2`, expected variant index 0 <= i < 2");
}

}  // namespace
