/*
 * Shortens a text with a closing ellipsis so it fits a width in millimetres, measured with the
 * calling thread's font metrics.
 */
#include "exporters/layout/fit.hpp"

#include "common/text.hpp"
#include "exporters/fonts/font_metrics.hpp"

namespace quorvel_exporters::layout {

namespace {

constexpr std::string_view kEllipsis = "\u2026";

}  // namespace

std::string fit(fonts::Face face, std::string_view text, float size, float max_width) {
  if (max_width <= 0.0f) return {};
  if (fonts::width_mm(face, text, size) <= max_width) return std::string(text);
  const float ellipsis = fonts::width_mm(face, kEllipsis, size);
  // Even the ellipsis alone does not fit, so it is returned as the least that can be shown.
  if (max_width <= ellipsis) return std::string(kEllipsis);

  fonts::FaceMetrics& metrics = fonts::FontMetrics::current().face(face);
  const float room = max_width - ellipsis;
  float used = 0.0f;
  std::size_t kept = 0;
  for (std::size_t i = 0; i < text.size();) {
    const char32_t character = quorvel_common::text::next_char(text, i);
    used += size * metrics.advance_em(character) * fonts::kMmPerPoint;
    // The character that overflows the room left beside the ellipsis ends the prefix: with room 10
    // mm and advances of 4 mm, two characters fit.
    if (used > room) break;
    // kept is the byte end of the last fitting character, so the prefix never splits a character.
    kept = i;
  }
  const std::string_view prefix = quorvel_common::text::trim_end(text.substr(0, kept));
  // A prefix that is all white space gives the ellipsis alone.
  if (prefix.empty()) return std::string(kEllipsis);
  return std::string(prefix) + std::string(kEllipsis);
}

}  // namespace quorvel_exporters::layout
