#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string_view>

namespace quorvel_exporters::fonts {

// The three faces every exported page uses, in the order the writer adds
// them to a document.
enum class Face : std::uint8_t { Regular, SemiBold, Mono };
inline constexpr std::array<Face, 3> kFaces = {Face::Regular, Face::SemiBold, Face::Mono};
inline constexpr std::size_t index_of(Face face) { return static_cast<std::size_t>(face); }

// The TrueType bytes of IBM Plex Sans Regular, Sans SemiBold and Mono
// Regular, unwrapped from the fonts' WOFF files at build time. They live for
// the whole program.
std::span<const unsigned char> embedded_font(Face face);

}  // namespace quorvel_exporters::fonts
