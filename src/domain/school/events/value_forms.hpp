/*
 * Gives each event payload field type three matching overloads: write_form appends the value to a
 * json::Writer, value_form builds an nlohmann::json, and read_form fills the value from a
 * json::Value. Scalars, identifiers and times have their own overloads. The optional, list and
 * boxed templates unwrap one layer and call the same names again on the inner type, so a nested
 * type such as an optional list of identifiers resolves one layer at a time. Any other type falls
 * to the last template of each name, which hands it to the type's own write_json, to_json_value or
 * read_value.
 */
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <type_traits>
#include <vector>

#include <nlohmann/json.hpp>

#include "common/json/read.hpp"
#include "common/json/writer.hpp"
#include "common/time.hpp"
#include "common/uuid.hpp"
#include "domain/school/events/boxed.hpp"

// The value forms of event payload fields, each with its three faces: the
// compact text, the JSON value and the reader. Domain values (patterns, pins,
// members, colours, enumerations, objectives, the snapshot) keep their own
// JSON forms and are reached by argument-dependent lookup; the forms here are
// those whose event form is particular: identifiers as lower-case hyphenated
// text, times of day with their fraction, and optional, list and boxed values
// built from the others.
namespace quorvel_domain::school::events::detail {

namespace json = quorvel_common::json;
using quorvel_common::TimeOfDay;
using quorvel_common::Uuid;

// True only for std::optional<T>, so a template can tell an optional field type from any other.
template <typename T>
struct IsOptional : std::false_type {};
template <typename T>
struct IsOptional<std::optional<T>> : std::true_type {};

// ---- Declarations first: the templates below find every form by name ----

inline void write_form(json::Writer& out, const std::string& text) { out.string(text); }
inline void write_form(json::Writer& out, bool value) { out.boolean(value); }
inline void write_form(json::Writer& out, std::int32_t count) { out.integer(count); }
inline void write_form(json::Writer& out, std::uint64_t version) { out.unsigned_integer(version); }
inline void write_form(json::Writer& out, const Uuid& id) { out.string(id.to_string()); }
// The fraction is written here and read back by read_time_with_fraction in read_form, so both
// directions use the same time form.
inline void write_form(json::Writer& out, const TimeOfDay& time) {
  out.string(quorvel_common::format_with_fraction(time));
}
// These templates are declared before any of them is defined because their bodies call the names
// unqualified. For a vector of Uuid, argument-dependent lookup searches only std and Uuid's
// namespace, so the detail overload must already be visible where the template is defined.
template <typename T>
void write_form(json::Writer& out, const std::optional<T>& value);
template <typename T>
void write_form(json::Writer& out, const std::vector<T>& values);
template <typename T>
void write_form(json::Writer& out, const Boxed<T>& box);
// This is the catch-all. An exact template match beats a conversion, so a field of a type without
// its own overload, such as std::int64_t, lands here rather than on the int32 or uint64 forms.
template <typename T>
void write_form(json::Writer& out, const T& value);

inline nlohmann::json value_form(const std::string& text) { return text; }
inline nlohmann::json value_form(bool value) { return value; }
inline nlohmann::json value_form(std::int32_t count) { return count; }
inline nlohmann::json value_form(std::uint64_t version) { return version; }
inline nlohmann::json value_form(const Uuid& id) { return id.to_string(); }
inline nlohmann::json value_form(const TimeOfDay& time) { return quorvel_common::format_with_fraction(time); }
template <typename T>
nlohmann::json value_form(const std::optional<T>& value);
template <typename T>
nlohmann::json value_form(const std::vector<T>& values);
template <typename T>
nlohmann::json value_form(const Boxed<T>& box);
template <typename T>
nlohmann::json value_form(const T& value);

inline json::Status read_form(const json::Value& node, const json::ReadContext& ctx, std::string& out) {
  return json::read_value(node, ctx, out);
}
inline json::Status read_form(const json::Value& node, const json::ReadContext& ctx, bool& out) {
  return json::read_value(node, ctx, out);
}
inline json::Status read_form(const json::Value& node, const json::ReadContext& ctx, std::int32_t& out) {
  return json::read_value(node, ctx, out);
}
inline json::Status read_form(const json::Value& node, const json::ReadContext& ctx, std::uint64_t& out) {
  return json::read_value(node, ctx, out);
}
inline json::Status read_form(const json::Value& node, const json::ReadContext& ctx, Uuid& out) {
  return quorvel_common::read_value(node, ctx, out);
}
inline json::Status read_form(const json::Value& node, const json::ReadContext& ctx, TimeOfDay& out) {
  return quorvel_common::read_time_with_fraction(node, ctx, out);
}
template <typename T>
json::Status read_form(const json::Value& node, const json::ReadContext& ctx, std::optional<T>& out);
template <typename T>
json::Status read_form(const json::Value& node, const json::ReadContext& ctx, std::vector<T>& out);
template <typename T>
json::Status read_form(const json::Value& node, const json::ReadContext& ctx, Boxed<T>& out);
template <typename T>
json::Status read_form(const json::Value& node, const json::ReadContext& ctx, T& out);

// ---- Optional: none is null ----

template <typename T>
void write_form(json::Writer& out, const std::optional<T>& value) {
  if (value) {
    write_form(out, *value);
  } else {
    out.null();
  }
}
template <typename T>
nlohmann::json value_form(const std::optional<T>& value) {
  return value ? value_form(*value) : nlohmann::json(nullptr);
}
template <typename T>
json::Status read_form(const json::Value& node, const json::ReadContext& ctx, std::optional<T>& out) {
  // A null node always yields none and clears any value that out held before.
  if (node.is_null()) {
    out.reset();
    return {};
  }
  // The value is read into a fresh T and moved in only after the read succeeds, so a failed read
  // leaves out as it was.
  T value{};
  if (auto status = read_form(node, ctx, value); !status) return status;
  out = std::move(value);
  return {};
}

// ---- List: an array in list order ----

template <typename T>
void write_form(json::Writer& out, const std::vector<T>& values) {
  out.begin_array();
  for (const T& value : values) write_form(out, value);
  out.end_array();
}
template <typename T>
nlohmann::json value_form(const std::vector<T>& values) {
  nlohmann::json array = nlohmann::json::array();
  for (const T& value : values) array.push_back(value_form(value));
  return array;
}
template <typename T>
json::Status read_form(const json::Value& node, const json::ReadContext& ctx, std::vector<T>& out) {
  // Each element goes through read_form, so a list of optional or boxed values reads every element
  // by that element's own form.
  return json::read_list(node, ctx, out, [](const json::Value& element, const json::ReadContext& c, T& item) {
    return read_form(element, c, item);
  });
}

// ---- Boxed: the boxed value's own form ----

template <typename T>
void write_form(json::Writer& out, const Boxed<T>& box) {
  // No wrapper is written: a boxed field has exactly the JSON form of the value it holds.
  write_form(out, *box);
}
template <typename T>
nlohmann::json value_form(const Boxed<T>& box) {
  return value_form(*box);
}
template <typename T>
json::Status read_form(const json::Value& node, const json::ReadContext& ctx, Boxed<T>& out) {
  // As with optional, the box is replaced only after the inner read has succeeded.
  T value{};
  if (auto status = read_form(node, ctx, value); !status) return status;
  out = Boxed<T>(std::move(value));
  return {};
}

// ---- Domain values: their own JSON forms ----

template <typename T>
void write_form(json::Writer& out, const T& value) {
  // write_json, to_json_value and read_value below are found by argument-dependent lookup in the
  // value's own namespace, so a domain type needs these functions declared next to it.
  write_json(out, value);
}
template <typename T>
nlohmann::json value_form(const T& value) {
  return to_json_value(value);
}
template <typename T>
json::Status read_form(const json::Value& node, const json::ReadContext& ctx, T& out) {
  return read_value(node, ctx, out);
}

}  // namespace quorvel_domain::school::events::detail
