/*
 * Defines the snapshot's JSON functions from its fields list and wraps them as entry points. The
 * pretty and compact writers append to the caller's string, and the two readers take either raw
 * text or an already parsed tree.
 */
#include "domain/school/memento/school_memento.hpp"

#include "common/json/record.hpp"

namespace quorvel_domain::memento {

QUORVEL_DEFINE_RECORD_JSON(SchoolMemento)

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
  return json::read_document<SchoolMemento>(text);
}

json::ReadResult<SchoolMemento> SchoolMemento::deserialize_buffered(const json::Value& tree) {
  SchoolMemento record;
  if (auto status = read_value(tree, json::ReadContext::buffered(), record); !status) {
    // On failure only the error is passed on, and the partly filled record is dropped.
    return tl::make_unexpected(status.error());
  }
  return record;
}

}  // namespace quorvel_domain::memento
