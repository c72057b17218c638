#pragma once

#include <array>
#include <compare>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "common/json/read.hpp"
#include "common/result.hpp"

namespace quorvel_common {

// A 128-bit identifier. Identifiers order by their 16 bytes compared as
// unsigned bytes, first to last, which is the order of their lower-case text.
class Uuid {
 public:
  using Bytes = std::array<std::uint8_t, 16>;

  constexpr Uuid() = default;
  constexpr explicit Uuid(const Bytes& bytes) : bytes_(bytes) {}

  static Uuid nil() { return Uuid(); }
  // A random (version 4) identifier.
  static Uuid random();
  // A name-based (version 5, SHA-1) identifier.
  static Uuid name_based(const Uuid& name_space, std::string_view name);
  // The four accepted text forms: 32 digits, hyphenated 8-4-4-4-12, the
  // hyphenated form in braces, and "urn:uuid:" before the hyphenated form;
  // digits of either case. On failure, a description of the fault.
  static Result<Uuid, std::string> parse(std::string_view text);

  const Bytes& bytes() const { return bytes_; }
  bool is_nil() const { return bytes_ == Bytes{}; }
  // 36 characters, lower-case, hyphenated.
  std::string to_string() const;

  auto operator<=>(const Uuid&) const = default;
  bool operator==(const Uuid&) const = default;

 private:
  Bytes bytes_{};
};

// The standard namespaces of name-based identifiers.
Uuid uuid_namespace_dns();
Uuid uuid_namespace_url();
Uuid uuid_namespace_oid();

// Reads an identifier from JSON: a string in one of the accepted forms;
// otherwise "UUID parsing failed: ..." or an invalid-type error expecting
// "a formatted UUID string".
json::Status read_value(const json::Value& node, const json::ReadContext& ctx, Uuid& out);

}  // namespace quorvel_common

template <>
struct std::hash<quorvel_common::Uuid> {
  std::size_t operator()(const quorvel_common::Uuid& id) const noexcept;
};
