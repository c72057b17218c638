/*
 * Tests the time module: reading RFC 3339 date-times from JSON, parsing and formatting
 * hour:minute, time with a fraction, the space-separated event layout and RFC 3339 text, and
 * DateTime's instant arithmetic. Each parser returns a value or an error, and outcome folds both
 * into one string, formatting a parsed value back so each case table compares a single expected
 * string. JSON readers run through read_text or read_with; read_with tries each input under a
 * direct context built from the source text and under a buffered one, and the two give different
 * messages for a surplus array element.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <string_view>

#include "common/json/read.hpp"
#include "common/time.hpp"

namespace json = quorvel_common::json;
using quorvel_common::DateTime;
using quorvel_common::read_rfc3339;

namespace {

// read_text parses the JSON text and hands the root node to the callback, which fills out.
json::ReadResult<DateTime> read_at(std::string_view text) {
  return json::read_text<DateTime>(text, [](const json::Value& node, const json::ReadContext& ctx, DateTime& out) {
    return read_rfc3339(node, ctx, out);
  });
}

TEST(ReadRfc3339, ReadsUtcAndOffsetTimes) {
  auto utc = read_at(R"("2024-03-05T08:30:00.5Z")");
  ASSERT_TRUE(utc) << utc.error().to_string();
  EXPECT_EQ(utc->year, 2024);
  // The .5 fraction is held as nanoseconds: 0.5 s is 500000000 ns.
  EXPECT_EQ(utc->time.nanosecond, 500000000u);
  EXPECT_EQ(utc->offset_seconds, 0);

  auto offset = read_at(R"("2024-03-05T08:30:00-02:30")");
  ASSERT_TRUE(offset) << offset.error().to_string();
  // Offsets are stored as signed seconds, negative west of UTC: -02:30 is -(7200 + 1800) = -9000.
  EXPECT_EQ(offset->offset_seconds, -(2 * 3600 + 30 * 60));
}

TEST(ReadRfc3339, RefusesOtherTextsAndValues) {
  auto spaced = read_at(R"("2024-03-05 08:30:00Z")");
  ASSERT_FALSE(spaced);
  EXPECT_EQ(spaced.error().message(), "a character literal was not valid");
  // The space in place of T is refused, and the error keeps a position in the text.
  EXPECT_TRUE(spaced.error().has_position());

  auto number = read_at("12");
  ASSERT_FALSE(number);
  // A JSON value that is not a string gets a type error naming the value it found.
  EXPECT_EQ(number.error().message(), "invalid type: integer `12`, expected an RFC 3339 date and time string");
}

}  // namespace

namespace {

using quorvel_common::TimeOfDay;

// The casts narrow to the 8-bit fields, so arguments must stay within 0..255 to keep their value.
TimeOfDay at(int hour, int minute, int second = 0, std::uint32_t nanosecond = 0) {
  return TimeOfDay{static_cast<std::uint8_t>(hour), static_cast<std::uint8_t>(minute),
                   static_cast<std::uint8_t>(second), nanosecond};
}

// The offset defaults to 0, so a DateTime built without one is in UTC.
DateTime date_time(int year, int month, int day, TimeOfDay time, std::int32_t offset_seconds = 0) {
  DateTime out;
  out.year = year;
  out.month = static_cast<std::uint8_t>(month);
  out.day = static_cast<std::uint8_t>(day);
  out.time = time;
  out.offset_seconds = offset_seconds;
  return out;
}

// What a parse gives: the time written back in the same form, or the message.
template <typename Parse, typename Format>
std::string outcome(Parse parse, Format format, std::string_view text) {
  auto parsed = parse(text);
  // A failure is prefixed with "error: ", so its string cannot be mistaken for a formatted time.
  return parsed ? format(*parsed) : "error: " + parsed.error();
}

constexpr std::string_view kLiteral = "error: a character literal was not valid";
constexpr std::string_view kTrailing = "error: unexpected trailing characters; the end of input was expected";

TEST(HourMinute, TakesExactlyTwoDigitsEach) {
  const auto parse = [](std::string_view t) { return quorvel_common::parse_hh_mm(t); };
  const auto format = [](TimeOfDay t) { return quorvel_common::format_hh_mm(t); };
  const struct {
    std::string_view text;
    std::string_view outcome;
  } cases[] = {
      {"08:05", "08:05"},
      {"00:00", "00:00"},
      {"23:59", "23:59"},
      {"8:05", "error: the 'hour' component could not be parsed"},
      {"08:5", "error: the 'minute' component could not be parsed"},
      {"24:00", "error: the 'hour' component could not be parsed"},
      {"08:60", "error: the 'minute' component could not be parsed"},
      {" 08:05", "error: the 'hour' component could not be parsed"},
      {"08.05", kLiteral},
      {"08", kLiteral},
      {"08:05:00", kTrailing},
      {"08:05 ", kTrailing},
      {"", "error: the 'hour' component could not be parsed"},
  };
  // The table shows exactly two digits for each part, hours 0..23 and minutes 0..59; a leading
  // space or empty text fails at the hour, a missing colon gives the literal error, and anything
  // after the minute is reported as trailing.
  for (const auto& c : cases) EXPECT_EQ(outcome(parse, format, c.text), c.outcome) << c.text;
  // Seconds and fractions are dropped, not rounded.
  EXPECT_EQ(quorvel_common::format_hh_mm(at(8, 5, 59, 999999999)), "08:05");
}

TEST(TimeWithFraction, TakesTwoDigitComponentsAndOneToNineFractionDigits) {
  const auto parse = [](std::string_view t) { return quorvel_common::parse_with_fraction(t); };
  const auto format = [](TimeOfDay t) { return quorvel_common::format_with_fraction(t); };
  const struct {
    std::string_view text;
    std::string_view outcome;
  } cases[] = {
      {"08:00:00.0", "08:00:00.0"},
      {"08:00:00.000", "08:00:00.0"},
      {"08:15:00.5", "08:15:00.5"},
      {"08:15:00.50", "08:15:00.5"},
      {"23:59:59.999999999", "23:59:59.999999999"},
      {"00:00:00.000000001", "00:00:00.000000001"},
      {"08:00", kLiteral},
      {"08:00:00", kLiteral},
      {"08-00:00.0", kLiteral},
      {"08:00:00,5", kLiteral},
      {"8:00:00.0", "error: the 'hour' component could not be parsed"},
      {"24:00:00.0", "error: the 'hour' component could not be parsed"},
      {"08:60:00.0", "error: the 'minute' component could not be parsed"},
      {"08:00:6.0", "error: the 'second' component could not be parsed"},
      {"08:00:00.", "error: the 'subsecond' component could not be parsed"},
      {"08:00:00.0000000000", kTrailing},
      {"08:00:00.5Z", kTrailing},
  };
  // Trailing zeros in the fraction are dropped but one digit always stays, so .000 is written as
  // .0 and .50 as .5; a tenth fraction digit is over the nine allowed and is reported as trailing.
  for (const auto& c : cases) EXPECT_EQ(outcome(parse, format, c.text), c.outcome) << c.text;
  // 120000000 ns is 0.12 s, so the fraction is written as .12.
  EXPECT_EQ(quorvel_common::format_with_fraction(at(13, 45, 0, 120000000)), "13:45:00.12");
}

template <typename Read>
json::Status read_with(Read read, std::string_view text, bool buffered, TimeOfDay& out) {
  auto node = json::parse(text);
  EXPECT_TRUE(node.has_value()) << text;
  // The direct context is given the source text; the buffered one is made without it.
  const auto ctx = buffered ? json::ReadContext::buffered() : json::ReadContext::direct(text);
  return read(*node, ctx, out);
}

TEST(TimeWithFraction, ReadsFromAStringOrAnArrayOfFourIntegers) {
  const struct {
    std::string_view json;
    std::string_view outcome;
  } cases[] = {
      {R"("08:00:00.000")", "08:00:00.0"},
      {"[8, 0, 0, 0]", "08:00:00.0"},
      {"[23, 59, 59, 999999999]", "23:59:59.999999999"},
      {R"("08:00")", "a character literal was not valid"},
      {"[]", "expected hour"},
      {"[8]", "expected minute"},
      {"[8, 0]", "expected second"},
      {"[8, 0, 0]", "expected nanosecond"},
      {"[24, 0, 0, 0]", "invalid hour, expected an in-range value"},
      {"[8, 60, 0, 0]", "invalid minute, expected an in-range value"},
      {"[8, 0, 60, 0]", "invalid second, expected an in-range value"},
      {"[8, 0, 0, 1000000000]", "invalid nanosecond, expected an in-range value"},
      {"[256, 0, 0, 0]", "invalid value: integer `256`, expected u8"},
      {"[8, -1, 0, 0]", "invalid value: integer `-1`, expected u8"},
      {"[8, 0, 0, 4294967296]", "invalid value: integer `4294967296`, expected u32"},
      {"[8.0, 0, 0, 0]", "invalid type: floating point `8.0`, expected u8"},
      {"null", "invalid type: null, expected a `Time`"},
      {"800", "invalid type: integer `800`, expected a `Time`"},
  };
  // Both contexts give the same message for every case in this table.
  for (bool buffered : {false, true}) {
    for (const auto& c : cases) {
      TimeOfDay time;
      // The array form is [hour, minute, second, nanosecond]; each element is first checked as a
      // u8 or u32, then against the clock range, so 256 fails as a u8 while 60 passes as a u8 and
      // fails as a minute.
      auto status = read_with(quorvel_common::read_time_with_fraction, c.json, buffered, time);
      EXPECT_EQ(status ? quorvel_common::format_with_fraction(time) : status.error().message(), c.outcome) << c.json;
    }
  }
  // A fifth element: the text reader's trailing error, or the buffered length error.
  TimeOfDay time;
  EXPECT_EQ(read_with(quorvel_common::read_time_with_fraction, "[8, 0, 0, 0, 0]", false, time).error().message(),
            "trailing characters");
  EXPECT_EQ(read_with(quorvel_common::read_time_with_fraction, "[8, 0, 0, 0, 0]", true, time).error().message(),
            "invalid length 5, expected 4 elements in sequence");
}

TEST(HourMinute, ReadsOnlyAString) {
  TimeOfDay time;
  // read_time_hh_mm accepts only a JSON string; an array is a type error, although
  // read_time_with_fraction accepts one.
  ASSERT_TRUE(read_with(quorvel_common::read_time_hh_mm, R"("07:45")", false, time));
  EXPECT_EQ(time, at(7, 45));
  EXPECT_EQ(read_with(quorvel_common::read_time_hh_mm, R"("7:45")", true, time).error().message(),
            "the 'hour' component could not be parsed");
  EXPECT_EQ(read_with(quorvel_common::read_time_hh_mm, "[7, 45]", true, time).error().message(),
            "invalid type: sequence, expected a string");
}

TEST(EventTime, WritesDateTimeWithFractionAndOffsetSeparatedBySpaces) {
  const struct {
    DateTime at;
    std::string_view text;
  } cases[] = {
      {date_time(2024, 3, 5, at(8, 30, 0, 500000000)), "2024-03-05 08:30:00.5 +00:00:00"},
      {date_time(2024, 3, 5, at(8, 30)), "2024-03-05 08:30:00.0 +00:00:00"},
      {date_time(987, 12, 31, at(23, 59, 59, 1)), "0987-12-31 23:59:59.000000001 +00:00:00"},
      {date_time(2024, 3, 5, at(8, 30), -5400), "2024-03-05 08:30:00.0 -01:30:00"},
      {date_time(2024, 3, 5, at(8, 30), 3661), "2024-03-05 08:30:00.0 +01:01:01"},
  };
  for (const auto& c : cases) {
    // The writer pads the year to four digits, keeps at least one fraction digit and always writes
    // a signed offset with seconds: -5400 s is -01:30:00 and 3661 s is +01:01:01. Each text parses
    // back to an equal DateTime.
    EXPECT_EQ(quorvel_common::format_space_separated(c.at), c.text);
    EXPECT_EQ(quorvel_common::parse_space_separated(c.text).value(), c.at) << c.text;
  }
}

TEST(EventTime, ReadsTheSameLayoutWithAShortenedOffset) {
  const auto parse = [](std::string_view t) { return quorvel_common::parse_space_separated(t); };
  const auto format = [](const DateTime& t) { return quorvel_common::format_space_separated(t); };
  const struct {
    std::string_view text;
    std::string_view outcome;
  } cases[] = {
      {"2024-03-05 08:30:00.500 +01", "2024-03-05 08:30:00.5 +01:00:00"},
      {"2024-03-05 08:30:00.5 -01:30", "2024-03-05 08:30:00.5 -01:30:00"},
      {"2024-02-29 00:00:00.0 +00:00:00", "2024-02-29 00:00:00.0 +00:00:00"},
      {"2024-03-05T08:30:00.5 +00:00:00", kLiteral},
      {"2024-03-05 08:30:00 +00:00:00", kLiteral},
      {"2024-03-05 08:30:00.5", kLiteral},
      {"2024-03-05 08:30:00.5 00:00:00", "error: the 'offset hour' component could not be parsed"},
      {"2024-03-05 08:30:00.5 +00:00:00Z", kTrailing},
      {"2023-02-29 00:00:00.0 +00", "error: the 'day' component could not be parsed"},
      {"2024-13-01 00:00:00.0 +00", "error: the 'month' component could not be parsed"},
      {"24-03-05 08:30:00.5 +00", "error: the 'year' component could not be parsed"},
  };
  // Parsing accepts an offset of hours alone or hours and minutes, but the sign and a fraction are
  // required. The day is checked against the month in that year, so 2024-02-29 parses and
  // 2023-02-29 fails at the day; a two-digit year is refused.
  for (const auto& c : cases) EXPECT_EQ(outcome(parse, format, c.text), c.outcome) << c.text;
}

TEST(Rfc3339, WritesUtcWithZAndTheFractionOnlyWhenThereIsOne) {
  const struct {
    DateTime at;
    std::string_view text;
  } cases[] = {
      {date_time(2024, 3, 5, at(8, 30)), "2024-03-05T08:30:00Z"},
      {date_time(2024, 3, 5, at(8, 30, 1, 500000000)), "2024-03-05T08:30:01.5Z"},
      {date_time(2024, 3, 5, at(8, 30, 1, 120)), "2024-03-05T08:30:01.00000012Z"},
      {date_time(2024, 3, 5, at(8, 30), 5400), "2024-03-05T08:30:00+01:30"},
      {date_time(2024, 3, 5, at(8, 30), -3600), "2024-03-05T08:30:00-01:00"},
  };
  // A zero offset is written as Z and the fraction only when nonzero, with trailing zeros trimmed:
  // 120 ns becomes .00000012.
  for (const auto& c : cases) EXPECT_EQ(quorvel_common::format_rfc3339(c.at).value(), c.text);

  // A five-digit year cannot be written. An offset with leftover seconds (30 s) has no RFC 3339
  // form, and an offset of a whole day fails on its hour.
  EXPECT_EQ(quorvel_common::format_rfc3339(date_time(10000, 1, 1, at(0, 0))).error(),
            "The year component cannot be formatted into the requested format.");
  EXPECT_EQ(quorvel_common::format_rfc3339(date_time(2024, 1, 1, at(0, 0), 30)).error(),
            "The offset_second component cannot be formatted into the requested format.");
  EXPECT_EQ(quorvel_common::format_rfc3339(date_time(2024, 1, 1, at(0, 0), 24 * 3600)).error(),
            "The offset_hour component cannot be formatted into the requested format.");
}

TEST(Rfc3339, ReadsZOrANumericOffset) {
  const auto parse = [](std::string_view t) { return quorvel_common::parse_rfc3339(t); };
  const auto format = [](const DateTime& t) { return quorvel_common::format_rfc3339(t).value(); };
  const struct {
    std::string_view text;
    std::string_view outcome;
  } cases[] = {
      {"2024-03-05T08:30:00Z", "2024-03-05T08:30:00Z"},
      {"2024-03-05t08:30:00.500z", "2024-03-05T08:30:00.5Z"},
      {"2024-03-05T08:30:00.1234567891234Z", "2024-03-05T08:30:00.123456789Z"},
      {"2024-03-05T08:30:00+00:00", "2024-03-05T08:30:00Z"},
      {"2024-03-05T08:30:00-02:30", "2024-03-05T08:30:00-02:30"},
      {"2024-03-05 08:30:00Z", kLiteral},
      {"2024-03-05T08:30:00", "error: the 'offset hour' component could not be parsed"},
      {"2024-03-05T08:30:00+01", kLiteral},
      {"2024-03-05T24:00:00Z", "error: the 'hour' component could not be parsed"},
      {"2024-03-05T08:30:00.Z", "error: the 'subsecond' component could not be parsed"},
      {"2024-03-05T08:30:00Z ", kTrailing},
  };
  // Lower-case t and z are accepted, and a fraction longer than nine digits is cut to nine. A
  // +00:00 offset is written back as Z. No offset fails at the offset hour, and +01 without
  // minutes is refused, unlike in the space-separated layout.
  for (const auto& c : cases) EXPECT_EQ(outcome(parse, format, c.text), c.outcome) << c.text;
}

TEST(DateTimeClock, OrdersByTheInstantAndRoundTripsTheCurrentTime) {
  // unix_seconds counts from 1970-01-01 UTC with the offset taken off, so 08:30 at +01:00 is the
  // same instant as 07:30 UTC. 2000-03-01 is 11017 days on: 10957 through 1999, plus 31 and 29 in
  // 2000, and 11017 × 86400 = 951868800.
  EXPECT_EQ(date_time(1970, 1, 1, at(0, 0)).unix_seconds(), 0);
  EXPECT_EQ(date_time(2024, 3, 5, at(8, 30), 3600).unix_seconds(), date_time(2024, 3, 5, at(7, 30)).unix_seconds());
  EXPECT_EQ(date_time(2000, 3, 1, at(0, 0)).unix_seconds(), 951868800);

  // now_utc has a zero offset, and both text layouts keep all nine fraction digits, so the current
  // time survives either round trip unchanged.
  const DateTime now = DateTime::now_utc();
  EXPECT_GE(now.year, 2024);
  EXPECT_EQ(now.offset_seconds, 0);
  EXPECT_EQ(quorvel_common::parse_space_separated(quorvel_common::format_space_separated(now)).value(), now);
  EXPECT_EQ(quorvel_common::parse_rfc3339(quorvel_common::format_rfc3339(now).value()).value(), now);
}

TEST(DateTimeClock, StepsBackAcrossDaysMonthsAndYearsKeepingOffsetAndFraction) {
  struct Case {
    DateTime from;
    std::int64_t seconds;
    DateTime expected;
  };
  const Case cases[] = {
      {date_time(2024, 9, 2, at(8, 15)), 0, date_time(2024, 9, 2, at(8, 15))},
      {date_time(2024, 9, 2, at(8, 15)), 7200, date_time(2024, 9, 2, at(6, 15))},
      {date_time(2024, 3, 1, at(1, 0)), 3600 * 2, date_time(2024, 2, 29, at(23, 0))},
      {date_time(2024, 1, 1, at(0, 0)), 1, date_time(2023, 12, 31, at(23, 59, 59))},
      {date_time(2024, 3, 5, at(0, 30), 3600), 3600, date_time(2024, 3, 4, at(23, 30), 3600)},
      {date_time(1970, 1, 1, at(0, 0)), 86400, date_time(1969, 12, 31, at(0, 0))},
      {date_time(2024, 9, 2, at(8, 15, 0, 250'000'000)), 6 * 86400, date_time(2024, 8, 27, at(8, 15, 0, 250'000'000))},
  };
  for (const auto& c : cases) {
    // minus_seconds crosses day, month and year boundaries, including the leap day and dates
    // before 1970, and keeps the nanoseconds.
    EXPECT_EQ(c.from.minus_seconds(c.seconds), c.expected) << c.seconds;
    // The gap in unix seconds between the start and the result must equal the step, so the result
    // stays on the same time line as the start.
    EXPECT_EQ(c.from.unix_seconds() - c.from.minus_seconds(c.seconds).unix_seconds(), c.seconds);
  }
}

}  // namespace
