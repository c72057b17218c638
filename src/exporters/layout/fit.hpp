#pragma once

#include <string>
#include <string_view>

#include "exporters/fonts/embedded_fonts.hpp"

namespace quorvel_exporters::layout {

// `text` when it fits `max_width` millimetres at `size` points, else its
// longest prefix that fits together with a closing "…" (trailing white space
// dropped before it), or "…" alone; the empty text when `max_width` is not
// positive.
std::string fit(fonts::Face face, std::string_view text, float size, float max_width);

}  // namespace quorvel_exporters::layout
