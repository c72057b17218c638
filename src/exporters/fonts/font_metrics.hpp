#pragma once

#include <array>
#include <cstdint>
#include <string_view>
#include <unordered_map>

#include <ft2build.h>
#include FT_FREETYPE_H

#include "exporters/fonts/embedded_fonts.hpp"

namespace quorvel_exporters::fonts {

// A character as one face draws it.
struct GlyphMetrics {
  // 0 when the face has no glyph for the character: it is measured but not
  // drawn.
  std::uint32_t glyph = 0;
  float advance_em = 0.5f;
};

// The advance widths of one face, memoised per character.
class FaceMetrics {
 public:
  // `face` may be null (the file failed to parse): every character is then
  // 0.5 em wide.
  explicit FaceMetrics(FT_Face face);

  // A character without a glyph, or whose glyph has no advance, is 0.5 em.
  float advance_em(char32_t character) { return glyph(character).advance_em; }
  const GlyphMetrics& glyph(char32_t character);

  bool parsed() const { return face_ != nullptr; }

 private:
  FT_Face face_;
  float units_per_em_;
  std::unordered_map<char32_t, GlyphMetrics> memo_;
};

// How wide texts are in the three embedded faces. One per thread, loaded the
// first time the thread measures and reused by every later export on it.
class FontMetrics {
 public:
  static FontMetrics& current();

  FaceMetrics& face(Face face) { return faces_[index_of(face)]; }
  // The sum of the characters' advances (0 for the empty text).
  float width_em(Face face, std::string_view text);

 private:
  FontMetrics();
  std::array<FaceMetrics, 3> faces_;
};

// Points to millimetres.
inline constexpr float kMmPerPoint = 0.352778f;

// Width in millimetres of `text` at `size` points.
inline float width_mm(Face face, std::string_view text, float size) {
  return size * FontMetrics::current().width_em(face, text) * kMmPerPoint;
}

}  // namespace quorvel_exporters::fonts
