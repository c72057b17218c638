#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_set>

#include <nlohmann/json_fwd.hpp>

#include "common/json/read.hpp"
#include "common/json/writer.hpp"
#include "common/result.hpp"
#include "domain/errors.hpp"

namespace quorvel_domain::subject_color {

// The colour of a subject or a complementary activity.
struct SubjectColor {
  std::uint8_t red = 0;
  std::uint8_t green = 0;
  std::uint8_t blue = 0;

  // "#rrggbb" after trimming white space; digits of either case.
  static quorvel_common::Result<SubjectColor, DomainError> parse(std::string_view text);
  // The first palette colour not in `used`, then generated hues.
  static SubjectColor next_unused(const std::unordered_set<SubjectColor>& used);
  // "#0891b2".
  std::string as_hex() const;

  bool operator==(const SubjectColor&) const = default;
};

// The twelve palette colours, in order.
const std::array<SubjectColor, 12>& palette();

void write_json(quorvel_common::json::Writer& out, const SubjectColor& color);
nlohmann::json to_json_value(const SubjectColor& color);
quorvel_common::json::Status read_value(const quorvel_common::json::Value& node,
                                        const quorvel_common::json::ReadContext& ctx, SubjectColor& out);

}  // namespace quorvel_domain::subject_color

template <>
struct std::hash<quorvel_domain::subject_color::SubjectColor> {
  std::size_t operator()(const quorvel_domain::subject_color::SubjectColor& c) const noexcept {
    return (static_cast<std::size_t>(c.red) << 16) | (static_cast<std::size_t>(c.green) << 8) | c.blue;
  }
};

namespace quorvel_domain {
using subject_color::SubjectColor;
}
