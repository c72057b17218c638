/*
 * Turns parsed JSON values into C++ targets and words every refusal in the shared error
 * vocabulary. Failures pass through ReadContext::at, which turns the failing node's offset into a
 * line and column when the context holds source text. Scalar readers check a node's kind and
 * range. read_unit_variant chooses among a name, a one-key object and, where allowed, a variant
 * index. StructReader holds field readers in declaration order and reads a record's object or
 * array form. read_tag finds a union's variant, and variant_reader prepares the payload's reader.
 */
#include "common/json/read.hpp"

#include <algorithm>
#include <limits>

#include <fmt/format.h>

namespace quorvel_common::json {

// An error that already has a position keeps it. So when an outer reader passes an inner failure
// through fail again, the innermost node's place survives. A context without source text, as
// buffered() and command_arguments() build it, leaves the error without a position. So does a node
// with a negative offset.
Error ReadContext::at(Error error, const Value& node) const {
  if (error.has_position() || source_.empty() || node.offset() < 0) return error;
  auto [line, column] = line_and_column(source_, node.offset());
  error.set_position(line, column);
  return error;
}

namespace {

Status fail(const ReadContext& ctx, Error error, const Value& node) {
  return tl::make_unexpected(ctx.at(std::move(error), node));
}

// Reads any integer node into a 64-bit signed range check; `name` is the
// Rust-style primitive name the errors use ("i32", "u8", ...).
template <typename T>
Status read_integer(const Value& node, const ReadContext& ctx, T& out, std::string_view name) {
  // An Unsigned node is checked only against T's maximum, so 300 read as u8 fails with "invalid
  // value: integer `300`, expected u8". For an unsigned T, any Signed node is refused; for a
  // signed T, it is checked against T's minimum.
  switch (node.kind()) {
    case Value::Kind::Unsigned: {
      const std::uint64_t u = node.as_unsigned();
      if (u > static_cast<std::uint64_t>(std::numeric_limits<T>::max())) {
        return fail(ctx, invalid_value(node, name), node);
      }
      out = static_cast<T>(u);
      return {};
    }
    case Value::Kind::Signed: {
      const std::int64_t i = node.as_signed();
      if constexpr (std::is_unsigned_v<T>) {
        return fail(ctx, invalid_value(node, name), node);
      } else {
        if (i < static_cast<std::int64_t>(std::numeric_limits<T>::min())) {
          return fail(ctx, invalid_value(node, name), node);
        }
        out = static_cast<T>(i);
        return {};
      }
    }
    default:
      // Any other kind is a type error, e.g. true read as i32 gives "invalid type: boolean `true`,
      // expected i32".
      return fail(ctx, invalid_type(node, name), node);
  }
}

}  // namespace

Status read_value(const Value& node, const ReadContext& ctx, bool& out) {
  if (node.kind() != Value::Kind::Bool) return fail(ctx, invalid_type(node, "a boolean"), node);
  out = node.as_bool();
  return {};
}

Status read_value(const Value& node, const ReadContext& ctx, std::int32_t& out) {
  return read_integer(node, ctx, out, "i32");
}
Status read_value(const Value& node, const ReadContext& ctx, std::int64_t& out) {
  return read_integer(node, ctx, out, "i64");
}
Status read_value(const Value& node, const ReadContext& ctx, std::uint8_t& out) {
  return read_integer(node, ctx, out, "u8");
}
Status read_value(const Value& node, const ReadContext& ctx, std::uint32_t& out) {
  return read_integer(node, ctx, out, "u32");
}
Status read_value(const Value& node, const ReadContext& ctx, std::uint64_t& out) {
  return read_integer(node, ctx, out, "u64");
}

// Integer nodes of either sign are widened, so 3 reads as 3.0. Unsigned values above 2^53 may
// round in the conversion.
Status read_value(const Value& node, const ReadContext& ctx, double& out) {
  switch (node.kind()) {
    case Value::Kind::Unsigned:
      out = static_cast<double>(node.as_unsigned());
      return {};
    case Value::Kind::Signed:
      out = static_cast<double>(node.as_signed());
      return {};
    case Value::Kind::Float:
      out = node.as_float();
      return {};
    default:
      return fail(ctx, invalid_type(node, "f64"), node);
  }
}

Status read_value(const Value& node, const ReadContext& ctx, std::string& out) {
  if (!node.is_string()) return fail(ctx, invalid_type(node, "a string"), node);
  out = node.as_string();
  return {};
}

namespace {

// The match is exact and case-sensitive. The result is the name's position in `names`, which
// read_enum casts to the enumeration, so the list must follow the enumerators' order.
ReadResult<std::size_t> match_variant(const Value& node, const ReadContext& ctx, std::string_view text,
                                      std::span<const std::string_view> names) {
  auto it = std::find(names.begin(), names.end(), text);
  if (it == names.end()) return tl::make_unexpected(ctx.at(unknown_variant(text, names), node));
  return static_cast<std::size_t>(it - names.begin());
}

// Callers check that the node is Unsigned first. With count 3, index 3 gives "invalid value:
// integer `3`, expected variant index 0 <= i < 3".
ReadResult<std::size_t> variant_index(const Value& node, const ReadContext& ctx, std::size_t count) {
  if (node.as_unsigned() >= count) {
    return tl::make_unexpected(ctx.at(invalid_value(node, fmt::format("variant index 0 <= i < {}", count)), node));
  }
  return static_cast<std::size_t>(node.as_unsigned());
}

}  // namespace

ReadResult<std::size_t> read_unit_variant(const Value& node, const ReadContext& ctx,
                                          std::span<const std::string_view> names, std::string_view expecting) {
  if (node.is_string()) return match_variant(node, ctx, node.as_string(), names);
  // An object with exactly one member names the variant by its key. The member's value must be
  // null, or an empty object where enumeration indexes are accepted. Objects of any other size
  // fall through to the refusals below.
  if (node.is_object() && node.as_object().size() == 1) {
    const Member& only = node.as_object().front();
    auto index = match_variant(node, ctx, only.key, names);
    if (!index) return index;
    // Event payloads have always taken an empty object for the null too.
    const bool empty_object = only.value.is_object() && only.value.as_object().empty();
    if (!only.value.is_null() && !(empty_object && ctx.accepts_enum_indexes())) {
      return tl::make_unexpected(ctx.at(invalid_type(only.value, "unit"), only.value));
    }
    return index;
  }
  // Indexes are taken only on the buffered path, outside command arguments, and unless the context
  // was made without_enum_indexes.
  if (ctx.accepts_enum_indexes() && node.kind() == Value::Kind::Unsigned) {
    return variant_index(node, ctx, names.size());
  }
  if (ctx.accepts_enum_indexes() || ctx.is_command_arguments()) {
    // Event payloads and command arguments word their refusals as stored
    // logs and the interface have always shown them: by the forms an
    // enumeration may take, not by its name.
    if (node.is_object()) return tl::make_unexpected(ctx.at(invalid_value(node, "map with a single key"), node));
    return tl::make_unexpected(ctx.at(invalid_type(node, "string or map"), node));
  }
  // Elsewhere the refusal names the type passed as `expecting`, e.g. an integer 2 gives "invalid
  // type: integer `2`, expected enum DayOfWeek".
  return tl::make_unexpected(ctx.at(invalid_type(node, expecting), node));
}

StructReader::StructReader(const ReadContext& ctx, std::string expecting)
    : ctx_(ctx), expecting_(std::move(expecting)) {}

// Registration order is the element order of the array form and the order in which missing
// required keys are reported.
StructReader& StructReader::field(std::string_view key, Presence presence, FieldRead read) {
  fields_.push_back(Field{key, presence, std::move(read)});
  return *this;
}

StructReader& StructReader::skip_key(std::string_view key) {
  skipped_keys_.push_back(key);
  return *this;
}

StructReader& StructReader::first_element(std::size_t index) {
  first_element_ = index;
  return *this;
}

StructReader& StructReader::buffered_surplus() {
  buffered_surplus_ = true;
  return *this;
}

// Any kind other than object or array is refused with the record's name, e.g. "invalid type: null,
// expected struct RosteringSlot".
Status StructReader::read(const Value& node) const {
  if (node.is_object()) return read_object(node);
  if (node.is_array()) return read_array(node);
  return fail(ctx_, invalid_type(node, expecting_), node);
}

// `seen` has one flag per registered field, so a second occurrence of a known key is refused. Keys
// that are neither registered nor skipped are ignored. Required fields are checked only after the
// whole object, so {"a":1} against required a and b reports "missing field `b`". Defaulted and
// OptionalKey fields may be absent.
Status StructReader::read_object(const Value& node) const {
  std::vector<bool> seen(fields_.size(), false);
  for (const Member& member : node.as_object()) {
    // Skipped keys are tested first, so a tag key is ignored even if a field shares its name.
    if (std::find(skipped_keys_.begin(), skipped_keys_.end(), member.key) != skipped_keys_.end()) {
      continue;
    }
    auto it = std::find_if(fields_.begin(), fields_.end(), [&](const Field& f) { return f.key == member.key; });
    if (it == fields_.end()) continue;
    const auto index = static_cast<std::size_t>(it - fields_.begin());
    if (seen[index]) return fail(ctx_, duplicate_field(member.key), member.value);
    seen[index] = true;
    if (auto status = it->read(member.value, ctx_); !status) {
      return fail(ctx_, std::move(status.error()), member.value);
    }
  }
  for (std::size_t i = 0; i < fields_.size(); ++i) {
    if (fields_[i].presence == Presence::Required && !seen[i]) return fail(ctx_, missing_field(fields_[i].key), node);
  }
  return {};
}

// `available` counts the elements after first_element_, clamped at zero so that an index beyond
// the array cannot wrap around.
Status StructReader::read_array(const Value& node) const {
  const auto& items = node.as_array();
  const std::size_t available = items.size() > first_element_ ? items.size() - first_element_ : 0;
  for (std::size_t i = 0; i < fields_.size(); ++i) {
    // A missing element is allowed only for a Defaulted field; OptionalKey is required here. With
    // three fields, [x] fails with "invalid length 1, expected struct X with 3 elements", since i
    // equals the number of elements present.
    if (i >= available) {
      if (fields_[i].presence == Presence::Defaulted) continue;
      return fail(ctx_, invalid_length(i, struct_with_elements(expecting_, fields_.size())), node);
    }
    const Value& item = items[first_element_ + i];
    if (auto status = fields_[i].read(item, ctx_); !status) {
      return fail(ctx_, std::move(status.error()), item);
    }
  }
  // Buffered reading and payload readers report surplus elements as "invalid length 4, expected 3
  // elements in sequence". Direct reading reports "trailing characters" at the first surplus
  // element.
  if (available > fields_.size()) {
    if (ctx_.is_buffered() || buffered_surplus_) {
      return fail(ctx_, invalid_length(available, elements_in_sequence(fields_.size())), node);
    }
    // A parsed argument has no text left to trail; its reader counts the array.
    if (ctx_.is_command_arguments()) return fail(ctx_, invalid_length(available, "fewer elements in array"), node);
    return fail(ctx_, custom("trailing characters"), items[first_element_ + fields_.size()]);
  }
  return {};
}

namespace {

// Tag indexes depend only on accepts_tag_indexes, so without_enum_indexes leaves them allowed.
ReadResult<std::size_t> read_tag_value(const Value& value, const ReadContext& ctx,
                                       std::span<const std::string_view> tags) {
  if (value.is_string()) return match_variant(value, ctx, value.as_string(), tags);
  if (ctx.accepts_tag_indexes() && value.kind() == Value::Kind::Unsigned) {
    return variant_index(value, ctx, tags.size());
  }
  return tl::make_unexpected(ctx.at(invalid_type(value, "variant identifier"), value));
}

}  // namespace

// In an object every member is scanned, so a second tag key is refused even after the first one
// matched. The returned TaggedNode points at `node`, which must outlive it. An empty sequence
// counts as a missing tag.
ReadResult<TaggedNode> read_tag(const Value& node, const ReadContext& ctx, std::string_view tag_key,
                                std::span<const std::string_view> tags, std::string_view union_name) {
  if (node.is_object()) {
    std::optional<std::size_t> variant;
    for (const Member& member : node.as_object()) {
      if (member.key != tag_key) continue;
      if (variant) return tl::make_unexpected(ctx.at(duplicate_field(tag_key), member.value));
      auto index = read_tag_value(member.value, ctx, tags);
      if (!index) return tl::make_unexpected(index.error());
      variant = *index;
    }
    if (!variant) return tl::make_unexpected(ctx.at(missing_field(tag_key), node));
    return TaggedNode{*variant, &node, false};
  }
  if (node.is_array()) {
    if (node.as_array().empty()) return tl::make_unexpected(ctx.at(missing_field(tag_key), node));
    auto index = read_tag_value(node.as_array().front(), ctx, tags);
    if (!index) return tl::make_unexpected(index.error());
    return TaggedNode{*index, &node, true};
  }
  return tl::make_unexpected(ctx.at(invalid_type(node, union_name), node));
}

// The payload reader ignores the tag key in object form and starts after the tag in sequence form.
// It always uses the buffered wording for surplus elements.
StructReader variant_reader(const ReadContext& ctx, const TaggedNode& tagged, std::string_view tag_key,
                            std::string expecting) {
  StructReader reader(ctx, std::move(expecting));
  reader.skip_key(tag_key).buffered_surplus();
  if (tagged.sequence) reader.first_element(1);
  return reader;
}

}  // namespace quorvel_common::json
