#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace quorvel_persistence {

// "{v}.json.gz", v in plain decimal.
std::string snapshot_file_name(std::uint64_t version);

// The version a snapshot file name stands for: a non-empty unsigned decimal
// before ".json.gz". Any other name (a temporary file, "abc.json.gz",
// ".json.gz") is none.
std::optional<std::uint64_t> snapshot_version(std::string_view file_name);

// The greatest snapshot version at or below `target` among the names of a
// snapshot folder; none when no name qualifies.
std::optional<std::uint64_t> newest_snapshot_at_or_below(const std::vector<std::string>& file_names,
                                                         std::uint64_t target);

}  // namespace quorvel_persistence
