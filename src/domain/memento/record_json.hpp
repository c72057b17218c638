/*
 * Turns one static field list per record into three encodings. TextFields feeds a json::Writer,
 * ValueFields fills an nlohmann::json object, and ReadFields registers one reader callback per key
 * on a json::StructReader. The write_field, field_value and read_field overload sets handle one
 * member each, recursing through optionals and vectors and falling back to the ADL functions of
 * domain values and nested records. write_record, record_value and read_record wrap a record's
 * fields call in object framing, and the closing macro makes them a record's JSON functions.
 * Because all three visitors walk the same list, a member added to fields reaches every path at
 * once.
 */
#pragma once

// Internal to the snapshot records: generates a record's writers and reader
// from its `fields` list (see record.hpp). Included only by the .cpp files
// of this folder.

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "domain/memento/record.hpp"

namespace quorvel_domain::memento::record_json {

// Only types with a kRecordName go through the record templates; the name labels reader errors as
// "struct <name>".
template <typename R>
concept Record = requires { R::kRecordName; };

// ---- One field value in each encoding -------------------------------------------------
// Scalars, identifiers, times, lists, optionals and the on-call map are
// handled here; every other value (domain values, nested records) by its own
// write_json / to_json_value / read_value, found by ADL.

void write_field(json::Writer& out, const Uuid& id);
void write_field(json::Writer& out, const std::string& text);
void write_field(json::Writer& out, std::int32_t count);
void write_field(json::Writer& out, bool flag);
void write_field(json::Writer& out, const TimeOfDay& time);
void write_field(json::Writer& out, const std::map<Uuid, std::int32_t>& counts);
// The optional and vector templates are more specialized than the catch-all T template, so partial
// ordering picks them for those types. Exact non-template matches beat all three templates.
template <typename T>
void write_field(json::Writer& out, const std::optional<T>& value);
template <typename T>
void write_field(json::Writer& out, const std::vector<T>& items);
template <typename T>
void write_field(json::Writer& out, const T& value);

nlohmann::json field_value(const Uuid& id);
nlohmann::json field_value(const std::string& text);
nlohmann::json field_value(std::int32_t count);
nlohmann::json field_value(bool flag);
nlohmann::json field_value(const TimeOfDay& time);
nlohmann::json field_value(const std::map<Uuid, std::int32_t>& counts);
template <typename T>
nlohmann::json field_value(const std::optional<T>& value);
template <typename T>
nlohmann::json field_value(const std::vector<T>& items);
template <typename T>
nlohmann::json field_value(const T& value);

// Every overload is declared before any template body, so the nested templates also see the
// overloads for fundamental types, which argument-dependent lookup would never find. An
// optional<int32_t>, for example, still reaches the count reader.
json::Status read_field(const json::Value& node, const json::ReadContext& ctx, TimeOfDay& out);
json::Status read_field(const json::Value& node, const json::ReadContext& ctx, std::map<Uuid, std::int32_t>& out);
// Snapshots were never written with enumeration indexes, so the plain
// enumerations in them take their names only, on both paths.
template <typename E>
  requires std::is_enum_v<E>
json::Status read_field(const json::Value& node, const json::ReadContext& ctx, E& out);
template <typename T>
json::Status read_field(const json::Value& node, const json::ReadContext& ctx, std::optional<T>& out);
template <typename T>
json::Status read_field(const json::Value& node, const json::ReadContext& ctx, std::vector<T>& out);
template <typename T>
json::Status read_field(const json::Value& node, const json::ReadContext& ctx, T& out);

template <typename T>
void write_field(json::Writer& out, const std::optional<T>& value) {
  // An empty optional writes an explicit null, not an omitted key, because TextFields has already
  // written the key.
  if (value) {
    write_field(out, *value);
  } else {
    out.null();
  }
}

template <typename T>
void write_field(json::Writer& out, const std::vector<T>& items) {
  out.begin_array();
  for (const T& item : items) write_field(out, item);
  out.end_array();
}

template <typename T>
void write_field(json::Writer& out, const T& value) {
  write_json(out, value);
}

template <typename T>
nlohmann::json field_value(const std::optional<T>& value) {
  // Returns null here as well, so the value form has the same shape as the text form.
  return value ? field_value(*value) : nlohmann::json(nullptr);
}

template <typename T>
nlohmann::json field_value(const std::vector<T>& items) {
  nlohmann::json array = nlohmann::json::array();
  for (const T& item : items) array.push_back(field_value(item));
  return array;
}

template <typename T>
nlohmann::json field_value(const T& value) {
  return to_json_value(value);
}

template <typename E>
  requires std::is_enum_v<E>
json::Status read_field(const json::Value& node, const json::ReadContext& ctx, E& out) {
  return read_value(node, ctx.without_enum_indexes(), out);
}

template <typename T>
json::Status read_field(const json::Value& node, const json::ReadContext& ctx, std::optional<T>& out) {
  // A JSON null empties the optional. Anything else is read into a fresh T, so a failed inner read
  // leaves out as it was.
  if (node.is_null()) {
    out.reset();
    return {};
  }
  T value{};
  if (auto status = read_field(node, ctx, value); !status) return status;
  out = std::move(value);
  return {};
}

template <typename T>
json::Status read_field(const json::Value& node, const json::ReadContext& ctx, std::vector<T>& out) {
  // Each element goes back through read_field, so a vector of enumerations still refuses indexes
  // and a vector of optionals accepts null elements.
  return json::read_list(node, ctx, out, [](const json::Value& element, const json::ReadContext& c, T& item) {
    return read_field(element, c, item);
  });
}

template <typename T>
json::Status read_field(const json::Value& node, const json::ReadContext& ctx, T& out) {
  using json::read_value;
  // The using declaration puts json's own read_value overloads beside those found by ADL, so both
  // library types and domain values resolve here.
  return read_value(node, ctx, out);
}

// ---- The three visitors of a record's field list --------------------------------------

class TextFields {
 public:
  explicit TextFields(json::Writer& out) : out_(out) {}
  template <typename T>
  void required(std::string_view key, const T& value) {
    out_.key(key);
    write_field(out_, value);
  }
  // Writers write every key, defaults included.
  template <typename T>
  void defaulted(std::string_view key, const T& value) {
    required(key, value);
  }

