#pragma once

#include <cstdint>
#include <initializer_list>
#include <span>
#include <string>
#include <string_view>

namespace quorvel_common::json {

class Value;

// The JSON layer's error: a message and, on the direct (text) reading path,
// the line and column at which reading stopped.
class Error {
 public:
  Error() = default;
  explicit Error(std::string message) : message_(std::move(message)) {}

  const std::string& message() const { return message_; }
  int line() const { return line_; }
  int column() const { return column_; }
  bool has_position() const { return line_ > 0; }
  void set_position(int line, int column) {
    line_ = line;
    column_ = column;
  }

  // The message, followed by " at line L column C" when a position is known.
  std::string to_string() const;

  bool operator==(const Error&) const = default;

 private:
  std::string message_;
  int line_ = 0;
  int column_ = 0;
};

// How a found value is named in an invalid-type or invalid-value message:
// "null", "boolean `true`", "integer `5`", "floating point `3.0`",
// "string \"abc\"", "sequence", "map".
std::string describe_unexpected(const Value& value);

// The error vocabulary shared by every record reader of the system.
Error missing_field(std::string_view key);
Error duplicate_field(std::string_view key);
// "unknown variant `x`, expected one of `a`, `b`" ("`a` or `b`" for two names).
Error unknown_variant(std::string_view found, std::span<const std::string_view> expected);
Error unknown_variant(std::string_view found, std::initializer_list<std::string_view> expected);
Error invalid_length(std::uint64_t length, std::string_view expected);
Error invalid_type(const Value& found, std::string_view expected);
Error invalid_type_described(std::string_view found_description, std::string_view expected);
Error invalid_value(const Value& found, std::string_view expected);
Error invalid_value_described(std::string_view found_description, std::string_view expected);
Error custom(std::string message);

// "struct X with N elements" / "struct X with 1 element".
std::string struct_with_elements(std::string_view record, std::size_t count);
// "N elements in sequence" / "1 element in sequence".
std::string elements_in_sequence(std::size_t count);

}  // namespace quorvel_common::json
