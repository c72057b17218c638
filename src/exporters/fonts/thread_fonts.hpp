#pragma once

#include <array>
#include <optional>
#include <string>

#include <cairo.h>
#include <ft2build.h>
#include FT_FREETYPE_H

#include "exporters/fonts/embedded_fonts.hpp"

namespace quorvel_exporters::fonts {

// One thread's FreeType library with the three embedded faces, parsed the
// first time the thread needs them and kept for every later export on it.
// Exports may run on several threads at once: nothing here is shared
// between threads, so nothing is locked while measuring or drawing.
class ThreadFonts {
 public:
  // The calling thread's fonts.
  static ThreadFonts& current();

  ThreadFonts(const ThreadFonts&) = delete;
  ThreadFonts& operator=(const ThreadFonts&) = delete;
  ~ThreadFonts();

  // Null when the embedded file did not parse.
  FT_Face face(Face face) const { return faces_[index_of(face)]; }

  // The face as cairo draws and embeds it; null with `error` set when it
  // cannot be had.
  cairo_font_face_t* cairo_face(Face face, std::string& error);

 private:
  ThreadFonts();

  FT_Library library_ = nullptr;
  std::array<FT_Face, 3> faces_{};
  std::array<cairo_font_face_t*, 3> cairo_faces_{};
};

}  // namespace quorvel_exporters::fonts
