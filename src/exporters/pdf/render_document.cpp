/*
 * Renders a schedule document as the bytes of one PDF. The planned page slices are drawn in turn
 * through a PageCanvas onto a cairo PDF surface, and the surface's output stream appends into a
 * string. Fonts load first, so a missing face fails before any surface exists. Failures in
 * creating, drawing or finishing each become a render ExportError.
 */
#include "exporters/pdf/render_document.hpp"

#include <memory>

#include <cairo-pdf.h>
#include <fmt/format.h>

#include "exporters/fonts/thread_fonts.hpp"

namespace quorvel_exporters::pdf {

namespace {

cairo_status_t append_bytes(void* closure, const unsigned char* data, unsigned int length) {
  // Cairo's stream callback: each chunk of PDF output is appended to the string passed as closure.
  static_cast<std::string*>(closure)->append(reinterpret_cast<const char*>(data), length);
  return CAIRO_STATUS_SUCCESS;
}

struct SurfaceRelease {
  void operator()(cairo_surface_t* surface) const { cairo_surface_destroy(surface); }
};
struct ContextRelease {
  void operator()(cairo_t* cairo) const { cairo_destroy(cairo); }
};

ExportError writer_error(cairo_status_t status) { return ExportError::render(cairo_status_to_string(status)); }

// The three faces of the calling thread, as the document's fonts.
quorvel_common::Result<Fonts, ExportError> load_fonts() {
  Fonts fonts;
  for (fonts::Face face : fonts::kFaces) {
    std::string error;
    fonts.faces[fonts::index_of(face)] = fonts::ThreadFonts::current().cairo_face(face, error);
    // Stops at the first face that fails and carries the message the loader wrote into error.
    if (fonts.faces[fonts::index_of(face)] == nullptr) return tl::make_unexpected(ExportError::render(error));
  }
  return fonts;
}

// Widths come from the fonts' own advances, unhinted, as they are measured.
void use_unhinted_metrics(cairo_t* cairo) {
  cairo_font_options_t* options = cairo_font_options_create();
  cairo_font_options_set_hint_metrics(options, CAIRO_HINT_METRICS_OFF);
  cairo_font_options_set_hint_style(options, CAIRO_HINT_STYLE_NONE);
  cairo_set_font_options(cairo, options);
  cairo_font_options_destroy(options);
}

}  // namespace

quorvel_common::Result<std::string, ExportError> render_document(const ScheduleDocument& document,
                                                                 std::string_view date) {
  const auto slices = layout::plan_pages(document.rows);
  QUORVEL_TRY_ASSIGN(fonts, load_fonts());

  std::string bytes;
  std::unique_ptr<cairo_surface_t, SurfaceRelease> surface(
      cairo_pdf_surface_create_for_stream(append_bytes, &bytes, PageCanvas::kPageWidth * PageCanvas::kPointsPerMm,
                                          PageCanvas::kPageHeight * PageCanvas::kPointsPerMm));
  if (auto status = cairo_surface_status(surface.get()); status != CAIRO_STATUS_SUCCESS) {
    return tl::make_unexpected(writer_error(status));
  }
  cairo_pdf_surface_restrict_to_version(surface.get(), CAIRO_PDF_VERSION_1_4);
  const std::string title = fmt::format("{} \u2014 {}", document.name, document.heading);
  cairo_pdf_surface_set_metadata(surface.get(), CAIRO_PDF_METADATA_TITLE, title.c_str());
  cairo_pdf_surface_set_metadata(surface.get(), CAIRO_PDF_METADATA_CREATOR, "Quorvel");

  std::unique_ptr<cairo_t, ContextRelease> cairo(cairo_create(surface.get()));
  use_unhinted_metrics(cairo.get());
  PageCanvas canvas(cairo.get(), fonts);
  for (std::size_t k = 0; k < slices.size(); ++k) {
    // Cairo emits a page only when the next one begins or the surface finishes, so a break comes
    // before every page except the first.
    if (k > 0) cairo_show_page(cairo.get());
    std::optional<std::string> page_line;
    // Only documents of several pages get a line: the start of the slice's first row, the end of
    // its last, then the page number of the total, such as 2/3.
    if (slices.size() > 1 && !document.rows.empty()) {
      page_line = fmt::format("{}\u2013{}  \u00b7  {}/{}", document.rows[slices[k].first_row].start,
                              document.rows[slices[k].last_row].end, k + 1, slices.size());
    }
    render_page(canvas, document, slices[k], date, page_line);
  }
  if (auto status = cairo_status(cairo.get()); status != CAIRO_STATUS_SUCCESS) {
    return tl::make_unexpected(writer_error(status));
  }
  // The context goes before the surface is finished. Finishing writes the rest of the file through
  // append_bytes, so bytes is complete only after it.
  cairo.reset();
  cairo_surface_finish(surface.get());
  if (auto status = cairo_surface_status(surface.get()); status != CAIRO_STATUS_SUCCESS) {
    return tl::make_unexpected(writer_error(status));
  }
  return bytes;
}

}  // namespace quorvel_exporters::pdf
