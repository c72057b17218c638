#pragma once

#include <compare>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace quorvel_shell {

// A version as "MAJOR.MINOR.PATCH[-PRERELEASE][+BUILD]". Only the parts that
// decide which version is newer are kept; build metadata is checked and
// dropped.
struct SemanticVersion {
  std::uint64_t major = 0;
  std::uint64_t minor = 0;
  std::uint64_t patch = 0;
  // The dot-separated identifiers after "-"; empty for a release.
  std::vector<std::string> prerelease;

  // None for a text that is not a version in that form (leading zeros,
  // empty identifiers and characters outside [0-9A-Za-z-] are refused).
  static std::optional<SemanticVersion> parse(std::string_view text);
};

// Precedence: the three numbers, then a release above any of its
// pre-releases, then the pre-release identifiers one by one (numbers by
// value and below words, words in ASCII order, fewer identifiers lower).
std::strong_ordering operator<=>(const SemanticVersion& a, const SemanticVersion& b);
inline bool operator==(const SemanticVersion& a, const SemanticVersion& b) { return (a <=> b) == 0; }

}  // namespace quorvel_shell
