#pragma once

// The one way records become JSON and back. A record lists its keys once,
// in declaration order, in a static member
//
//   static constexpr std::string_view kRecordName = "RosteringSlot";
//   static void fields(auto& self, auto& f) {
//     f.required("dayOfWeek", self.day_of_week);
//     f.required("start", self.start, json::with_fraction);
//     f.defaulted("turnId", self.turn_id);
//   }
//
// and everything else follows from that list: the compact and pretty text
// (every key, in declaration order, an absent value as null), the "JSON
// value" (keys in byte order) and the reader of both paths (keys in any
// order, unknown keys skipped, a repeated known key refused, required keys
// named in declaration order when missing, the positional array form). A
// defaulted member keeps its initial value when its key is missing;
// `f.field` makes a member of std::optional type defaulted and every other
// one required; `f.optional` is a std::optional member whose key the object
// form may leave out but whose place the array form must fill. The optional
// third argument names the field's form (forms.hpp).
//
// A record that is one of several variants derives from TaggedUnion (its
// alternatives list their keys the same way, plus `kTag`) and declares its
// `kSpelling`; its JSON is {tag_key: tag, then the alternative's keys}.
//
// Records offer `write_json`, `to_json_value` and `read_value` in their own
// namespace: declared in the header with QUORVEL_DECLARE_RECORD_JSON and
// defined in one source file with QUORVEL_DEFINE_RECORD_JSON, the only
// files that include this header. Results that are only ever written (the
// interface's records) declare and define the two writers alone
// (QUORVEL_DECLARE_RECORD_WRITERS, QUORVEL_DEFINE_RECORD_WRITERS); they may
// hold JSON trees and text-keyed maps, and leave keys out with
// `json::omitted_when_empty`. Nested records are reached through those
// functions when they exist, so each record's code is generated once.

#include <array>
#include <cmath>
#include <concepts>
#include <cstddef>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <variant>
#include <vector>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "common/json/fields.hpp"
#include "common/json/read.hpp"
#include "common/json/tagged_union.hpp"
#include "common/json/writer.hpp"
#include "common/result.hpp"
#include "common/time.hpp"
#include "common/uuid.hpp"

