/*
 * Reads a time of day by splitting at the first colon, reading the hour and the piece up to any
 * second colon with parse_u8, then checking both ranges.
 */
#include "application/dto/time_text.hpp"

#include <cstdint>

namespace quorvel_application::dto {

namespace {

// An unsigned 8-bit decimal number: one optional plus sign, then digits only.
std::optional<std::uint8_t> parse_u8(std::string_view piece) {
  if (!piece.empty() && piece.front() == '+') piece.remove_prefix(1);
  if (piece.empty()) return std::nullopt;
  unsigned value = 0;
  for (const char c : piece) {
    if (c < '0' || c > '9') return std::nullopt;
    value = value * 10 + static_cast<unsigned>(c - '0');
    // Checked after each digit, so a long run stops before unsigned can overflow: "0300" reaches
    // 300 and fails, while "007" is 7.
    if (value > 255) return std::nullopt;
  }
  return static_cast<std::uint8_t>(value);
}

}  // namespace

std::optional<TimeOfDay> parse_time(std::string_view text) {
  const std::size_t colon = text.find(':');
  if (colon == std::string_view::npos) return std::nullopt;
  std::string_view rest = text.substr(colon + 1);
  const auto hour = parse_u8(text.substr(0, colon));
  const auto minute = parse_u8(rest.substr(0, rest.find(':')));
  if (!hour || !minute || *hour > 23 || *minute > 59) return std::nullopt;
  return TimeOfDay::hm(*hour, *minute);
}

}  // namespace quorvel_application::dto
