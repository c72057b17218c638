/*
 * Turns snapshot versions into "{v}.json.gz" names and back, and picks from a folder listing the
 * greatest version not above a target; names not plain decimal before the suffix are skipped.
 */
#include "persistence/snapshot_files.hpp"

#include <charconv>

namespace quorvel_persistence {

namespace {
constexpr std::string_view kSuffix = ".json.gz";
}

std::string snapshot_file_name(std::uint64_t version) { return std::to_string(version) + std::string(kSuffix); }

std::optional<std::uint64_t> snapshot_version(std::string_view file_name) {
  if (!file_name.ends_with(kSuffix)) return std::nullopt;
  const std::string_view digits = file_name.substr(0, file_name.size() - kSuffix.size());
  std::uint64_t version = 0;
  const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), version);
  // Overflow or trailing text fails: "12x.json.gz" parses 12 but stops short of the end, so it is
  // none.
  if (digits.empty() || error != std::errc() || end != digits.data() + digits.size()) return std::nullopt;
  return version;
}

std::optional<std::uint64_t> newest_snapshot_at_or_below(const std::vector<std::string>& file_names,
                                                         std::uint64_t target) {
  std::optional<std::uint64_t> newest;
  for (const std::string& name : file_names) {
    const auto version = snapshot_version(name);
    // Snapshots 3, 7 and 12 with target 10 give 7.
    if (version && *version <= target && (!newest || *version > *newest)) newest = version;
  }
  return newest;
}

}  // namespace quorvel_persistence
