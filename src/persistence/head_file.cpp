#include "persistence/head_file.hpp"

namespace quorvel_persistence {

namespace json = quorvel_common::json;

void write_json(json::Writer& writer, const HeadFile& head) {
  writer.begin_object();
  writer.key("version").unsigned_integer(head.version);
  writer.key("last_snapshot_version").unsigned_integer(head.last_snapshot_version);
  writer.end_object();
}

json::Status read_value(const json::Value& node, const json::ReadContext& ctx, HeadFile& out) {
  HeadFile head;
  auto status = json::StructReader(ctx, "struct HeadFile")
                    .required("version", head.version)
                    .defaulted("last_snapshot_version", head.last_snapshot_version)
                    .read(node);
  if (status) out = head;
  return status;
}

}  // namespace quorvel_persistence
