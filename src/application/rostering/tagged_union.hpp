#pragma once

#include <type_traits>
#include <utility>
#include <variant>

namespace quorvel_application::rostering {

// The common shape of the records that are one of several variants (repairs,
// roster edit events, session keys): the variant, constructible from any of
// its alternatives, and equality. The alternatives are declared outside the
// deriving record so that they are complete when the variant is formed.
template <typename... Alternatives>
struct TaggedUnion {
  using Variant = std::variant<Alternatives...>;

  Variant variant;

  TaggedUnion() = default;
  template <typename V>
    requires(std::is_same_v<std::remove_cvref_t<V>, Alternatives> || ...)
  TaggedUnion(V&& value) : variant(std::forward<V>(value)) {}  // NOLINT: a record is any of its variants

  bool operator==(const TaggedUnion&) const = default;
};

}  // namespace quorvel_application::rostering