namespace quorvel_common::json {

template <typename R>
concept Record = requires {
  { R::kRecordName } -> std::convertible_to<std::string_view>;
};

template <typename U>
concept Union = requires {
  typename U::Variant;
  { U::kSpelling } -> std::convertible_to<UnionSpelling>;
};

namespace record_detail {

template <typename T>
struct IsOptional : std::false_type {};
template <typename T>
struct IsOptional<std::optional<T>> : std::true_type {};
template <typename T>
struct IsVector : std::false_type {};
template <typename T>
struct IsVector<std::vector<T>> : std::true_type {};
// Objects keyed by text, in the map's (byte) order of keys.
template <typename T>
struct IsTextKeyedMap : std::false_type {};
template <typename T>
struct IsTextKeyedMap<std::map<std::string, T>> : std::true_type {};

// What omitted_when_empty leaves out.
template <typename T>
bool is_empty_value(const T& value) {
  if constexpr (IsOptional<T>::value) {
    return !value.has_value();
  } else if constexpr (requires { value.empty(); }) {
    return value.empty();
  } else {
    return false;
  }
}

template <typename>
inline constexpr bool kUnsupported = false;

}  // namespace record_detail

template <typename T>
void write_record(Writer& out, const T& record);
template <typename T>
nlohmann::json record_value(const T& record);
template <typename T>
Status read_record(const Value& node, const ReadContext& ctx, T& out);

// ---- One value in one form ------------------------------------------------------------

template <typename T, typename Form = OwnForm>
void write_form(Writer& out, const T& value, Form form = {}) {
  if constexpr (std::is_same_v<Form, OmittedWhenEmptyForm>) {
    // The record writer has already left the key out when it is empty.
    write_form(out, value);
  } else if constexpr (std::is_same_v<T, nlohmann::json>) {
    out.value(value);
  } else if constexpr (std::is_same_v<T, bool>) {
    out.boolean(value);
  } else if constexpr (std::is_integral_v<T> && std::is_signed_v<T>) {
    out.integer(value);
  } else if constexpr (std::is_integral_v<T>) {
    out.unsigned_integer(value);
  } else if constexpr (std::is_same_v<T, double>) {
    out.figure(value);
  } else if constexpr (std::is_same_v<T, std::string>) {
    out.string(value);
  } else if constexpr (std::is_same_v<T, Uuid>) {
    out.string(value.to_string());
  } else if constexpr (std::is_same_v<T, TimeOfDay>) {
    static_assert(!std::is_same_v<Form, OwnForm>, "a time of day needs its form");
    if constexpr (std::is_same_v<Form, HhMmForm>) {
      out.string(format_hh_mm(value));
    } else {
      out.string(format_with_fraction(value));
    }
  } else if constexpr (std::is_same_v<T, DateTime>) {
    static_assert(!std::is_same_v<Form, OwnForm>, "a date needs its form");
    if constexpr (std::is_same_v<Form, Rfc3339Form>) {
      // Writers of records with such a date check `require_writable` first.
      auto text = format_rfc3339(value);
      if (text) {
        out.string(*text);
      } else {
        out.null();
      }
    } else {
      out.string(format_space_separated(value));
    }
  } else if constexpr (record_detail::IsOptional<T>::value) {
    if (value) {
      write_form(out, *value, form);
    } else {
      out.null();
    }
  } else if constexpr (record_detail::IsVector<T>::value) {
    out.begin_array();
    for (const auto& item : value) write_form(out, item, form);
    out.end_array();
  } else if constexpr (std::is_same_v<T, std::map<Uuid, std::int32_t>>) {
    out.begin_object();
    for (const auto& [id, count] : value) out.key(id.to_string()).integer(count);
    out.end_object();
  } else if constexpr (record_detail::IsTextKeyedMap<T>::value) {
    out.begin_object();
    for (const auto& [key, item] : value) {
      out.key(key);
      write_form(out, item, form);
    }
    out.end_object();
  } else if constexpr (requires { write_json(out, value); }) {
    if constexpr (std::is_void_v<decltype(write_json(out, value))>) {
      write_json(out, value);
    } else if (!write_json(out, value)) {
      // A nested record whose own writer refuses it (and then writes
      // nothing) stands as null, so that the enclosing text stays whole.
      out.null();
    }
  } else if constexpr (Union<T> || Record<T>) {
    write_record(out, value);
  } else {
    static_assert(record_detail::kUnsupported<T>, "no JSON form for this type");
  }
}

template <typename T, typename Form = OwnForm>
nlohmann::json value_form(const T& value, Form form = {}) {
  if constexpr (std::is_same_v<Form, OmittedWhenEmptyForm>) {
    return value_form(value);
  } else if constexpr (std::is_same_v<T, nlohmann::json>) {
    return value;
  } else if constexpr (std::is_arithmetic_v<T> || std::is_same_v<T, std::string>) {
    return value;
  } else if constexpr (std::is_same_v<T, Uuid>) {
    return value.to_string();
  } else if constexpr (std::is_same_v<T, TimeOfDay>) {
    static_assert(!std::is_same_v<Form, OwnForm>, "a time of day needs its form");
    if constexpr (std::is_same_v<Form, HhMmForm>) {
      return format_hh_mm(value);
    } else {
      return format_with_fraction(value);
    }
  } else if constexpr (std::is_same_v<T, DateTime>) {
    static_assert(!std::is_same_v<Form, OwnForm>, "a date needs its form");
    if constexpr (std::is_same_v<Form, Rfc3339Form>) {
      auto text = format_rfc3339(value);
      return text ? nlohmann::json(*text) : nlohmann::json(nullptr);
    } else {
      return format_space_separated(value);
    }
  } else if constexpr (record_detail::IsOptional<T>::value) {
    return value ? value_form(*value, form) : nlohmann::json(nullptr);
  } else if constexpr (record_detail::IsVector<T>::value) {
    nlohmann::json array = nlohmann::json::array();
    for (const auto& item : value) array.push_back(value_form(item, form));
    return array;
  } else if constexpr (std::is_same_v<T, std::map<Uuid, std::int32_t>>) {
    nlohmann::json object = nlohmann::json::object();
    for (const auto& [id, count] : value) object[id.to_string()] = count;
    return object;
  } else if constexpr (record_detail::IsTextKeyedMap<T>::value) {
    nlohmann::json object = nlohmann::json::object();
    for (const auto& [key, item] : value) object[key] = value_form(item, form);
    return object;
  } else if constexpr (requires {
                         { to_json_value(value) } -> std::convertible_to<nlohmann::json>;
                       }) {
    return to_json_value(value);
  } else if constexpr (requires {
                         { *to_json_value(value) } -> std::convertible_to<nlohmann::json>;
                       }) {
    // A nested record whose own writer refuses it stands as null.
    auto tree = to_json_value(value);
    return tree ? nlohmann::json(std::move(*tree)) : nlohmann::json(nullptr);
  } else if constexpr (Union<T> || Record<T>) {
    return record_value(value);
  } else {
    static_assert(record_detail::kUnsupported<T>, "no JSON form for this type");
  }
}

template <typename T, typename Form = OwnForm>
Status read_form(const Value& node, const ReadContext& ctx, T& out, Form form = {}) {
  if constexpr (std::is_same_v<Form, OmittedWhenEmptyForm>) {
    return read_form(node, ctx, out);
  } else if constexpr (std::is_arithmetic_v<T> || std::is_same_v<T, std::string> || std::is_same_v<T, Uuid>) {
    return read_value(node, ctx, out);
  } else if constexpr (std::is_same_v<T, TimeOfDay>) {
    static_assert(!std::is_same_v<Form, OwnForm>, "a time of day needs its form");
    if constexpr (std::is_same_v<Form, HhMmForm>) {
      return read_time_hh_mm(node, ctx, out);
    } else {
      return read_time_with_fraction(node, ctx, out);
    }
  } else if constexpr (std::is_same_v<T, DateTime>) {
    static_assert(!std::is_same_v<Form, OwnForm>, "a date needs its form");
    if constexpr (std::is_same_v<Form, Rfc3339Form>) {
      return read_rfc3339(node, ctx, out);
    } else {
      return read_space_separated(node, ctx, out);
    }
  } else if constexpr (record_detail::IsOptional<T>::value) {
    // Null is absence.
    if (node.is_null()) {
      out.reset();
      return {};
    }
    typename T::value_type value{};
    QUORVEL_TRY(read_form(node, ctx, value, form));
    out = std::move(value);
    return {};
  } else if constexpr (record_detail::IsVector<T>::value) {
    return read_list(node, ctx, out, [form](const Value& element, const ReadContext& c, auto& item) {
      return read_form(element, c, item, form);
    });
  } else if constexpr (std::is_same_v<T, std::map<Uuid, std::int32_t>>) {
    // A key given twice keeps its later value.
    return read_map(
        node, ctx, out,
        [](const std::string& key, const Value& value, const ReadContext& c, Uuid& id) -> Status {
          auto parsed = Uuid::parse(key);
          if (!parsed) return tl::make_unexpected(c.at(custom("UUID parsing failed: " + parsed.error()), value));
          id = *parsed;
          return {};
        },
        [](const Value& value, const ReadContext& c, std::int32_t& count) { return read_value(value, c, count); });
  } else if constexpr (std::is_same_v<Form, NamesOnlyForm>) {
    return read_value(node, ctx.without_enum_indexes(), out);
  } else if constexpr (requires { read_value(node, ctx, out); }) {
    return read_value(node, ctx, out);
  } else if constexpr (Union<T> || Record<T>) {
    return read_record(node, ctx, out);
  } else {
    static_assert(record_detail::kUnsupported<T>, "no JSON form for this type");
  }
}

// ---- The visitors of a field list -----------------------------------------------------

namespace record_detail {

// Registers each field on a StructReader, which reads into the members.
class ReadFields {
 public:
  explicit ReadFields(StructReader& reader) : reader_(reader) {}
  template <typename T, typename Form = OwnForm>
  void required(std::string_view key, T& member, Form form = {}) {
    reader_.required_with(
        key, [&member, form](const Value& node, const ReadContext& ctx) { return read_form(node, ctx, member, form); });
  }
  template <typename T, typename Form = OwnForm>
  void defaulted(std::string_view key, T& member, Form form = {}) {
    reader_.defaulted_with(
        key, [&member, form](const Value& node, const ReadContext& ctx) { return read_form(node, ctx, member, form); });
  }
  template <typename T, typename Form = OwnForm>
  void field(std::string_view key, T& member, Form form = {}) {
    if constexpr (IsOptional<T>::value) {
      defaulted(key, member, form);
    } else {
      required(key, member, form);
    }
  }
  template <typename T, typename Form = OwnForm>
  void optional(std::string_view key, std::optional<T>& member, Form form = {}) {
    reader_.optional_key_with(
        key, [&member, form](const Value& node, const ReadContext& ctx) { return read_form(node, ctx, member, form); });
  }

