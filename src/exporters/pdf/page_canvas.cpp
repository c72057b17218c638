/*
 * Draws text, lines and rectangles given in page millimetres with y upward onto a cairo context,
 * converting every coordinate through x_pt and y_pt. Text is placed glyph by glyph from the
 * current face's metrics, so its spacing follows those measured advances. Each call sets its own
 * colour and line width, so calls may come in any order.
 */
#include "exporters/pdf/page_canvas.hpp"

#include <vector>

#include "common/text.hpp"
#include "exporters/fonts/font_metrics.hpp"

namespace quorvel_exporters::pdf {

void PageCanvas::text(fonts::Face face, std::string_view text, Rgb color, double size, double x, double y) {
  fonts::FaceMetrics& metrics = fonts::FontMetrics::current().face(face);
  // Only the drawn characters, each one cluster of its bytes and its glyph.
  std::string drawn;
  std::vector<cairo_glyph_t> glyphs;
  std::vector<cairo_text_cluster_t> clusters;
  double pen = x_pt(x);
  for (std::size_t i = 0; i < text.size();) {
    const std::size_t start = i;
    const fonts::GlyphMetrics& glyph = metrics.glyph(quorvel_common::text::next_char(text, i));
    // next_char has already moved i past the character, so skipping here drops it without stalling
    // the loop.
    if (glyph.glyph == 0) continue;
    drawn.append(text.substr(start, i - start));
    glyphs.push_back(cairo_glyph_t{glyph.glyph, pen, y_pt(y)});
    // Each cluster maps one character's byte count to one glyph, e.g. {2, 1} for a two-byte
    // character, which keeps drawn and glyphs in step.
    clusters.push_back(cairo_text_cluster_t{static_cast<int>(i - start), 1});
    // size is in points, so an advance of 0.5 em at 10 pt moves the pen 5 pt.
    pen += size * glyph.advance_em;
  }
  if (glyphs.empty()) return;
  set_color(color);
  cairo_set_font_face(cairo_, fonts_[face]);
  cairo_set_font_size(cairo_, size);
  cairo_show_text_glyphs(cairo_, drawn.data(), static_cast<int>(drawn.size()), glyphs.data(),
                         static_cast<int>(glyphs.size()), clusters.data(), static_cast<int>(clusters.size()),
                         cairo_text_cluster_flags_t{});
}

void PageCanvas::segment(Rgb color, double x1, double y1, double x2, double y2, double line_width) {
  set_color(color);
  cairo_set_line_width(cairo_, line_width);
  cairo_move_to(cairo_, x_pt(x1), y_pt(y1));
  cairo_line_to(cairo_, x_pt(x2), y_pt(y2));
  cairo_stroke(cairo_);
}

void PageCanvas::fill_rect(Rgb color, double left, double bottom, double right, double top) {
  set_color(color);
  // Cairo's rectangle grows downward from its corner, so the top edge is the origin and the height
  // stays positive; top 175 mm becomes (210 - 175) * 2.834646 ≈ 99.2 pt.
  cairo_rectangle(cairo_, x_pt(left), y_pt(top), (right - left) * kPointsPerMm, (top - bottom) * kPointsPerMm);
  cairo_fill(cairo_);
}

void PageCanvas::stroke_rect(Rgb color, double left, double bottom, double right, double top, double line_width) {
  set_color(color);
  cairo_set_line_width(cairo_, line_width);
  cairo_rectangle(cairo_, x_pt(left), y_pt(top), (right - left) * kPointsPerMm, (top - bottom) * kPointsPerMm);
  cairo_stroke(cairo_);
}

}  // namespace quorvel_exporters::pdf
