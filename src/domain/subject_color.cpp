/*
 * Supplies subject colours: a fixed palette, a generated sequence for when the palette is used up,
 * hex parsing and printing, and JSON conversion. next_unused hands out the first palette colour
 * not in the given set, then the first free generated colour, then the first palette colour as a
 * last resort. parse and as_hex convert '#rrggbb' text, and the JSON readers and writers go
 * through them.
 */
#include "domain/subject_color.hpp"

#include <array>
#include <cmath>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "common/text.hpp"

namespace quorvel_domain::subject_color {

namespace json = quorvel_common::json;

// A function-local static, built once. Its order matters, because next_unused takes the first free
// entry and snapshot loading picks an entry by position modulo 12.
const std::array<SubjectColor, 12>& palette() {
  static const std::array<SubjectColor, 12> colors = {{
      {0x2f, 0x4e, 0xa8},
      {0x08, 0x91, 0xb2},
      {0x05, 0x96, 0x69},
      {0x6b, 0x9e, 0x3e},
      {0xc4, 0x6d, 0x2b},
      {0xd9, 0x4b, 0x3a},
      {0x8b, 0x5c, 0xf6},
      {0xd9, 0x46, 0xa6},
      {0x7c, 0x3a, 0xed},
      {0xea, 0x58, 0x0c},
      {0x8a, 0x6a, 0x1f},
      {0x64, 0x74, 0x8b},
  }};
  return colors;
}

namespace {

// Returns -1 for any non-hex character, which parse treats as a failure.
int hex_digit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// Colour i of the generated sequence: hues a golden angle apart, fixed
// chroma and lightness offset, so the colours stay distinct and readable.
SubjectColor generated(std::uint32_t i) {
  // Hue-to-RGB conversion: h' in [0, 6) selects one of six sectors, and x rises or falls across
  // it. E.g. for i = 1: h = 137.508, h' = 2.29, sector 2, and x = 0.495 * 0.29 = 0.144.
  const double h = std::fmod(static_cast<double>(i) * 137.508, 360.0);
  const double h_prime = h / 60.0;
  const auto sector = static_cast<std::uint32_t>(h_prime);
  const double chroma = 0.49500000000000005;
  const double x = chroma * (1.0 - std::fabs(h_prime - 2.0 * std::trunc(h_prime * 0.5) - 1.0));
  double r = 0;
  double g = 0;
  double b = 0;
  switch (sector) {
    case 0:
      r = chroma, g = x, b = 0;
      break;
    case 1:
      r = x, g = chroma, b = 0;
      break;
    case 2:
      r = 0, g = chroma, b = x;
      break;
    case 3:
      r = 0, g = x, b = chroma;
      break;
    case 4:
      r = x, g = 0, b = chroma;
      break;
    // Only sector 5 reaches here, since h stays below 360.
    default:
      r = chroma, g = 0, b = x;
      break;
  }
  auto channel = [](double v) {
    // E.g. the i = 1 colour (0, 0.495, 0.144) maps to channels 52, 178, 88.
    const double scaled = std::round((v + 0.20249999999999999) * 255.0);
    return static_cast<std::uint8_t>(std::min(scaled, 255.0));
  };
  return SubjectColor{channel(r), channel(g), channel(b)};
}

constexpr std::uint32_t kGeneratedPeriod = 30000;

}  // namespace

quorvel_common::Result<SubjectColor, DomainError> SubjectColor::parse(std::string_view text) {
  const std::string_view trimmed = quorvel_common::text::trim(text);
  // Surrounding whitespace is ignored. Exactly '#' plus six hex digits in either case is accepted,
  // e.g. ' #0a1B2c ' gives 10, 27, 44.
  if (trimmed.size() != 7 || trimmed[0] != '#') return tl::make_unexpected(DomainError::Kind::InvalidSubjectColor);
  int digits[6];
  for (std::size_t i = 0; i < 6; ++i) {
    digits[i] = hex_digit(trimmed[i + 1]);
    if (digits[i] < 0) return tl::make_unexpected(DomainError::Kind::InvalidSubjectColor);
  }
  return SubjectColor{static_cast<std::uint8_t>(digits[0] * 16 + digits[1]),
                      static_cast<std::uint8_t>(digits[2] * 16 + digits[3]),
                      static_cast<std::uint8_t>(digits[4] * 16 + digits[5])};
}

SubjectColor SubjectColor::next_unused(const std::unordered_set<SubjectColor>& used) {
  for (const SubjectColor& color : palette()) {
    if (!used.contains(color)) return color;
  }
  // The hue advances by 137.508 degrees, so the sequence of generated colours
  // repeats after 30000 steps (137508 * 30000 is a multiple of 360000): once
  // all of them are taken no further colour exists, and the first palette
  // colour is shared rather than searching for ever.
  for (std::uint32_t i = 0; i < kGeneratedPeriod; ++i) {
    const SubjectColor color = generated(i);
    if (!used.contains(color)) return color;
  }
  return palette().front();
}

// Always lower-case, so parsing then printing turns '#0A1B2C' into '#0a1b2c'.
std::string SubjectColor::as_hex() const { return fmt::format("#{:02x}{:02x}{:02x}", red, green, blue); }

void write_json(json::Writer& out, const SubjectColor& color) { out.string(color.as_hex()); }

nlohmann::json to_json_value(const SubjectColor& color) { return color.as_hex(); }

json::Status read_value(const json::Value& node, const json::ReadContext& ctx, SubjectColor& out) {
  if (!node.is_string()) return tl::make_unexpected(ctx.at(json::invalid_type(node, "a string"), node));
  auto parsed = SubjectColor::parse(node.as_string());
  if (!parsed) return tl::make_unexpected(ctx.at(json::custom(parsed.error().display()), node));
  // out is written only on success; a failed read leaves it unchanged.
  out = *parsed;
  return {};
}

}  // namespace quorvel_domain::subject_color
