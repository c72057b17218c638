#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

#include "common/json/error.hpp"
#include "common/result.hpp"

namespace quorvel_common::json {

struct Member;

// A JSON value exactly as it was read: object members stay in read order with
// duplicates kept (record readers decide what a repeated key means), and
// numbers keep their kind so that an i32 field can refuse 3.0 and a u64 field
// can hold its maximum.
//
// An object holds Members, which hold Values: what builds, copies, compares
// or destroys the storage is defined below Member, once both are complete.
class Value {
 public:
  enum class Kind : std::uint8_t { Null, Bool, Unsigned, Signed, Float, String, Array, Object };
  using Array = std::vector<Value>;
  using Object = std::vector<Member>;

  Value();
  Value(const Value& other);
  Value(Value&& other) noexcept;
  Value& operator=(const Value& other);
  Value& operator=(Value&& other) noexcept;
  ~Value();

  static Value null();
  static Value boolean(bool b);
  static Value unsigned_number(std::uint64_t u);
  // A negative integer; non-negative integers are always unsigned.
  static Value signed_number(std::int64_t i);
  static Value float_number(double f);
  static Value string(std::string s);
  static Value array(Array items);
  static Value object(Object members);
  // Empty containers.
  static Value array();
  static Value object();

  Kind kind() const { return static_cast<Kind>(storage_.index()); }
  bool is_null() const { return kind() == Kind::Null; }
  bool is_object() const { return kind() == Kind::Object; }
  bool is_array() const { return kind() == Kind::Array; }
  bool is_string() const { return kind() == Kind::String; }

  bool as_bool() const { return std::get<bool>(storage_); }
  std::uint64_t as_unsigned() const { return std::get<std::uint64_t>(storage_); }
  std::int64_t as_signed() const { return std::get<std::int64_t>(storage_); }
  double as_float() const { return std::get<double>(storage_); }
  const std::string& as_string() const { return std::get<std::string>(storage_); }
  const Array& as_array() const { return std::get<Array>(storage_); }
  Array& as_array() { return std::get<Array>(storage_); }
  const Object& as_object() const { return std::get<Object>(storage_); }
  Object& as_object() { return std::get<Object>(storage_); }

  // Byte offset in the source text where reading of this value stopped
  // (the end of a scalar, the closing bracket of a container); -1 when the
  // value was not parsed from text.
  std::int64_t offset() const { return offset_; }
  void set_offset(std::int64_t offset) { offset_ = offset; }

  // Member lookup for callers that do not care about duplicates (the last
  // occurrence wins, as a map would keep it). Null when absent.
  const Value* find(std::string_view key) const;

  bool operator==(const Value& other) const;

 private:
  using Storage = std::variant<std::monostate, bool, std::uint64_t, std::int64_t, double, std::string, Array, Object>;
  explicit Value(Storage s);
  Storage storage_;
  std::int64_t offset_ = -1;
};

struct Member {
  std::string key;
  Value value;
  bool operator==(const Member&) const = default;
};

// The deepest nesting of arrays and objects a reader accepts; deeper input is
// refused instead of exhausting the stack.
inline constexpr int kMaxDepth = 128;

// Parses exactly one JSON value; only whitespace may surround it. Errors carry
// the line and column of the fault.
Result<Value, Error> parse(std::string_view text);

// Line and column (both from 1) of a byte offset in a text.
std::pair<int, int> line_and_column(std::string_view text, std::int64_t offset);

}  // namespace quorvel_common::json
