#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "common/json/error.hpp"
#include "common/json/value.hpp"
#include "common/result.hpp"

namespace quorvel_common::json {

using Status = Result<void, Error>;
template <typename T>
using ReadResult = Result<T, Error>;

// Which of the two reading paths is running. Direct reading parses a text
// and reports positions; buffered reading reads a tree that an outer reader
// already holds (the payload of a tagged event), where a union's tag or an
// enumeration may also be given as its variant index.
//
// Command arguments from the interface are a third origin: an already
// parsed value read without positions, whose tags and enumerations are
// names only on both paths. There the buffered path is the payload of a
// tagged union, which is always held before its variant reads it.
class ReadContext {
 public:
  static ReadContext direct(std::string_view source) { return ReadContext(false, source); }
  static ReadContext buffered() { return ReadContext(true, {}); }
  static ReadContext command_arguments() {
    ReadContext ctx(false, {});
    ctx.command_arguments_ = true;
    return ctx;
  }

  bool is_buffered() const { return buffered_; }
  bool is_command_arguments() const { return command_arguments_; }
  // The same source, read as buffered content (positions are kept for errors).
  ReadContext as_buffered() const {
    ReadContext copy(true, source_);
    copy.command_arguments_ = command_arguments_;
    return copy;
  }
  // The same context, except that plain enumerations take only their names
  // even on the buffered path; union tags keep accepting variant indexes.
  // Records whose stored form never held enumeration indexes read with it.
  ReadContext without_enum_indexes() const {
    ReadContext copy = *this;
    copy.enum_indexes_ = false;
    return copy;
  }
  // Whether read_unit_variant takes a variant index in place of the name.
  bool accepts_enum_indexes() const { return buffered_ && enum_indexes_ && !command_arguments_; }
  // Whether a union's tag may be its variant index.
  bool accepts_tag_indexes() const { return buffered_ && !command_arguments_; }

  // Gives the error the position of `node` unless it already has one.
  Error at(Error error, const Value& node) const;

 private:
  ReadContext(bool buffered, std::string_view source) : buffered_(buffered), source_(source) {}
  bool buffered_;
  bool enum_indexes_ = true;
  bool command_arguments_ = false;
  std::string_view source_;
};

// ---- Scalar and container readers -------------------------------------------------
// Each reads `node` into `out` or returns the error with the node's position.

Status read_value(const Value& node, const ReadContext& ctx, bool& out);
Status read_value(const Value& node, const ReadContext& ctx, std::int32_t& out);
Status read_value(const Value& node, const ReadContext& ctx, std::int64_t& out);
Status read_value(const Value& node, const ReadContext& ctx, std::uint8_t& out);
Status read_value(const Value& node, const ReadContext& ctx, std::uint32_t& out);
Status read_value(const Value& node, const ReadContext& ctx, std::uint64_t& out);
Status read_value(const Value& node, const ReadContext& ctx, double& out);
Status read_value(const Value& node, const ReadContext& ctx, std::string& out);

// A list whose elements are read by `read_element(node, ctx, T&)`.
template <typename T, typename F>
Status read_list(const Value& node, const ReadContext& ctx, std::vector<T>& out, F read_element) {
  if (!node.is_array()) return tl::make_unexpected(ctx.at(invalid_type(node, "a sequence"), node));
  std::vector<T> items;
  items.reserve(node.as_array().size());
  for (const Value& element : node.as_array()) {
    T item{};
    if (auto status = read_element(element, ctx, item); !status) return status;
    items.push_back(std::move(item));
  }
  out = std::move(items);
  return {};
}

// A JSON object read as a map: keys in any order, a repeated key keeps its
// later value. `read_key` turns a key text into K.
template <typename K, typename V, typename C, typename FK, typename FV>
Status read_map(const Value& node, const ReadContext& ctx, std::map<K, V, C>& out, FK read_key, FV read_entry) {
  if (!node.is_object()) return tl::make_unexpected(ctx.at(invalid_type(node, "a map"), node));
  std::map<K, V, C> result;
  for (const Member& member : node.as_object()) {
    K key{};
    if (auto status = read_key(member.key, member.value, ctx, key); !status) return status;
    V value{};
    if (auto status = read_entry(member.value, ctx, value); !status) return status;
    result.insert_or_assign(std::move(key), std::move(value));
  }
  out = std::move(result);
  return {};
}

// A plain enumeration: the JSON text of one of `names` (exactly), or the
// object form {"Name": null}; in buffered reading also a variant index
// (unless the context was made `without_enum_indexes`).
// `expecting` names the type in invalid-type errors ("enum DayOfWeek"),
// except where variant indexes are taken and in command arguments: there a
// wrong value is refused as not a "string or map", and an object of other
// than one key as not a "map with a single key". Where indexes are taken the
// object form may also hold an empty object for the null.
ReadResult<std::size_t> read_unit_variant(const Value& node, const ReadContext& ctx,
                                          std::span<const std::string_view> names, std::string_view expecting);

// A plain enumeration whose values are the positions of `names`, read as
// read_unit_variant reads it.
template <typename E, std::size_t N>
Status read_enum(const Value& node, const ReadContext& ctx, E& out, const std::array<std::string_view, N>& names,
                 std::string_view expecting) {
  auto index = read_unit_variant(node, ctx, names, expecting);
  if (!index) return tl::make_unexpected(index.error());
  out = static_cast<E>(*index);
  return {};
}

// ---- Records -------------------------------------------------------------------------

// Reads a record in the object form (keys in any order, unknown keys skipped,
// a repeated known key refused, required keys checked in declaration order
// once the object ends) or in the array form (values in declaration order,
// trailing values with defaults may be left off). Fields are registered in
// declaration order; a field that is not required keeps whatever its target
// held before, which is therefore its default.
class StructReader {
 public:
  using FieldRead = std::function<Status(const Value&, const ReadContext&)>;

