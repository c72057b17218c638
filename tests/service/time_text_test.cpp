/*
 * Tests the two text forms of a time of day: parse_time reads an "hours:minutes" text into a
 * TimeOfDay or gives nothing, and format_time writes a TimeOfDay back as two zero-padded hours and
 * minutes.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string_view>

#include "application/dto/time_text.hpp"

namespace {

using quorvel_application::dto::format_time;
using quorvel_application::dto::parse_time;
using quorvel_common::TimeOfDay;

// Leniency covers leading zeros and a single plus sign before each number, and anything after the
// second colon is ignored. Spaces on either side, a minus sign, a sign with no digits, a doubled
// sign, letters and non-ASCII digits all fail.
TEST(ParseTime, ReadsTheFirstTwoColonPiecesLeniently) {
  const struct {
    std::string_view text;
    std::optional<TimeOfDay> time;
  } cases[] = {
      {"08:00", TimeOfDay::hm(8, 0)},
      {"8:5", TimeOfDay::hm(8, 5)},
      {"+8:+05", TimeOfDay::hm(8, 5)},
      {"0008:005", TimeOfDay::hm(8, 5)},
      {"00:00", TimeOfDay::hm(0, 0)},
      {"23:59", TimeOfDay::hm(23, 59)},
      // Only the first two pieces count.
      {"12:30:45", TimeOfDay::hm(12, 30)},
      {"12:30:", TimeOfDay::hm(12, 30)},
      {"12:30:junk", TimeOfDay::hm(12, 30)},
      // Out of range, or not an unsigned 8-bit number.
      {"24:00", std::nullopt},
      {"12:60", std::nullopt},
      {"256:00", std::nullopt},
      {"12:256", std::nullopt},
      // Not two pieces of digits.
      {"12", std::nullopt},
      {"12:", std::nullopt},
      {":30", std::nullopt},
      {"", std::nullopt},
      {" 8:30", std::nullopt},
      {"8:30 ", std::nullopt},
      {"-1:30", std::nullopt},
      {"+:30", std::nullopt},
      {"-:30", std::nullopt},
      {"++8:30", std::nullopt},
      {"8h", std::nullopt},
      {"8:3a", std::nullopt},
      {"\xd9\xa8:30", std::nullopt},  // an Arabic-Indic digit
  };
  // The quotes in the failure message make the empty text and the cases with leading or trailing
  // spaces visible.
  for (const auto& c : cases) EXPECT_EQ(parse_time(c.text), c.time) << '"' << c.text << '"';
}

TEST(FormatTime, WritesHoursAndMinutesDroppingTheRest) {
  // The rest of the time is cut off, not rounded: 09:05:59.9 still writes as "09:05", and a
  // default TimeOfDay writes as "00:00".
  EXPECT_EQ(format_time(TimeOfDay{9, 5, 59, 900'000'000}), "09:05");
  EXPECT_EQ(format_time(TimeOfDay{}), "00:00");
  EXPECT_EQ(format_time(TimeOfDay::hm(23, 59)), "23:59");
}

}  // namespace
