#pragma once

#include <compare>
#include <cstdint>
#include <string>
#include <string_view>

#include "common/json/read.hpp"
#include "common/result.hpp"

namespace quorvel_common {

// A time of day: hour, minute, second and nanosecond, compared chronologically.
struct TimeOfDay {
  std::uint8_t hour = 0;
  std::uint8_t minute = 0;
  std::uint8_t second = 0;
  std::uint32_t nanosecond = 0;

  static Result<TimeOfDay, std::string> from_hms_nano(std::uint32_t hour, std::uint32_t minute, std::uint32_t second,
                                                      std::uint32_t nanosecond);
  static TimeOfDay hm(std::uint8_t hour, std::uint8_t minute) { return {hour, minute, 0, 0}; }

  auto operator<=>(const TimeOfDay&) const = default;
  bool operator==(const TimeOfDay&) const = default;
};

// "HH:MM": seconds and fraction dropped, not rounded.
std::string format_hh_mm(TimeOfDay time);
// Exactly two hour digits (00-23), ":", two minute digits (00-59), nothing
// else. On failure, the time parser's message.
Result<TimeOfDay, std::string> parse_hh_mm(std::string_view text);

// "HH:MM:SS.f": the fraction with the fewest digits that give it exactly,
// at least one ("08:00:00.0", "08:15:00.5").
std::string format_with_fraction(TimeOfDay time);
// The same shape with one to nine fraction digits. Messages:
// "a character literal was not valid", "the 'hour' component could not be
// parsed" (hour, minute, second, subsecond), "unexpected trailing
// characters; the end of input was expected".
Result<TimeOfDay, std::string> parse_with_fraction(std::string_view text);

// The fraction digits of a nanosecond count: fewest digits, at least one.
std::string fraction_digits(std::uint32_t nanosecond);

// A date and time of day with an offset from UTC in seconds.
struct DateTime {
  std::int32_t year = 1970;
  std::uint8_t month = 1;
  std::uint8_t day = 1;
  TimeOfDay time;
  std::int32_t offset_seconds = 0;

  // The current time in UTC, to the nanosecond.
  static DateTime now_utc();
  // Seconds and nanoseconds since the Unix epoch, for ordering and arithmetic.
  std::int64_t unix_seconds() const;
  // The instant `seconds` earlier, in the same offset, the fraction kept.
  DateTime minus_seconds(std::int64_t seconds) const;

  bool operator==(const DateTime&) const = default;
};

// "YYYY-MM-DD hh:mm:ss.f +hh:mm:ss".
std::string format_space_separated(const DateTime& at);
// The same layout; the offset's minutes and seconds may be left out.
Result<DateTime, std::string> parse_space_separated(std::string_view text);

// RFC 3339 with "T"; the fraction only when not zero (fewest digits); "Z" for
// UTC, else "+hh:mm". A year outside 0-9999, an offset beyond 23 hours or an
// offset with seconds cannot be written: "The year component cannot be
// formatted into the requested format." (offset_hour, offset_second).
Result<std::string, std::string> format_rfc3339(const DateTime& at);
Result<DateTime, std::string> parse_rfc3339(std::string_view text);

// The time of day as events and roster records carry it: the string
// "HH:MM:SS.f", or in place of it an array of hour, minute, second and
// nanosecond.
json::Status read_time_with_fraction(const json::Value& node, const json::ReadContext& ctx, TimeOfDay& out);
// The "HH:MM" string of snapshots.
json::Status read_time_hh_mm(const json::Value& node, const json::ReadContext& ctx, TimeOfDay& out);
// An RFC 3339 string (roster edit times, solve times); a text that does not
// parse fails with the parser's message.
json::Status read_rfc3339(const json::Value& node, const json::ReadContext& ctx, DateTime& out);
// A "YYYY-MM-DD hh:mm:ss.f +hh:mm:ss" string (the event log's envelope).
json::Status read_space_separated(const json::Value& node, const json::ReadContext& ctx, DateTime& out);

}  // namespace quorvel_common
