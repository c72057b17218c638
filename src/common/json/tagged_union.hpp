#pragma once

#include <array>
#include <cstddef>
#include <string_view>
#include <type_traits>
#include <utility>
#include <variant>

namespace quorvel_common::json {

// How an internally tagged union is spelled and read. Each alternative
// names itself (`kTag`, the tag text, and `kRecordName`, as errors name it:
// "struct variant <union_name>::<kRecordName>") and lists its keys like a
// record (see record.hpp).
struct UnionSpelling {
  // "kind", "type".
  std::string_view tag_key;
  // "RosterRepair": errors name the union "internally tagged enum RosterRepair".
  std::string_view union_name;
  // Whether the payload is read as buffered content even on the direct path
  // (so that unions inside it may give their tag as a variant index).
  bool payload_buffered = false;
  // Whether plain enumerations in the payload take their names only, also
  // on the buffered path: the record was never stored with enumeration
  // indexes.
  bool payload_enum_names_only = false;
};

// The one way a record that is one of several variants holds its value: a
// variant over alternatives declared outside the deriving record (so that
// they are complete when the variant is formed), constructible from any of
// them. The deriving record adds `static constexpr UnionSpelling kSpelling`.
template <typename... Alternatives>
struct TaggedUnion {
  using Variant = std::variant<Alternatives...>;

  Variant variant;

  TaggedUnion() = default;
  template <typename V>
  requires(std::is_same_v<std::remove_cvref_t<V>, Alternatives> || ...)
      TaggedUnion(V&& value)  // a record is any of its variants
      : variant(std::in_place_type<std::remove_cvref_t<V>>, std::forward<V>(value)) {}

  std::size_t index() const { return variant.index(); }
  template <typename Alternative>
  bool holds() const {
    return std::holds_alternative<Alternative>(variant);
  }
  template <typename Alternative>
  const Alternative* get_if() const {
    return std::get_if<Alternative>(&variant);
  }

  bool operator==(const TaggedUnion&) const = default;
  auto operator<=>(const TaggedUnion&) const = default;
};

namespace tagged_union_detail {
template <typename Variant, std::size_t... I>
constexpr std::array<std::string_view, sizeof...(I)> tags_of(std::index_sequence<I...>) {
  return {std::variant_alternative_t<I, Variant>::kTag...};
}
template <typename Variant, std::size_t... I>
constexpr std::array<std::string_view, sizeof...(I)> names_of(std::index_sequence<I...>) {
  return {std::variant_alternative_t<I, Variant>::kRecordName...};
}
}  // namespace tagged_union_detail

// The tags of a union's alternatives, in variant order.
template <typename U>
inline constexpr auto kUnionTags = tagged_union_detail::tags_of<typename U::Variant>(
    std::make_index_sequence<std::variant_size_v<typename U::Variant>>());
// The names of a union's alternatives ("TeacherRenamed"), in variant order.
template <typename U>
inline constexpr auto kAlternativeNames = tagged_union_detail::names_of<typename U::Variant>(
    std::make_index_sequence<std::variant_size_v<typename U::Variant>>());

}  // namespace quorvel_common::json
