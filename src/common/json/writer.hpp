#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json_fwd.hpp>

namespace quorvel_common::json {

enum class Layout { Compact, Pretty };

// Appends JSON text to a caller's buffer, in declaration order, without an
// intermediate tree. Compact has no whitespace; pretty indents by two spaces,
// puts one member or element per line, writes "[]"/"{}" for empty
// containers and ends without a line break.
class Writer {
 public:
  explicit Writer(std::string& out, Layout layout = Layout::Compact) : out_(out), layout_(layout) {}

  Writer& begin_object();
  Writer& end_object();
  Writer& begin_array();
  Writer& end_array();
  Writer& key(std::string_view key);

  Writer& string(std::string_view text);
  Writer& boolean(bool value);
  Writer& null();
  Writer& integer(std::int64_t value);
  Writer& unsigned_integer(std::uint64_t value);
  // A figure in the shortest round-trip layout ("12.0", "1e-6", "2.5e+16");
  // a non-finite figure is written as null.
  Writer& figure(double value);
  // A JSON value tree (objects in the byte order of their keys).
  Writer& value(const nlohmann::json& tree);

  Layout layout() const { return layout_; }

 private:
  void before_value();
  void newline_and_indent();

  std::string& out_;
  Layout layout_;
  // One entry per open container: whether it already holds an element.
  std::vector<bool> open_;
  bool after_key_ = false;
};

// Appends `text` as a JSON string: quotation mark and backslash escaped,
// \b \t \n \f \r for those controls, \u00xx for the other controls below
// U+0020, every other byte as it is.
void append_quoted(std::string& out, std::string_view text);

// The figure layout on its own: shortest digits that read back as the same
// double, ".0" on whole numbers, exponent form with a sign below 1e-5 and
// from 1e16 up. Returns "null" for NaN and infinities.
std::string format_figure(double value);

// Writes a JSON value tree as text in the given layout.
std::string to_text(const nlohmann::json& tree, Layout layout = Layout::Compact);

}  // namespace quorvel_common::json
