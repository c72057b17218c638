#pragma once

#include <cmath>
#include <concepts>
#include <cstddef>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <variant>
#include <vector>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "common/json/read.hpp"
#include "common/json/writer.hpp"
#include "common/time.hpp"
#include "common/uuid.hpp"

// The JSON forms of the roster and roster edit records, generated from one
// declaration per record: a function `fields(record, visit)` in the record's
// namespace that calls `visit(key, member, presence)` for every field in
// declaration order. Writing, reading and the "JSON value" form all follow
// from that list, so a key is spelled once.
namespace quorvel_application::rostering::record_json {

namespace json = quorvel_common::json;
using quorvel_common::DateTime;
using quorvel_common::TimeOfDay;
using quorvel_common::Uuid;

// What a `fields` overload takes: the record, const (writing) or not
// (reading).
template <typename R, typename T>
concept RecordOf = std::same_as<std::remove_const_t<R>, T>;

// Whether reading needs the key; a defaulted field keeps the value the
// record was constructed with. Writing always writes every key.
enum class Presence { Required, Defaulted };

template <typename T>
struct is_vector : std::false_type {};
template <typename T>
struct is_vector<std::vector<T>> : std::true_type {};

// ---- Writing ---------------------------------------------------------------------------

template <typename T>
void write_field(json::Writer& out, const T& value) {
  if constexpr (std::is_same_v<T, std::string>) {
    out.string(value);
  } else if constexpr (std::is_same_v<T, bool>) {
    out.boolean(value);
  } else if constexpr (std::is_integral_v<T> && std::is_unsigned_v<T>) {
    out.unsigned_integer(value);
  } else if constexpr (std::is_integral_v<T>) {
    out.integer(value);
  } else if constexpr (std::is_same_v<T, double>) {
    out.figure(value);
  } else if constexpr (std::is_same_v<T, Uuid>) {
    out.string(value.to_string());
  } else if constexpr (std::is_same_v<T, TimeOfDay>) {
    // Roster records carry hours, minutes, seconds and a fraction.
    out.string(quorvel_common::format_with_fraction(value));
  } else if constexpr (std::is_same_v<T, DateTime>) {
    // Writers of records with a date check `rfc3339_writable` first, so that
    // a failure writes nothing.
    auto text = quorvel_common::format_rfc3339(value);
    if (text) {
      out.string(*text);
    } else {
      out.null();
    }
  } else if constexpr (is_vector<T>::value) {
    out.begin_array();
    for (const auto& item : value) write_field(out, item);
    out.end_array();
  } else if constexpr (requires { value.has_value(); *value; }) {
    // Every key is always written: an absent value as null.
    if (value) {
      write_field(out, *value);
    } else {
      out.null();
    }
  } else {
    write_json(out, value);
  }
}

// The record's fields as a JSON object, in declaration order.
template <typename R>
void write_record(json::Writer& out, const R& record) {
  out.begin_object();
  fields(record, [&out](std::string_view key, const auto& value, Presence) {
    out.key(key);
    write_field(out, value);
  });
  out.end_object();
}

// Fails with the date library's formatting error when `at` has no RFC 3339
// form (a year outside 0-9999, an offset with seconds or beyond 23 hours).
inline json::Status rfc3339_writable(const DateTime& at) {
  if (auto text = quorvel_common::format_rfc3339(at); !text) return tl::make_unexpected(json::custom(text.error()));
  return {};
}

// Stored records must read back, and no reader accepts the null that a
// non-finite figure is written as: refuses the first such figure by its key.
template <typename R>
json::Status require_finite_figures(const R& record) {
  json::Status status;
  fields(record, [&status](std::string_view key, const auto& value, Presence) {
    if constexpr (std::is_same_v<std::remove_cvref_t<decltype(value)>, double>) {
      if (status && !std::isfinite(value)) {
        status = tl::make_unexpected(json::custom(fmt::format("`{}` must be a finite number, found {}", key, value)));
      }
    }
  });
  return status;
}

// ---- Reading ---------------------------------------------------------------------------

template <typename T>
json::Status read_field(const json::Value& node, const json::ReadContext& ctx, T& out) {
  if constexpr (std::is_same_v<T, std::optional<DateTime>>) {
    // Null is absence.
    if (node.is_null()) {
      out.reset();
      return {};
    }
    DateTime at;
    if (auto status = read_field(node, ctx, at); !status) return status;
    out = at;
    return {};
  } else if constexpr (std::is_same_v<T, TimeOfDay>) {
    return quorvel_common::read_time_with_fraction(node, ctx, out);
  } else if constexpr (std::is_same_v<T, DateTime>) {
    return quorvel_common::read_rfc3339(node, ctx, out);
  } else {
    return read_value(node, ctx, out);
  }
}

// Registers the record's fields on `reader`, which must be read before
// `record` goes out of scope.
template <typename R>
void register_fields(json::StructReader& reader, R& record) {
  fields(record, [&reader](std::string_view key, auto& member, Presence presence) {
    auto read = [&member](const json::Value& n, const json::ReadContext& c) { return read_field(n, c, member); };
    if (presence == Presence::Required) {
      reader.required_with(key, read);
    } else {
      reader.defaulted_with(key, read);
    }
  });
}

// Reads a whole record; on failure `out` is left unchanged.
template <typename R>
json::Status read_record(const json::Value& node, const json::ReadContext& ctx, std::string expecting, R& out) {
  R record{};
  json::StructReader reader(ctx, std::move(expecting));
  register_fields(reader, record);
  if (auto status = reader.read(node); !status) return status;
  out = std::move(record);
  return {};
}

// ---- Internally tagged unions -------------------------------------------------------------

// How a tagged union is spelled: the tag key ("kind", "type"), the tags in
// variant order, the union as errors name it ("internally tagged enum
// RosterRepair") and each variant as errors name it ("struct variant
// RosterRepair::AddRooms").
struct TagSpelling {
  std::string_view tag_key;
  std::span<const std::string_view> tags;
  std::string_view union_name;
  std::span<const std::string_view> variant_names;
};

// The tag first, then the variant's fields in declaration order.
template <typename... Ts>
void write_tagged(json::Writer& out, const TagSpelling& spelling, const std::variant<Ts...>& value) {
  out.begin_object();
  out.key(spelling.tag_key).string(spelling.tags[value.index()]);
  std::visit(
      [&out](const auto& alternative) {
        fields(alternative, [&out](std::string_view key, const auto& member, Presence) {
          out.key(key);
          write_field(out, member);
        });
      },
      value);
  out.end_object();
}

template <typename Variant, std::size_t... I>
Variant default_alternative(std::size_t index, std::index_sequence<I...>) {
  Variant value;
  ((index == I ? (void)value.template emplace<I>() : (void)0), ...);
  return value;
}

// The tag may stand anywhere among the keys; the payload is held content,
// read on the buffered path once the tag has chosen the variant. Days and
// slot kinds in it still take their names only: these records were never
// stored with enumeration indexes.
template <typename... Ts>
json::Status read_tagged(const json::Value& node, const json::ReadContext& ctx, const TagSpelling& spelling,
                         std::variant<Ts...>& out) {
  auto tagged = json::read_tag(node, ctx, spelling.tag_key, spelling.tags, spelling.union_name);
  if (!tagged) return tl::make_unexpected(tagged.error());
  auto value = default_alternative<std::variant<Ts...>>(tagged->variant, std::index_sequence_for<Ts...>{});
  const json::ReadContext payload = ctx.as_buffered().without_enum_indexes();
  json::StructReader reader =
      json::variant_reader(payload, *tagged, spelling.tag_key, std::string(spelling.variant_names[tagged->variant]));
  std::visit([&reader](auto& alternative) { register_fields(reader, alternative); }, value);
  if (auto status = reader.read(node); !status) return status;
  out = std::move(value);
  return {};
}

// ---- Documents and lines ------------------------------------------------------------------

// Reads a whole text as one record: exactly one JSON value, whitespace around
// it allowed.
template <typename T>
json::ReadResult<T> read_document(std::string_view text) {
  return json::read_text<T>(text, [](const json::Value& node, const json::ReadContext& ctx, T& out) {
    return read_value(node, ctx, out);
  });
}

// A compact line of a record whose writer can fail (it returns a status).
template <typename T>
quorvel_common::Result<std::string, json::Error> compact_line(const T& record) {
  std::string line;
  json::Writer out(line);
  if (auto status = write_json(out, record); !status) return tl::make_unexpected(status.error());
  return line;
}

// ---- Values ----------------------------------------------------------------------------

// The "JSON value" form of a record (objects keyed in byte order), derived
// from its compact writer so that the two forms cannot drift apart.
template <typename T>
nlohmann::json value_form(const T& record) {
  std::string text;
  json::Writer out(text);
  write_json(out, record);
  return nlohmann::json::parse(text);
}

// The same for a record whose writer can fail.
template <typename T>
quorvel_common::Result<nlohmann::json, json::Error> checked_value_form(const T& record) {
  auto line = compact_line(record);
  if (!line) return tl::make_unexpected(line.error());
  return nlohmann::json::parse(*line);
}

}  // namespace quorvel_application::rostering::record_json
