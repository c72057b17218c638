/*
 * Picks cell colours: a fixed colour per cell kind, or one read from hexadecimal text into
 * components between 0 and 1.
 */
#include "exporters/layout/colors.hpp"

#include <array>
#include <cstdint>
#include <vector>

#include "common/text.hpp"

namespace quorvel_exporters::layout {

using quorvel_application::exporter::CellKind;

Rgb default_cell_color(CellKind kind) {
  switch (kind) {
    case CellKind::ClassSession:
      return {0.184, 0.306, 0.659};
    case CellKind::ElectiveSession:
      return {0.541, 0.416, 0.122};
    case CellKind::OnCallDuty:
    case CellKind::ComplementaryActivity:
      return {0.58, 0.565, 0.498};
  }
  // Reached only for a value outside the listed kinds, which gets the class blue.
  return {0.184, 0.306, 0.659};
}

namespace {

std::optional<std::uint8_t> hex_digit(char32_t c) {
  if (c >= U'0' && c <= U'9') return static_cast<std::uint8_t>(c - U'0');
  if (c >= U'a' && c <= U'f') return static_cast<std::uint8_t>(c - U'a' + 10);
  if (c >= U'A' && c <= U'F') return static_cast<std::uint8_t>(c - U'A' + 10);
  return std::nullopt;
}

}  // namespace

std::optional<Rgb> parse_hex(std::string_view text) {
  // Only one leading "#" is removed; "##abc" keeps a "#" and fails as a non-digit.
  if (!text.empty() && text.front() == '#') text.remove_prefix(1);
  // Counted in characters, not bytes, so "é" is one (non-hexadecimal) character.
  std::vector<char32_t> characters;
  for (std::size_t i = 0; i < text.size();) characters.push_back(quorvel_common::text::next_char(text, i));
  if (characters.size() == 3) {
    // The short form doubles each digit: "#0af" becomes "00aaff".
    characters = {characters[0], characters[0], characters[1], characters[1], characters[2], characters[2]};
  } else if (characters.size() == 6 || characters.size() == 8) {
    // The two alpha digits of the eight-digit form are dropped before reading.
    characters.resize(6);
  } else {
    return std::nullopt;
  }
  std::array<double, 3> components{};
  for (std::size_t i = 0; i < 3; ++i) {
    const auto high = hex_digit(characters[2 * i]);
    const auto low = hex_digit(characters[2 * i + 1]);
    if (!high || !low) return std::nullopt;
    // Two digits make one byte scaled to 0-1: "b2" is 11*16+2 = 178, and 178/255 is about 0.698.
    components[i] = static_cast<double>(*high * 16 + *low) / 255.0;
  }
  return Rgb{components[0], components[1], components[2]};
}

}  // namespace quorvel_exporters::layout
