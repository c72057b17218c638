/*
 * Converts times of day and dates to and from fixed text layouts (HH:MM, HH:MM:SS.fraction, RFC
 * 3339, and a space-separated date, time and offset) and reads them from JSON values. Each parser
 * drives one LayoutParser cursor through its layout step by step, stops at the first failing step
 * with a message naming that component, and ends with end() so nothing may trail. The JSON readers
 * parse a node's string, or for the fractional time a four-element array, with these functions and
 * attach any failure to the node through the read context. Date arithmetic goes through
 * std::chrono calendar days.
 */
#include "common/time.hpp"

#include <chrono>
#include <cstdlib>

#include <fmt/format.h>

namespace quorvel_common {

namespace {

// These texts are the errors returned for a wrong separator and for leftover input, whatever the
// layout.
constexpr std::string_view kInvalidLiteral = "a character literal was not valid";
constexpr std::string_view kTrailing = "unexpected trailing characters; the end of input was expected";

std::string component_error(std::string_view name) {
  return fmt::format("the '{}' component could not be parsed", name);
}

// A cursor over a text being parsed against a fixed layout, producing the
// messages of the date and time parser.
class LayoutParser {
 public:
  // The cursor only moves forward, and number() and literal() move it only on success.
  explicit LayoutParser(std::string_view text) : text_(text) {}

  // Exactly `digits` decimal digits with a value in [min, max].
  Result<std::uint32_t, std::string> number(std::string_view name, std::size_t digits, std::uint32_t min,
                                            std::uint32_t max) {
    // The width is fixed: "7:05" fails as hour because "7:" is not two digits. The range is
    // checked after all digits are read, so "24" against a maximum of 23 also fails as hour.
    if (pos_ + digits > text_.size()) return tl::make_unexpected(component_error(name));
    std::uint32_t value = 0;
    for (std::size_t i = 0; i < digits; ++i) {
      const char c = text_[pos_ + i];
      if (c < '0' || c > '9') return tl::make_unexpected(component_error(name));
      value = value * 10 + static_cast<std::uint32_t>(c - '0');
    }
    if (value < min || value > max) return tl::make_unexpected(component_error(name));
    pos_ += digits;
    return value;
  }

  // One to nine digits of a fraction of a second, as nanoseconds.
  Result<std::uint32_t, std::string> fraction() {
    std::uint32_t value = 0;
    std::size_t count = 0;
    // Reads at most nine digits and scales them to nanoseconds: "5" becomes 500000000 and "123"
    // becomes 123000000. A tenth digit is left unread for the caller: parse_with_fraction rejects
    // it as trailing, while parse_rfc3339 skips it.
    while (count < 9 && pos_ < text_.size() && text_[pos_] >= '0' && text_[pos_] <= '9') {
      value = value * 10 + static_cast<std::uint32_t>(text_[pos_] - '0');
      ++pos_;
      ++count;
    }
    if (count == 0) return tl::make_unexpected(component_error("subsecond"));
    for (std::size_t i = count; i < 9; ++i) value *= 10;
    return value;
  }

  Result<void, std::string> literal(char c) {
    if (pos_ >= text_.size() || text_[pos_] != c) return tl::make_unexpected(std::string(kInvalidLiteral));
    ++pos_;
    return {};
  }

  // Unlike literal(), a missing character is not an error; this serves optional and alternative
  // characters.
  bool accept(char c) {
    if (pos_ < text_.size() && text_[pos_] == c) {
      ++pos_;
      return true;
    }
    return false;
  }

  bool at_end() const { return pos_ >= text_.size(); }
  char peek() const { return at_end() ? '\0' : text_[pos_]; }
  void skip_digits() {
    while (!at_end() && text_[pos_] >= '0' && text_[pos_] <= '9') ++pos_;
  }

  Result<void, std::string> end() {
    if (!at_end()) return tl::make_unexpected(std::string(kTrailing));
    return {};
  }