 private:
  StructReader& reader_;
};

// Calls `visit(key, value, form)` for every field: the writers write every
// key, defaults included, and the checks look at the values.
template <typename Visit>
class EachField {
 public:
  explicit EachField(Visit visit) : visit_(std::move(visit)) {}
  template <typename T, typename Form = OwnForm>
  void required(std::string_view key, const T& value, Form form = {}) {
    visit_(key, value, form);
  }
  template <typename T, typename Form = OwnForm>
  void defaulted(std::string_view key, const T& value, Form form = {}) {
    visit_(key, value, form);
  }
  template <typename T, typename Form = OwnForm>
  void field(std::string_view key, const T& value, Form form = {}) {
    visit_(key, value, form);
  }
  template <typename T, typename Form = OwnForm>
  void optional(std::string_view key, const std::optional<T>& value, Form form = {}) {
    visit_(key, value, form);
  }

 private:
  Visit visit_;
};

// Reads the payload of alternative I into `out`'s variant, leaving `out`
// unchanged on failure.
template <typename U, std::size_t I>
Status read_alternative(const TaggedNode& tagged, const ReadContext& payload, U& out) {
  using Alternative = std::variant_alternative_t<I, typename U::Variant>;
  Alternative alternative{};
  StructReader reader =
      variant_reader(payload, tagged, U::kSpelling.tag_key,
                     fmt::format("struct variant {}::{}", U::kSpelling.union_name, Alternative::kRecordName));
  ReadFields fields(reader);
  Alternative::fields(alternative, fields);
  QUORVEL_TRY(reader.read(*tagged.node));
  out.variant.template emplace<I>(std::move(alternative));
  return {};
}

template <typename U>
using ReadAlternative = Status (*)(const TaggedNode&, const ReadContext&, U&);

template <typename U, std::size_t... I>
constexpr std::array<ReadAlternative<U>, sizeof...(I)> alternative_readers(std::index_sequence<I...>) {
  return {&read_alternative<U, I>...};
}

}  // namespace record_detail

// ---- Whole records and unions ---------------------------------------------------------

template <typename T>
void write_record(Writer& out, const T& record) {
  out.begin_object();
  record_detail::EachField fields([&out](std::string_view key, const auto& value, auto form) {
    if constexpr (std::is_same_v<decltype(form), OmittedWhenEmptyForm>) {
      if (record_detail::is_empty_value(value)) return;
    }
    out.key(key);
    write_form(out, value, form);
  });
  if constexpr (Union<T>) {
    out.key(T::kSpelling.tag_key);
    std::visit(
        [&](const auto& alternative) {
          out.string(alternative.kTag);
          std::remove_cvref_t<decltype(alternative)>::fields(alternative, fields);
        },
        record.variant);
  } else {
    T::fields(record, fields);
  }
  out.end_object();
}

template <typename T>
nlohmann::json record_value(const T& record) {
  nlohmann::json object = nlohmann::json::object();
  record_detail::EachField fields([&object](std::string_view key, const auto& value, auto form) {
    if constexpr (std::is_same_v<decltype(form), OmittedWhenEmptyForm>) {
      if (record_detail::is_empty_value(value)) return;
    }
    object[std::string(key)] = value_form(value, form);
  });
  if constexpr (Union<T>) {
    std::visit(
        [&](const auto& alternative) {
          object[std::string(T::kSpelling.tag_key)] = std::string(alternative.kTag);
          std::remove_cvref_t<decltype(alternative)>::fields(alternative, fields);
        },
        record.variant);
  } else {
    T::fields(record, fields);
  }
  return object;
}

// Nothing of a failed read reaches `out`.
template <typename T>
Status read_record(const Value& node, const ReadContext& ctx, T& out) {
  if constexpr (Union<T>) {
    constexpr UnionSpelling spelling = T::kSpelling;
    auto tagged = read_tag(node, ctx, spelling.tag_key, kUnionTags<T>,
                           fmt::format("internally tagged enum {}", spelling.union_name));
    if (!tagged) return tl::make_unexpected(tagged.error());
    // In command arguments a union's payload is always held content before
    // its variant reads it, whatever the spelling says.
    ReadContext payload = spelling.payload_buffered || ctx.is_command_arguments() ? ctx.as_buffered() : ctx;
    if (spelling.payload_enum_names_only) payload = payload.without_enum_indexes();
    static constexpr auto kReaders =
        record_detail::alternative_readers<T>(std::make_index_sequence<std::variant_size_v<typename T::Variant>>());
    return kReaders[tagged->variant](*tagged, payload, out);
  } else {
    T record{};
    StructReader reader(ctx, fmt::format("struct {}", T::kRecordName));
    // A record that lives only inside buffered payloads calls a surplus array
    // element an invalid length on every path.
    if constexpr (requires { T::kSurplusIsInvalidLength; }) reader.buffered_surplus();
    record_detail::ReadFields fields(reader);
    T::fields(record, fields);
    QUORVEL_TRY(reader.read(node));
    out = std::move(record);
    return {};
  }
}

// ---- Checks before writing --------------------------------------------------------------

// Stored records must read back, and no reader accepts the null a
// non-finite figure is written as: refuses the record's first such figure
// (its own fields, not nested ones) by its key.
template <Record R>
Status require_finite_figures(const R& record) {
  Status status;
  record_detail::EachField each([&status](std::string_view key, const auto& value, auto) {
    if constexpr (std::is_same_v<std::remove_cvref_t<decltype(value)>, double>) {
      if (status && !std::isfinite(value)) {
        status = tl::make_unexpected(custom(fmt::format("`{}` must be a finite number, found {}", key, value)));
      }
    }
  });
  R::fields(record, each);
  return status;
}

// Refuses, with the date library's formatting error, the record's first
// date (its own fields, not nested ones) that has no RFC 3339 form: a year
// outside 0-9999, an offset with seconds or beyond 23 hours.
template <Record R>
Status require_writable(const R& record) {
  Status status;
  record_detail::EachField each([&status](std::string_view, const auto& value, auto form) {
    using T = std::remove_cvref_t<decltype(value)>;
    if constexpr (std::is_same_v<decltype(form), Rfc3339Form>) {
      const DateTime* at = nullptr;
      if constexpr (std::is_same_v<T, DateTime>) {
        at = &value;
      } else if constexpr (std::is_same_v<T, std::optional<DateTime>>) {
        at = value ? &*value : nullptr;
      }
      if (status && at != nullptr) {
        if (auto text = format_rfc3339(*at); !text) status = tl::make_unexpected(custom(text.error()));
      }
    }
  });
  R::fields(record, each);
  return status;
}

// ---- Texts --------------------------------------------------------------------------------

// The JSON text of a value in the given layout.
template <typename T>
std::string write_text(const T& value, Layout layout = Layout::Compact) {
  std::string text;
  Writer out(text, layout);
  if constexpr (Union<T> || Record<T>) {
    write_record(out, value);
  } else {
    write_form(out, value);
  }
  return text;
}

// Reads a whole text as one value: exactly one JSON value, whitespace around
// it allowed, read on the direct path.
template <typename T>
ReadResult<T> read_document(std::string_view text) {
  return read_text<T>(text,
                      [](const Value& node, const ReadContext& ctx, T& out) { return read_form(node, ctx, out); });
}

}  // namespace quorvel_common::json

// The definitions of QUORVEL_DECLARE_RECORD_WRITERS, from the field list.
#define QUORVEL_DEFINE_RECORD_WRITERS(Type)                                 \
  void write_json(::quorvel_common::json::Writer& out, const Type& value) { \
    ::quorvel_common::json::write_record(out, value);                       \
  }                                                                         \
  ::nlohmann::json to_json_value(const Type& value) { return ::quorvel_common::json::record_value(value); }

// The definitions of QUORVEL_DECLARE_RECORD_JSON, from the field list.
#define QUORVEL_DEFINE_RECORD_JSON(Type)                                                                 \
  QUORVEL_DEFINE_RECORD_WRITERS(Type)                                                                    \
  ::quorvel_common::json::Status read_value(const ::quorvel_common::json::Value& node,                   \
                                            const ::quorvel_common::json::ReadContext& ctx, Type& out) { \
    return ::quorvel_common::json::read_record(node, ctx, out);                                          \
  }
