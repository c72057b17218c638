#include "exporters/fonts/thread_fonts.hpp"

#include <mutex>

#include <cairo-ft.h>
#include FT_MODULE_H
#include <fmt/format.h>

namespace quorvel_exporters::fonts {

namespace {

// Cairo may keep a font face in its caches after the thread that made it has
// ended, and then releases it on whichever thread evicts it. Every release
// of a FreeType face or library after creation takes this mutex, so two such
// releases of one thread's library never interleave.
std::mutex& release_mutex() {
  static std::mutex mutex;
  return mutex;
}

// Cairo's own reference to a face: the face and its library stay alive
// until cairo lets go of the font face, whenever that is.
struct CairoHold {
  FT_Library library;
  FT_Face face;
};

void release_cairo_hold(void* data) {
  auto* hold = static_cast<CairoHold*>(data);
  {
    std::lock_guard lock(release_mutex());
    FT_Done_Face(hold->face);
    FT_Done_Library(hold->library);
  }
  delete hold;
}

const cairo_user_data_key_t kHoldKey{};

}  // namespace

ThreadFonts& ThreadFonts::current() {
  thread_local ThreadFonts fonts;
  return fonts;
}

ThreadFonts::ThreadFonts() {
  if (FT_Init_FreeType(&library_) != 0) {
    library_ = nullptr;
    return;
  }
  for (Face face : kFaces) {
    const auto bytes = embedded_font(face);
    FT_Face loaded = nullptr;
    if (FT_New_Memory_Face(library_, bytes.data(), static_cast<FT_Long>(bytes.size()), 0, &loaded) == 0) {
      faces_[index_of(face)] = loaded;
    }
  }
}

ThreadFonts::~ThreadFonts() {
  // Cairo's release may run here and takes the mutex itself.
  for (auto* cairo_face : cairo_faces_) {
    if (cairo_face != nullptr) cairo_font_face_destroy(cairo_face);
  }
  std::lock_guard lock(release_mutex());
  for (FT_Face face : faces_) {
    if (face != nullptr) FT_Done_Face(face);
  }
  if (library_ != nullptr) FT_Done_Library(library_);
}

cairo_font_face_t* ThreadFonts::cairo_face(Face face, std::string& error) {
  const std::size_t i = index_of(face);
  if (cairo_faces_[i] != nullptr) return cairo_faces_[i];
  if (faces_[i] == nullptr) {
    error = fmt::format("the embedded font {} could not be read", i);
    return nullptr;
  }
  cairo_font_face_t* created = cairo_ft_font_face_create_for_ft_face(faces_[i], FT_LOAD_NO_HINTING);
  auto* hold = new CairoHold{library_, faces_[i]};
  FT_Reference_Library(library_);
  FT_Reference_Face(faces_[i]);
  const cairo_status_t status = cairo_font_face_set_user_data(created, &kHoldKey, hold, release_cairo_hold);
  if (status != CAIRO_STATUS_SUCCESS) {
    release_cairo_hold(hold);
    cairo_font_face_destroy(created);
    error = cairo_status_to_string(status);
    return nullptr;
  }
  cairo_faces_[i] = created;
  return created;
}

}  // namespace quorvel_exporters::fonts
