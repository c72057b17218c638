#pragma once

#include <string>
#include <string_view>
#include <type_traits>

#include "common/json/read.hpp"
#include "common/json/writer.hpp"
#include "persistence/persistence_error.hpp"

namespace quorvel_persistence {

namespace json = quorvel_common::json;

// The JSON text of a record, through its own `write_json` (found by ADL):
// pretty (two-space indent, no final newline) for whole files, compact for
// log lines and snapshots. A writer that can refuse its record (one that
// returns a status) gives a `Json` error.
template <typename Record>
PersistenceResult<std::string> record_text(const Record& record, json::Layout layout) {
  std::string text;
  text.reserve(128);
  json::Writer writer(text, layout);
  if constexpr (std::is_void_v<decltype(write_json(writer, record))>) {
    write_json(writer, record);
  } else {
    if (auto status = write_json(writer, record); !status)
      return tl::make_unexpected(PersistenceError::json(status.error()));
  }
  return text;
}

// One record read from a whole text through its own `read_value` (found by
// ADL); a parse or reading failure is a `Json` error with its position.
template <typename Record>
PersistenceResult<Record> parse_record(std::string_view text) {
  auto read = json::read_text<Record>(text, [](const json::Value& node, const json::ReadContext& ctx, Record& out) {
    return read_value(node, ctx, out);
  });
  if (!read) return tl::make_unexpected(PersistenceError::json(read.error()));
  return std::move(*read);
}

}  // namespace quorvel_persistence
