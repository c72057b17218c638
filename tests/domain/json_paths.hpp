#pragma once

// Reading and writing a domain value on each JSON path, for the value-type
// tests: the direct path reads a text as a file would, the buffered path
// reads a tree as an event payload would.

#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "common/json/read.hpp"
#include "common/json/value.hpp"
#include "common/json/writer.hpp"
#include "common/uuid.hpp"

namespace quorvel_test {

namespace json = quorvel_common::json;

// Sample identifiers whose text the JSON tests spell out.
inline const quorvel_common::Uuid kGroup = *quorvel_common::Uuid::parse("0a000000-0000-4000-8000-000000000001");
inline const quorvel_common::Uuid kSubject = *quorvel_common::Uuid::parse("0b000000-0000-4000-8000-000000000002");
inline const quorvel_common::Uuid kSlot = *quorvel_common::Uuid::parse("0c000000-0000-4000-8000-000000000003");
inline const quorvel_common::Uuid kBlock = *quorvel_common::Uuid::parse("0d000000-0000-4000-8000-000000000004");
inline const quorvel_common::Uuid kTeacher = *quorvel_common::Uuid::parse("0e000000-0000-4000-8000-000000000005");
inline const quorvel_common::Uuid kCoTeacher = *quorvel_common::Uuid::parse("0f000000-0000-4000-8000-000000000006");

template <typename T>
json::ReadResult<T> read_direct(std::string_view text) {
  return json::read_text<T>(
      text, [](const json::Value& node, const json::ReadContext& ctx, T& out) { return read_value(node, ctx, out); });
}

template <typename T>
json::ReadResult<T> read_buffered(std::string_view text) {
  auto parsed = json::parse(text);
  if (!parsed) return tl::make_unexpected(parsed.error());
  T out{};
  if (auto status = read_value(*parsed, json::ReadContext::buffered(), out); !status) {
    return tl::make_unexpected(status.error());
  }
  return out;
}

// The error message of a failed read (without its position), or "ok".
template <typename T>
std::string outcome(const json::ReadResult<T>& result) {
  return result ? std::string("ok") : result.error().message();
}

template <typename T>
std::string written(const T& value, json::Layout layout = json::Layout::Compact) {
  std::string out;
  json::Writer writer(out, layout);
  write_json(writer, value);
  return out;
}

// The "JSON value" form as compact text (keys in byte order).
template <typename T>
std::string value_text(const T& value) {
  return to_json_value(value).dump();
}

}  // namespace quorvel_test
