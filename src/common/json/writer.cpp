/*
 * Streams JSON text into a caller-owned string. append_quoted and format_figure produce the string
 * and number forms, Writer adds separators and indentation around them, and value() walks an
 * nlohmann tree through the same Writer calls. A Writer keeps one stack entry per open container
 * and a flag for a key still waiting for its value, so calls must come balanced (each begin with
 * its end) and every key must be followed by exactly one value. to_text runs a fresh Writer over
 * one whole tree.
 */
#include "common/json/writer.hpp"

#include <charconv>
#include <cmath>
#include <cstdlib>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

namespace quorvel_common::json {

// Works byte by byte, so UTF-8 sequences and the byte 0x7F pass through unchanged; only bytes
// below 0x20 and the two specials are escaped.
void append_quoted(std::string& out, std::string_view text) {
  static constexpr char kHex[] = "0123456789abcdef";
  out += '"';
  for (unsigned char c : text) {
    switch (c) {
      case '"':
        out += "\\\"";
        break;
      case '\\':
        out += "\\\\";
        break;
      case '\b':
        out += "\\b";
        break;
      case '\t':
        out += "\\t";
        break;
      case '\n':
        out += "\\n";
        break;
      case '\f':
        out += "\\f";
        break;
      case '\r':
        out += "\\r";
        break;
      default:
        if (c < 0x20) {
          out += "\\u00";
          out += kHex[c >> 4];
          out += kHex[c & 0xf];
        } else {
          out += static_cast<char>(c);
        }
    }
  }
  out += '"';
}

std::string format_figure(double value) {
  if (!std::isfinite(value)) return "null";
  // Zero is handled before to_chars so the sign of negative zero survives as "-0.0".
  if (value == 0.0) return std::signbit(value) ? "-0.0" : "0.0";
  // Shortest round-trip digits, in scientific form: "d.ddde+XX".
  char buffer[64];
  // With no precision given, scientific to_chars gives the shortest digits that read back to the
  // same double. For 12.0 that is "1.2e+01", split below into mantissa "1.2" and exponent 1.
  auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::scientific);
  std::string_view scientific(buffer, static_cast<std::size_t>(end - buffer));
  const auto e_pos = scientific.find('e');
  std::string_view mantissa = scientific.substr(0, e_pos);
  const int exponent = std::atoi(std::string(scientific.substr(e_pos + 1)).c_str());

  std::string out;
  if (mantissa.front() == '-') {
    out += '-';
    mantissa.remove_prefix(1);
  }
  // The digits without the point; from here on the decimal exponent alone places them.
  std::string digits;
  for (char c : mantissa) {
    if (c != '.') digits += c;
  }

  // Exponent form below 1e-5 and from 1e16 up. 2.5e16 has digits "25" and exponent 16 and is
  // written "2.5e+16"; 1e-6 has a single digit, so no point is written: "1e-6".
  if (exponent < -5 || exponent > 15) {
    out += digits[0];
    if (digits.size() > 1) {
      out += '.';
      out.append(digits, 1);
    }
    out += fmt::format("e{}{}", exponent < 0 ? '-' : '+', std::abs(exponent));
    return out;
  }
  // Exponents -1 to -5 get leading zeros: 0.00123 (digits "123", exponent -3) becomes "0." plus
  // two zeros plus "123".
  if (exponent < 0) {
    out += "0.";
    out.append(static_cast<std::size_t>(-exponent - 1), '0');
    out += digits;
    return out;
  }
  // The whole part takes exponent+1 digits. 12.0 (digits "12", whole 2) needs no padding and gets
  // ".0", giving "12.0"; 1e15 is padded with fifteen zeros; 123.45 splits as "123" "." "45".
  const auto whole_digits = static_cast<std::size_t>(exponent) + 1;
  if (digits.size() <= whole_digits) {
    out += digits;
    out.append(whole_digits - digits.size(), '0');
    out += ".0";
  } else {
    out.append(digits, 0, whole_digits);
    out += '.';
    out.append(digits, whole_digits);
  }
  return out;
}

