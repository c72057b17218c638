// The JSON parser every reader of outside input starts with: any bytes give
// a tree or an error with a position inside the text, never a crash or a
// deep recursion; a tree printed again parses to the same tree.

#include <cstdint>
#include <string>

#include "common/json/value.hpp"
#include "common/json/writer.hpp"
#include "fuzz/fuzz_support.hpp"

namespace json = quorvel_common::json;
using quorvel_fuzz::require;

namespace {

void print(json::Writer& out, const json::Value& value) {
  switch (value.kind()) {
    case json::Value::Kind::Null:
      out.null();
      break;
    case json::Value::Kind::Bool:
      out.boolean(value.as_bool());
      break;
    case json::Value::Kind::Unsigned:
      out.unsigned_integer(value.as_unsigned());
      break;
    case json::Value::Kind::Signed:
      out.integer(value.as_signed());
      break;
    case json::Value::Kind::Float:
      out.figure(value.as_float());
      break;
    case json::Value::Kind::String:
      out.string(value.as_string());
      break;
    case json::Value::Kind::Array:
      out.begin_array();
      for (const json::Value& element : value.as_array()) print(out, element);
      out.end_array();
      break;
    case json::Value::Kind::Object:
      out.begin_object();
      for (const json::Member& member : value.as_object()) {
        out.key(member.key);
        print(out, member.value);
      }
      out.end_object();
      break;
  }
}

// Every value ends inside the text it came from.
void check_offsets(const json::Value& value, std::int64_t size) {
  require(value.offset() >= 0 && value.offset() <= size, "a value ends outside its text");
  if (value.is_array()) {
    for (const json::Value& element : value.as_array()) check_offsets(element, size);
  } else if (value.is_object()) {
    for (const json::Member& member : value.as_object()) check_offsets(member.value, size);
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const auto text = quorvel_fuzz::text_of(data, size);
  auto parsed = json::parse(text);
  if (!parsed) {
    const auto [line, column] = json::line_and_column(text, static_cast<std::int64_t>(size));
    require(parsed.error().line() >= 1 && parsed.error().line() <= line + 1, "an error line beyond the text");
    require(!parsed.error().message().empty(), "an error without a message");
    (void)column;
    return 0;
  }
  check_offsets(*parsed, static_cast<std::int64_t>(size));
  for (const auto layout : {json::Layout::Compact, json::Layout::Pretty}) {
    std::string printed;
    json::Writer out(printed, layout);
    print(out, *parsed);
    auto again = json::parse(printed);
    require(again.has_value(), "a printed tree does not parse");
    require(*again == *parsed, "a printed tree parses to another tree");
  }
  return 0;
}
