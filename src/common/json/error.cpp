/*
 * Builds the messages of the JSON layer's errors. Each factory formats a fixed pattern around a
 * key, a found value or an expected phrase, and returns an Error without a position; readers
 * attach positions later. describe_unexpected names a found value by its kind for the invalid-type
 * and invalid-value factories. The two count helpers phrase an expectation in the singular or the
 * plural.
 */
#include "common/json/error.hpp"

#include <fmt/format.h>

#include "common/json/value.hpp"
#include "common/json/writer.hpp"
#include "common/text.hpp"

namespace quorvel_common::json {

std::string Error::to_string() const {
  if (!has_position()) return message_;
  return fmt::format("{} at line {} column {}", message_, line_, column_);
}

namespace {

// When format_figure gives "null", the message shows NaN or a signed infinity instead. NaN is told
// apart because it is the only value unequal to itself.
std::string float_text(double value) {
  std::string text = format_figure(value);
  if (text == "null") {
    if (value != value) return "NaN";
    return value < 0 ? "-inf" : "inf";
  }
  return text;
}

}  // namespace

std::string describe_unexpected(const Value& value) {
  switch (value.kind()) {
    case Value::Kind::Null:
      return "null";
    case Value::Kind::Bool:
      return fmt::format("boolean `{}`", value.as_bool());
    case Value::Kind::Unsigned:
      return fmt::format("integer `{}`", value.as_unsigned());
    case Value::Kind::Signed:
      return fmt::format("integer `{}`", value.as_signed());
    case Value::Kind::Float:
      return fmt::format("floating point `{}`", float_text(value.as_float()));
    case Value::Kind::String:
      return "string " + text::debug_quoted(value.as_string());
    case Value::Kind::Array:
      return "sequence";
    case Value::Kind::Object:
      return "map";
  }
  // Reached only if the kind holds a value outside the listed enumerators.
  return "value";
}

Error missing_field(std::string_view key) { return Error(fmt::format("missing field `{}`", key)); }

Error duplicate_field(std::string_view key) { return Error(fmt::format("duplicate field `{}`", key)); }

// With found "Fri" and expected Mon, Tue and Wed, the message is "unknown variant `Fri`, expected
// one of `Mon`, `Tue`, `Wed`". An empty list gives "there are no variants".
Error unknown_variant(std::string_view found, std::span<const std::string_view> expected) {
  std::string message = fmt::format("unknown variant `{}`, ", found);
  if (expected.empty()) {
    message += "there are no variants";
  } else if (expected.size() == 1) {
    message += fmt::format("expected `{}`", expected[0]);
  } else if (expected.size() == 2) {
    message += fmt::format("expected `{}` or `{}`", expected[0], expected[1]);
  } else {
    message += "expected one of ";
    for (std::size_t i = 0; i < expected.size(); ++i) {
      if (i > 0) message += ", ";
      message += fmt::format("`{}`", expected[i]);
    }
  }
  return Error(std::move(message));
}

// The span views the initializer list's storage, which lives until the call returns.
Error unknown_variant(std::string_view found, std::initializer_list<std::string_view> expected) {
  return unknown_variant(found, std::span<const std::string_view>(expected.begin(), expected.size()));
}

// Paired with the count helpers below, e.g. invalid_length(1, struct_with_elements("struct X", 3))
// gives "invalid length 1, expected struct X with 3 elements".
Error invalid_length(std::uint64_t length, std::string_view expected) {
  return Error(fmt::format("invalid length {}, expected {}", length, expected));
}

Error invalid_type(const Value& found, std::string_view expected) {
  return invalid_type_described(describe_unexpected(found), expected);
}

Error invalid_type_described(std::string_view found_description, std::string_view expected) {
  return Error(fmt::format("invalid type: {}, expected {}", found_description, expected));
}

Error invalid_value(const Value& found, std::string_view expected) {
  return invalid_value_described(describe_unexpected(found), expected);
}

Error invalid_value_described(std::string_view found_description, std::string_view expected) {
  return Error(fmt::format("invalid value: {}, expected {}", found_description, expected));
}

Error custom(std::string message) { return Error(std::move(message)); }

// Only a count of exactly one drops the s; zero gives "elements".
std::string struct_with_elements(std::string_view record, std::size_t count) {
  return fmt::format("{} with {} element{}", record, count, count == 1 ? "" : "s");
}

std::string elements_in_sequence(std::size_t count) {
  return fmt::format("{} element{} in sequence", count, count == 1 ? "" : "s");
}

}  // namespace quorvel_common::json
