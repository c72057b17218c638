#pragma once

#include <nlohmann/json_fwd.hpp>

#include "common/json/read.hpp"
#include "common/json/writer.hpp"
#include "common/time.hpp"
#include "common/uuid.hpp"

// Snapshot records are plain value holders. Each one lists its JSON keys
// once, in declaration order, in a static `fields(self, visitor)` that calls
// `visitor.required(key, member)` or `visitor.defaulted(key, member)`; the
// pretty and compact writers, the JSON value and the reader of both paths
// are all generated from that one list (record_json.hpp), so the key order
// of the stored files cannot drift between them. A defaulted member's
// initial value is the value a missing key takes.
namespace quorvel_domain::memento {

namespace json = quorvel_common::json;
using quorvel_common::TimeOfDay;
using quorvel_common::Uuid;

// The record JSON functions every snapshot record offers (found by ADL).
#define QUORVEL_DECLARE_MEMENTO_JSON(Record)                \
  void write_json(json::Writer& out, const Record& record); \
  nlohmann::json to_json_value(const Record& record);       \
  json::Status read_value(const json::Value& node, const json::ReadContext& ctx, Record& out);

}  // namespace quorvel_domain::memento