 private:
  std::string_view text_;
  std::size_t pos_ = 0;
};

// The fraction is mandatory here: "12:30:00" fails on the '.' literal.
Result<TimeOfDay, std::string> parse_hms_fraction(LayoutParser& p) {
  QUORVEL_TRY_ASSIGN(hour, p.number("hour", 2, 0, 23));
  QUORVEL_TRY(p.literal(':'));
  QUORVEL_TRY_ASSIGN(minute, p.number("minute", 2, 0, 59));
  QUORVEL_TRY(p.literal(':'));
  QUORVEL_TRY_ASSIGN(second, p.number("second", 2, 0, 59));
  QUORVEL_TRY(p.literal('.'));
  QUORVEL_TRY_ASSIGN(nanosecond, p.fraction());
  return TimeOfDay{static_cast<std::uint8_t>(hour), static_cast<std::uint8_t>(minute),
                   static_cast<std::uint8_t>(second), nanosecond};
}

// Uses the chrono calendar, so leap years count: February 2024 has 29 days and February 1900 has
// 28.
std::uint8_t days_in_month(std::int32_t year, std::uint32_t month) {
  using namespace std::chrono;
  return static_cast<std::uint8_t>(static_cast<unsigned>(
      year_month_day_last(std::chrono::year(year), month_day_last(std::chrono::month(month))).day()));
}

Result<DateTime, std::string> parse_date(LayoutParser& p) {
  QUORVEL_TRY_ASSIGN(year, p.number("year", 4, 0, 9999));
  QUORVEL_TRY(p.literal('-'));
  QUORVEL_TRY_ASSIGN(month, p.number("month", 2, 1, 12));
  QUORVEL_TRY(p.literal('-'));
  QUORVEL_TRY_ASSIGN(day, p.number("day", 2, 1, 31));
  // The day first passes the generic 1-31 range, then is checked against its month, so
  // "2023-02-29" fails as the day component.
  if (day > days_in_month(static_cast<std::int32_t>(year), month)) {
    return tl::make_unexpected(component_error("day"));
  }
  // Only the date fields are set here; callers fill in the time and the offset.
  DateTime at;
  at.year = static_cast<std::int32_t>(year);
  at.month = static_cast<std::uint8_t>(month);
  at.day = static_cast<std::uint8_t>(day);
  return at;
}

// The sign before an offset's hours: +1 or -1.
Result<int, std::string> parse_offset_sign(LayoutParser& p) {
  // A missing sign is reported as an error in the offset hour component.
  if (p.accept('+')) return 1;
  if (p.accept('-')) return -1;
  return tl::make_unexpected(component_error("offset hour"));
}

}  // namespace

Result<TimeOfDay, std::string> TimeOfDay::from_hms_nano(std::uint32_t hour, std::uint32_t minute, std::uint32_t second,
                                                        std::uint32_t nanosecond) {
  // Errors are the bare component name; read_time_with_fraction wraps it into a full message.
  if (hour > 23) return tl::make_unexpected(std::string("hour"));
  if (minute > 59) return tl::make_unexpected(std::string("minute"));
  if (second > 59) return tl::make_unexpected(std::string("second"));
  if (nanosecond > 999'999'999) return tl::make_unexpected(std::string("nanosecond"));
  return TimeOfDay{static_cast<std::uint8_t>(hour), static_cast<std::uint8_t>(minute),
                   static_cast<std::uint8_t>(second), nanosecond};
}

std::string format_hh_mm(TimeOfDay time) { return fmt::format("{:02}:{:02}", time.hour, time.minute); }

Result<TimeOfDay, std::string> parse_hh_mm(std::string_view text) {
  LayoutParser p(text);
  QUORVEL_TRY_ASSIGN(hour, p.number("hour", 2, 0, 23));
  QUORVEL_TRY(p.literal(':'));
  QUORVEL_TRY_ASSIGN(minute, p.number("minute", 2, 0, 59));
  QUORVEL_TRY(p.end());
  return TimeOfDay::hm(static_cast<std::uint8_t>(hour), static_cast<std::uint8_t>(minute));
}

// Formats nine digits, then drops trailing zeros: 500000000 gives "5" and 120000 gives "00012".
// Zero gives "0", so a formatted time always has a fraction.
std::string fraction_digits(std::uint32_t nanosecond) {
  if (nanosecond == 0) return "0";
  std::string digits = fmt::format("{:09}", nanosecond);
  while (digits.back() == '0') digits.pop_back();
  return digits;
}

std::string format_with_fraction(TimeOfDay time) {
  return fmt::format("{:02}:{:02}:{:02}.{}", time.hour, time.minute, time.second, fraction_digits(time.nanosecond));
}

Result<TimeOfDay, std::string> parse_with_fraction(std::string_view text) {
  LayoutParser p(text);
  auto time = parse_hms_fraction(p);
  // The error has the same result type, so it passes through unchanged.
  if (!time) return time;
  QUORVEL_TRY(p.end());
  return time;
}

DateTime DateTime::now_utc() {
  using namespace std::chrono;
  const auto now = system_clock::now();
  // floor gives the start of the current UTC day, and the remainder is the nanoseconds since
  // midnight, split into fields below.
  const auto days = floor<std::chrono::days>(now);
  const year_month_day date(days);
  const auto since_midnight = duration_cast<nanoseconds>(now - days);
  const auto total_ns = static_cast<std::uint64_t>(since_midnight.count());
  DateTime at;
  at.year = static_cast<int>(date.year());
  at.month = static_cast<std::uint8_t>(static_cast<unsigned>(date.month()));
  at.day = static_cast<std::uint8_t>(static_cast<unsigned>(date.day()));
  const std::uint64_t seconds = total_ns / 1'000'000'000ULL;
  at.time = TimeOfDay{static_cast<std::uint8_t>(seconds / 3600), static_cast<std::uint8_t>(seconds / 60 % 60),
                      static_cast<std::uint8_t>(seconds % 60), static_cast<std::uint32_t>(total_ns % 1'000'000'000ULL)};
  return at;
}

std::int64_t DateTime::unix_seconds() const {
  using namespace std::chrono;
  const sys_days days{year_month_day(std::chrono::year(year), std::chrono::month(month), std::chrono::day(day))};
  // Nanoseconds are ignored. Subtracting the offset turns local wall time into UTC: 1970-01-02
  // 01:00:00 at +01:00 gives 86400 + 3600 - 3600 = 86400.
  return days.time_since_epoch().count() * 86400LL + time.hour * 3600LL + time.minute * 60LL + time.second -
         offset_seconds;
}

DateTime DateTime::minus_seconds(std::int64_t seconds) const {
  using namespace std::chrono;
  // Works in local wall-clock seconds, adding the offset back, so the result shows the same
  // offset.
  const std::int64_t local = unix_seconds() + offset_seconds - seconds;
  // Floor division for negative values: local -1 gives day -1 and in_day 86399, which is 23:59:59
  // on 1969-12-31. Plain division would give day 0 and a negative remainder.
  const sys_days days{std::chrono::days(local >= 0 ? local / 86400 : (local - 86399) / 86400)};
  const std::int64_t in_day = local - days.time_since_epoch().count() * 86400LL;
  const year_month_day date(days);
  // Copying *this keeps the offset and the nanosecond; only the date, hour, minute and second are
  // replaced.
  DateTime at = *this;
  at.year = static_cast<int>(date.year());
  at.month = static_cast<std::uint8_t>(static_cast<unsigned>(date.month()));
  at.day = static_cast<std::uint8_t>(static_cast<unsigned>(date.day()));
  at.time.hour = static_cast<std::uint8_t>(in_day / 3600);
  at.time.minute = static_cast<std::uint8_t>(in_day / 60 % 60);
  at.time.second = static_cast<std::uint8_t>(in_day % 60);
  return at;
}

std::string format_space_separated(const DateTime& at) {
  // The sign is printed on its own and the magnitude split into hours, minutes and seconds, so
  // -5400 gives "-01:30:00". The seconds are always written and the time always has a fraction, so
  // 2024-03-05 12:30 at UTC prints "2024-03-05 12:30:00.0 +00:00:00".
  const std::int32_t magnitude = std::abs(at.offset_seconds);
  return fmt::format("{:04}-{:02}-{:02} {} {}{:02}:{:02}:{:02}", at.year, at.month, at.day,
                     format_with_fraction(at.time), at.offset_seconds < 0 ? '-' : '+', magnitude / 3600,
                     magnitude / 60 % 60, magnitude % 60);
}

Result<DateTime, std::string> parse_space_separated(std::string_view text) {
  LayoutParser p(text);
  auto date = parse_date(p);
  // parse_date returns this same result type, so its error passes straight through; the time error
  // below has to be rewrapped.
  if (!date) return date;
  DateTime at = *date;
  QUORVEL_TRY(p.literal(' '));
  auto time = parse_hms_fraction(p);
  if (!time) return tl::make_unexpected(time.error());
  at.time = *time;
  QUORVEL_TRY(p.literal(' '));
  QUORVEL_TRY_ASSIGN(sign, parse_offset_sign(p));
  // Offset hours up to 25 are accepted here. The offset's minutes and seconds are each optional,
  // so "+05" gives 18000 and "-01:30" gives -5400.
  QUORVEL_TRY_ASSIGN(offset_hour, p.number("offset hour", 2, 0, 25));
  std::uint32_t offset_minute = 0;
  std::uint32_t offset_second = 0;
  if (p.accept(':')) {
    QUORVEL_TRY_ASSIGN(minute, p.number("offset minute", 2, 0, 59));
    offset_minute = minute;
    if (p.accept(':')) {
      QUORVEL_TRY_ASSIGN(second, p.number("offset second", 2, 0, 59));
      offset_second = second;
    }
  }
  QUORVEL_TRY(p.end());
  // The sign applies to the whole offset, including its minutes and seconds.
  at.offset_seconds = sign * static_cast<std::int32_t>(offset_hour * 3600 + offset_minute * 60 + offset_second);
  return at;
}

Result<std::string, std::string> format_rfc3339(const DateTime& at) {
  auto cannot = [](std::string_view name) {
    return tl::make_unexpected(fmt::format("The {} component cannot be formatted into the requested format.", name));
  };
  // Only what the layout can express is written: a four-digit year, offset hours below 24 and
  // offsets in whole minutes. Anything else returns an error naming the component.
  if (at.year < 0 || at.year > 9999) return cannot("year");
  const std::int32_t magnitude = std::abs(at.offset_seconds);
  if (magnitude / 3600 > 23) return cannot("offset_hour");
  if (magnitude % 60 != 0) return cannot("offset_second");
  std::string out = fmt::format("{:04}-{:02}-{:02}T{:02}:{:02}:{:02}", at.year, at.month, at.day, at.time.hour,
                                at.time.minute, at.time.second);
  if (at.time.nanosecond != 0) {
    // Appended in two steps: "." + string trips GCC 12's -Wrestrict at -O2.
    out += '.';
    out += fraction_digits(at.time.nanosecond);
  }
  // A zero offset is written as Z, including one parsed from "+00:00" or "-00:00". A nonzero
  // offset uses hours and minutes, so 19800 writes "+05:30".
  if (at.offset_seconds == 0) {
    out += 'Z';
  } else {
    out += fmt::format("{}{:02}:{:02}", at.offset_seconds < 0 ? '-' : '+', magnitude / 3600, magnitude / 60 % 60);
  }
  return out;
}

Result<DateTime, std::string> parse_rfc3339(std::string_view text) {
  LayoutParser p(text);
  auto date = parse_date(p);
  if (!date) return date;
  DateTime at = *date;
  // Either case of the date-time separator is accepted.
  if (!p.accept('T') && !p.accept('t')) return tl::make_unexpected(std::string(kInvalidLiteral));
  QUORVEL_TRY_ASSIGN(hour, p.number("hour", 2, 0, 23));
  QUORVEL_TRY(p.literal(':'));
  QUORVEL_TRY_ASSIGN(minute, p.number("minute", 2, 0, 59));
  QUORVEL_TRY(p.literal(':'));
  QUORVEL_TRY_ASSIGN(second, p.number("second", 2, 0, 59));
  std::uint32_t nanosecond = 0;
  // Unlike parse_with_fraction, the fraction is optional here.
  if (p.accept('.')) {
    QUORVEL_TRY_ASSIGN(fraction, p.fraction());
    nanosecond = fraction;
    p.skip_digits();  // digits beyond nanoseconds carry no information we keep
  }
  at.time = TimeOfDay{static_cast<std::uint8_t>(hour), static_cast<std::uint8_t>(minute),
                      static_cast<std::uint8_t>(second), nanosecond};
  // An offset is required, either Z/z or a signed HH:MM, and its hours go only to 23 here.
  if (p.accept('Z') || p.accept('z')) {
    at.offset_seconds = 0;
  } else {
    QUORVEL_TRY_ASSIGN(sign, parse_offset_sign(p));
    QUORVEL_TRY_ASSIGN(offset_hour, p.number("offset hour", 2, 0, 23));
    QUORVEL_TRY(p.literal(':'));
    QUORVEL_TRY_ASSIGN(offset_minute, p.number("offset minute", 2, 0, 59));
    at.offset_seconds = sign * static_cast<std::int32_t>(offset_hour * 3600 + offset_minute * 60);
  }
  QUORVEL_TRY(p.end());
  return at;
}

json::Status read_time_with_fraction(const json::Value& node, const json::ReadContext& ctx, TimeOfDay& out) {
  // Accepts either the "HH:MM:SS.fraction" text or an array [hour, minute, second, nanosecond].
  if (node.is_string()) {
    auto parsed = parse_with_fraction(node.as_string());
    if (!parsed) return tl::make_unexpected(ctx.at(json::custom(parsed.error()), node));
    out = *parsed;
    return {};
  }
  if (node.is_array()) {
    const auto& items = node.as_array();
    static constexpr std::string_view kNames[] = {"hour", "minute", "second", "nanosecond"};
    std::uint8_t hms[3] = {};
    std::uint32_t nanosecond = 0;
    for (std::size_t i = 0; i < 4; ++i) {
      // A short array names the first missing component, so a two-element array gives "expected
      // second".
      if (i >= items.size()) {
        return tl::make_unexpected(ctx.at(json::custom(fmt::format("expected {}", kNames[i])), node));
      }
      // The first three elements are read into uint8_t fields and the fourth into a uint32_t; the
      // first failing element's own error is returned.
      auto status = i < 3 ? json::read_value(items[i], ctx, hms[i]) : json::read_value(items[i], ctx, nanosecond);
      if (!status) return status;
    }
    // Extra elements are refused in a way that depends on the context: a buffered context reports
    // the array's length against the four expected, otherwise the error points at the fifth
    // element.
    if (items.size() > 4) {
      if (ctx.is_buffered()) {
        return tl::make_unexpected(ctx.at(json::invalid_length(items.size(), json::elements_in_sequence(4)), node));
      }
      return tl::make_unexpected(ctx.at(json::custom("trailing characters"), items[4]));
    }
    // Ranges are checked only after all four elements are read, so [24, 0, 0, 0] gives "invalid
    // hour, expected an in-range value".
    auto time = TimeOfDay::from_hms_nano(hms[0], hms[1], hms[2], nanosecond);
    if (!time) {
      return tl::make_unexpected(
          ctx.at(json::custom(fmt::format("invalid {}, expected an in-range value", time.error())), node));
    }
    out = *time;
    return {};
  }
  // Any other JSON kind is a type error naming the expected `Time`.
  return tl::make_unexpected(ctx.at(json::invalid_type(node, "a `Time`"), node));
}

json::Status read_time_hh_mm(const json::Value& node, const json::ReadContext& ctx, TimeOfDay& out) {
  // Only strings are accepted, in the exact layout of a two-digit hour, a colon and a two-digit
  // minute.
  if (!node.is_string()) return tl::make_unexpected(ctx.at(json::invalid_type(node, "a string"), node));
  auto parsed = parse_hh_mm(node.as_string());
  if (!parsed) return tl::make_unexpected(ctx.at(json::custom(parsed.error()), node));
  out = *parsed;
  return {};
}

json::Status read_rfc3339(const json::Value& node, const json::ReadContext& ctx, DateTime& out) {
  if (!node.is_string()) {
    return tl::make_unexpected(ctx.at(json::invalid_type(node, "an RFC 3339 date and time string"), node));
  }
  auto parsed = parse_rfc3339(node.as_string());
  if (!parsed) return tl::make_unexpected(ctx.at(json::custom(parsed.error()), node));
  out = *parsed;
  return {};
}

json::Status read_space_separated(const json::Value& node, const json::ReadContext& ctx, DateTime& out) {
  std::string text;
  // Unlike the other readers, a non-string node is reported by read_value's own string reading
  // rather than by a type error worded here.
  QUORVEL_TRY(json::read_value(node, ctx, text));
  auto parsed = parse_space_separated(text);
  if (!parsed) return tl::make_unexpected(ctx.at(json::custom(parsed.error()), node));
  out = *parsed;
  return {};
}

}  // namespace quorvel_common
