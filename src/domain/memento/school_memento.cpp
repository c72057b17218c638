/*
 * Writes the top-level snapshot as pretty or compact text or as an nlohmann::json value, and reads
 * it back from text or from an already parsed tree. Every path goes through the record functions
 * generated by the macro below.
 */
#include "domain/memento/school_memento.hpp"

#include <nlohmann/json.hpp>

#include "domain/memento/record_json.hpp"

namespace quorvel_domain::memento {

QUORVEL_DEFINE_MEMENTO_JSON(SchoolMemento)

void SchoolMemento::serialize_pretty(std::string& out) const {
  json::Writer writer(out, json::Layout::Pretty);
  write_json(writer, *this);
}

void SchoolMemento::serialize_compact(std::string& out) const {
  json::Writer writer(out, json::Layout::Compact);
  write_json(writer, *this);
}

nlohmann::json SchoolMemento::serialize_value() const { return to_json_value(*this); }

json::ReadResult<SchoolMemento> SchoolMemento::deserialize(std::string_view text) {
  return json::read_text<SchoolMemento>(
      text, [](const json::Value& node, const json::ReadContext& ctx, SchoolMemento& out) {
        return read_value(node, ctx, out);
      });
}

// Reads with json::ReadContext::buffered() because the tree is already parsed, unlike deserialize,
// which passes text to json::read_text. The record is returned only when the read succeeds.
json::ReadResult<SchoolMemento> SchoolMemento::deserialize_buffered(const json::Value& tree) {
  SchoolMemento record;
  if (auto status = read_value(tree, json::ReadContext::buffered(), record); !status) {
    return tl::make_unexpected(status.error());
  }
  return record;
}

}  // namespace quorvel_domain::memento
