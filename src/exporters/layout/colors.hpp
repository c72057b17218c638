#pragma once

#include <optional>
#include <string_view>

#include "application/exporter/schedule_set.hpp"

namespace quorvel_exporters::layout {

// A colour as three components from 0 to 1.
struct Rgb {
  double r = 0;
  double g = 0;
  double b = 0;
  bool operator==(const Rgb&) const = default;
};

// The page's palette: warm greys on paper white, one blue accent.
namespace palette {
inline constexpr Rgb kInk{0.11, 0.106, 0.094};      // the document's name
inline constexpr Rgb kMuted{0.42, 0.408, 0.349};    // school, heading, page line, times, third lines
inline constexpr Rgb kSoft{0.58, 0.565, 0.498};     // date, break label
inline constexpr Rgb kLabel{0.227, 0.22, 0.2};      // day labels, second lines
inline constexpr Rgb kAccent{0.184, 0.306, 0.659};  // header rule
inline constexpr Rgb kBand{0.984, 0.98, 0.965};     // day-label band, break rows
inline constexpr Rgb kGrid{0.902, 0.886, 0.839};    // grid lines
inline constexpr Rgb kOverflow{0.9496, 0.9478, 0.93976};
}  // namespace palette

// A cell's colour when it has none of its own, by kind: class lessons blue,
// electives ochre, duties and activities grey.
Rgb default_cell_color(quorvel_application::exporter::CellKind kind);

// "#rrggbb", "rrggbb", "#rrggbbaa" (alpha ignored) or the short "#rgb" form,
// hexadecimal digits of either case; none for anything else.
std::optional<Rgb> parse_hex(std::string_view text);

}  // namespace quorvel_exporters::layout