void Writer::newline_and_indent() {
  out_ += '\n';
  out_.append(2 * open_.size(), ' ');
}

// Separator logic shared by every value writer. A value right after key() stays on the key's line
// with no comma, and a top-level value gets nothing. Otherwise a comma follows any earlier
// element, and pretty layout starts a new indented line.
void Writer::before_value() {
  if (after_key_) {
    after_key_ = false;
    return;
  }
  if (open_.empty()) return;
  if (open_.back()) out_ += ',';
  // Marks the container as non-empty, so the next element gets a comma and the matching end_*
  // knows to break the line.
  open_.back() = true;
  if (layout_ == Layout::Pretty) newline_and_indent();
}

Writer& Writer::begin_object() {
  before_value();
  out_ += '{';
  open_.push_back(false);
  return *this;
}

Writer& Writer::end_object() {
  // Only a container that received something gets a closing line break, so empty ones stay "{}"
  // and "[]". The entry is popped first so the closing bracket is indented at the parent's depth.
  const bool any = open_.back();
  open_.pop_back();
  if (layout_ == Layout::Pretty && any) newline_and_indent();
  out_ += '}';
  return *this;
}

Writer& Writer::begin_array() {
  before_value();
  out_ += '[';
  open_.push_back(false);
  return *this;
}

Writer& Writer::end_array() {
  const bool any = open_.back();
  open_.pop_back();
  if (layout_ == Layout::Pretty && any) newline_and_indent();
  out_ += ']';
  return *this;
}

// Requires an open object on the stack. It does its own separator work instead of calling
// before_value, and sets after_key_ so the following value skips that work.
Writer& Writer::key(std::string_view key) {
  if (open_.back()) out_ += ',';
  open_.back() = true;
  if (layout_ == Layout::Pretty) newline_and_indent();
  append_quoted(out_, key);
  out_ += layout_ == Layout::Pretty ? ": " : ":";
  after_key_ = true;
  return *this;
}

Writer& Writer::string(std::string_view text) {
  before_value();
  append_quoted(out_, text);
  return *this;
}

Writer& Writer::boolean(bool value) {
  before_value();
  out_ += value ? "true" : "false";
  return *this;
}

Writer& Writer::null() {
  before_value();
  out_ += "null";
  return *this;
}

Writer& Writer::integer(std::int64_t value) {
  before_value();
  fmt::format_to(std::back_inserter(out_), "{}", value);
  return *this;
}

Writer& Writer::unsigned_integer(std::uint64_t value) {
  before_value();
  fmt::format_to(std::back_inserter(out_), "{}", value);
  return *this;
}

Writer& Writer::figure(double value) {
  before_value();
  out_ += format_figure(value);
  return *this;
}

// The default case covers null and any other tree type, all written as null. Object keys come in
// the order items() yields them.
Writer& Writer::value(const nlohmann::json& tree) {
  switch (tree.type()) {
    case nlohmann::json::value_t::object:
      begin_object();
      for (const auto& [k, v] : tree.items()) {
        key(k);
        value(v);
      }
      return end_object();
    case nlohmann::json::value_t::array:
      begin_array();
      for (const auto& element : tree) value(element);
      return end_array();
    case nlohmann::json::value_t::string:
      return string(tree.get_ref<const std::string&>());
    case nlohmann::json::value_t::boolean:
      return boolean(tree.get<bool>());
    case nlohmann::json::value_t::number_integer:
      return integer(tree.get<std::int64_t>());
    case nlohmann::json::value_t::number_unsigned:
      return unsigned_integer(tree.get<std::uint64_t>());
    case nlohmann::json::value_t::number_float:
      return figure(tree.get<double>());
    default:
      return null();
  }
}

std::string to_text(const nlohmann::json& tree, Layout layout) {
  std::string out;
  Writer(out, layout).value(tree);
  return out;
}

}  // namespace quorvel_common::json