  // `expecting` is the record as errors name it: "struct RosteringSlot", or
  // "struct variant RosterPin::Session" for a variant of a tagged union.
  StructReader(const ReadContext& ctx, std::string expecting);

  StructReader& required_with(std::string_view key, FieldRead read) {
    return field(key, Presence::Required, std::move(read));
  }
  StructReader& defaulted_with(std::string_view key, FieldRead read) {
    return field(key, Presence::Defaulted, std::move(read));
  }
  // A key the object form may leave out (the target keeps its default) but
  // whose place the array form must fill.
  StructReader& optional_key_with(std::string_view key, FieldRead read) {
    return field(key, Presence::OptionalKey, std::move(read));
  }

  // A member the tag of a tagged union already accounted for.
  StructReader& skip_key(std::string_view key);
  // The payload of a tagged union in sequence form starts after the tag.
  StructReader& first_element(std::size_t index);
  // Surplus array elements always give the buffered reader's invalid-length
  // error (for payloads that are buffered on both paths).
  StructReader& buffered_surplus();

  Status read(const Value& node) const;

 private:
  enum class Presence : std::uint8_t { Required, Defaulted, OptionalKey };
  struct Field {
    std::string_view key;
    Presence presence;
    FieldRead read;
  };
  StructReader& field(std::string_view key, Presence presence, FieldRead read);
  Status read_object(const Value& node) const;
  Status read_array(const Value& node) const;

  // A copy, so that a reader built from a temporary context stays valid.
  ReadContext ctx_;
  std::string expecting_;
  std::vector<Field> fields_;
  std::vector<std::string_view> skipped_keys_;
  std::size_t first_element_ = 0;
  bool buffered_surplus_ = false;
};

// ---- Internally tagged unions ---------------------------------------------------------

// The variant of an internally tagged union and where its payload lies. The
// tag may stand anywhere in an object; in a sequence it is the first element.
struct TaggedNode {
  std::size_t variant;
  const Value* node;
  bool sequence;  // payload elements start at index 1
};

// Finds the tag `tag_key` of an internally tagged union named `union_name`
// ("internally tagged enum BlockPattern") among `tags`.
ReadResult<TaggedNode> read_tag(const Value& node, const ReadContext& ctx, std::string_view tag_key,
                                std::span<const std::string_view> tags, std::string_view union_name);

// A StructReader set up for the payload of a tagged union's variant.
StructReader variant_reader(const ReadContext& ctx, const TaggedNode& tagged, std::string_view tag_key,
                            std::string expecting);

// ---- Entry points ---------------------------------------------------------------------

// Parses `text` and reads it with `read(node, ctx, out)` on the direct path.
template <typename T, typename F>
ReadResult<T> read_text(std::string_view text, F read) {
  auto parsed = parse(text);
  if (!parsed) return tl::make_unexpected(parsed.error());
  auto ctx = ReadContext::direct(text);
  T out{};
  if (auto status = read(*parsed, ctx, out); !status) return tl::make_unexpected(status.error());
  return out;
}

}  // namespace quorvel_common::json