 private:
  json::Writer& out_;
};

// Builds the value form. A key set twice keeps the later value, and the object's keys end up
// sorted rather than in field-list order.
class ValueFields {
 public:
  explicit ValueFields(nlohmann::json& object) : object_(object) {}
  template <typename T>
  void required(std::string_view key, const T& value) {
    object_[std::string(key)] = field_value(value);
  }
  template <typename T>
  void defaulted(std::string_view key, const T& value) {
    required(key, value);
  }

 private:
  nlohmann::json& object_;
};

class ReadFields {
 public:
  explicit ReadFields(json::StructReader& reader) : reader_(reader) {}
  template <typename T>
  void required(std::string_view key, T& out) {
    // The lambda keeps a reference to the member and runs only inside reader.read, so the record
    // that owns the member must still be alive then, as read_record makes sure.
    reader_.required_with(key, [&out](const json::Value& node, const json::ReadContext& ctx) {
      return read_field(node, ctx, out);
    });
  }
  template <typename T>
  void defaulted(std::string_view key, T& out) {
    // When the key is absent, out keeps the value it had before the read; read_record makes that
    // the member's declared initial value.
    reader_.defaulted_with(key, [&out](const json::Value& node, const json::ReadContext& ctx) {
      return read_field(node, ctx, out);
    });
  }

 private:
  json::StructReader& reader_;
};

template <Record R>
void write_record(json::Writer& out, const R& record) {
  out.begin_object();
  TextFields fields(out);
  R::fields(record, fields);
  out.end_object();
}

template <Record R>
nlohmann::json record_value(const R& record) {
  nlohmann::json object = nlohmann::json::object();
  ValueFields fields(object);
  R::fields(record, fields);
  return object;
}

// Nothing of a failed read reaches `out`.
template <Record R>
json::Status read_record(const json::Value& node, const json::ReadContext& ctx, R& out) {
  // The scratch record is value-initialized, so each defaulted member starts at its declared
  // initial value before any key is read.
  R record{};
  json::StructReader reader(ctx, fmt::format("struct {}", R::kRecordName));
  ReadFields fields(reader);
  // This call only registers callbacks, and nothing is parsed until reader.read, so the
  // registration must come first.
  R::fields(record, fields);
  if (auto status = reader.read(node); !status) return status;
  out = std::move(record);
  return {};
}

}  // namespace quorvel_domain::memento::record_json

// Expand this inside the record's own namespace, since the field templates find the generated
// functions only by argument-dependent lookup.
#define QUORVEL_DEFINE_MEMENTO_JSON(Record)                                                     \
  void write_json(json::Writer& out, const Record& record) {                                    \
    record_json::write_record(out, record);                                                     \
  }                                                                                             \
  nlohmann::json to_json_value(const Record& record) { return record_json::record_value(record); } \
  json::Status read_value(const json::Value& node, const json::ReadContext& ctx, Record& out) { \
    return record_json::read_record(node, ctx, out);                                            \
  }
