#pragma once

#include <array>
#include <string_view>

#include <cairo.h>

#include "exporters/fonts/embedded_fonts.hpp"
#include "exporters/layout/colors.hpp"

namespace quorvel_exporters::pdf {

using layout::Rgb;

// The three faces of one document, in face order, as cairo draws and embeds
// them (as TrueType subsets).
struct Fonts {
  std::array<cairo_font_face_t*, 3> faces{};
  cairo_font_face_t* operator[](fonts::Face face) const { return faces[fonts::index_of(face)]; }
};

// Everything a page is built from, in page millimetres: origin at the
// bottom-left corner of the A4 landscape sheet, y growing upward. Font sizes
// and line widths are in points. Cairo's PDF surface counts points from the
// top-left with y down; the conversion lives only here.
class PageCanvas {
 public:
  static constexpr double kPageWidth = 297.0;
  static constexpr double kPageHeight = 210.0;
  static constexpr double kPointsPerMm = 2.834646;

  PageCanvas(cairo_t* cairo, const Fonts& fonts) : cairo_(cairo), fonts_(fonts) {}

  // One run of text whose baseline starts at (x, y). Characters the face has
  // no glyph for are left out, never drawn as the missing-glyph box. The
  // characters are written with their text, so the page can be searched
  // and copied.
  void text(fonts::Face face, std::string_view text, Rgb color, double size, double x, double y);
  // A straight stroked line.
  void segment(Rgb color, double x1, double y1, double x2, double y2, double line_width);
  void fill_rect(Rgb color, double left, double bottom, double right, double top);
  void stroke_rect(Rgb color, double left, double bottom, double right, double top, double line_width);

 private:
  static double x_pt(double x) { return x * kPointsPerMm; }
  static double y_pt(double y) { return (kPageHeight - y) * kPointsPerMm; }
  void set_color(Rgb color) { cairo_set_source_rgb(cairo_, color.r, color.g, color.b); }

  cairo_t* cairo_;
  const Fonts& fonts_;
};

}  // namespace quorvel_exporters::pdf
