#pragma once

#include <cstdint>

#include "common/json/read.hpp"
#include "common/json/writer.hpp"

namespace quorvel_persistence {

// The content of a school's `head.json`: the version of its newest event
// (0 right after creation) and of its newest compressed snapshot. An event
// counts only once the head file names it. Keys are snake_case.
struct HeadFile {
  std::uint64_t version = 0;
  std::uint64_t last_snapshot_version = 0;

  bool operator==(const HeadFile&) const = default;
};

void write_json(quorvel_common::json::Writer& writer, const HeadFile& head);
// "version" is required; "last_snapshot_version" reads as 0 when missing.
quorvel_common::json::Status read_value(const quorvel_common::json::Value& node,
                                        const quorvel_common::json::ReadContext& ctx, HeadFile& out);

}  // namespace quorvel_persistence
