#pragma once

#include <cstdint>
#include <string_view>

#include "common/json/fields.hpp"

namespace quorvel_persistence {

// The content of a school's `head.json`: the version of its newest event
// (0 right after creation) and of its newest compressed snapshot. An event
// counts only once the head file names it. Keys are snake_case;
// "last_snapshot_version" reads as 0 when missing.
struct HeadFile {
  std::uint64_t version = 0;
  std::uint64_t last_snapshot_version = 0;

  static constexpr std::string_view kRecordName = "HeadFile";
  static void fields(auto& self, auto& f) {
    f.required("version", self.version);
    f.defaulted("last_snapshot_version", self.last_snapshot_version);
  }
  bool operator==(const HeadFile&) const = default;
};

QUORVEL_DECLARE_RECORD_JSON(HeadFile)

}  // namespace quorvel_persistence
