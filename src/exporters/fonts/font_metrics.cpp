/*
 * Measures texts in em from the FreeType advances of the calling thread's faces, keeping each
 * character's glyph index and advance per face so each is looked up once.
 */
#include "exporters/fonts/font_metrics.hpp"

#include <ft2build.h>
#include FT_ADVANCES_H

#include "common/text.hpp"
#include "exporters/fonts/thread_fonts.hpp"

namespace quorvel_exporters::fonts {

FaceMetrics::FaceMetrics(FT_Face face)
    : face_(face), units_per_em_(face != nullptr && face->units_per_EM != 0 ? face->units_per_EM : 1000.0f) {}

const GlyphMetrics& FaceMetrics::glyph(char32_t character) {
  if (auto found = memo_.find(character); found != memo_.end()) return found->second;
  GlyphMetrics metrics;
  if (face_ != nullptr) {
    metrics.glyph = FT_Get_Char_Index(face_, character);
    FT_Fixed advance = 0;
    // FT_LOAD_NO_SCALE gives the advance in font units: 600 units at 1000 per em is 0.6 em.
    if (metrics.glyph != 0 && FT_Get_Advance(face_, metrics.glyph, FT_LOAD_NO_SCALE, &advance) == 0) {
      metrics.advance_em = static_cast<float>(advance) / units_per_em_;
    }
  }
  // The reference stays valid after later insertions, since unordered_map keeps its elements in
  // place when it rehashes.
  return memo_.emplace(character, metrics).first->second;
}

FontMetrics& FontMetrics::current() {
  thread_local FontMetrics metrics;
  return metrics;
}

FontMetrics::FontMetrics()
    : faces_{FaceMetrics(ThreadFonts::current().face(Face::Regular)),
             FaceMetrics(ThreadFonts::current().face(Face::SemiBold)),
             FaceMetrics(ThreadFonts::current().face(Face::Mono))} {}

float FontMetrics::width_em(Face face, std::string_view text) {
  FaceMetrics& metrics = faces_[index_of(face)];
  float width = 0.0f;
  // next_char moves i past the whole character, so multi-byte characters count once.
  for (std::size_t i = 0; i < text.size();) width += metrics.advance_em(quorvel_common::text::next_char(text, i));
  return width;
}

}  // namespace quorvel_exporters::fonts
