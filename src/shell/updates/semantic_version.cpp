/*
 * Parses version text into three numbers and pre-release identifiers, and orders two versions by
 * precedence. parse strips build metadata first, then the pre-release, then checks the core. The
 * ordering compares the core numbers, then the pre-release lists, with numeric identifiers kept as
 * text and compared by length, then by characters.
 */
#include "shell/updates/semantic_version.hpp"

#include <algorithm>
#include <charconv>
#include <tuple>

namespace quorvel_shell {
namespace {

bool is_digits(std::string_view text) {
  return !text.empty() && std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

bool is_identifier(std::string_view text) {
  return !text.empty() && std::all_of(text.begin(), text.end(), [](char c) {
    return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '-';
  });
}

// A number without a leading zero (but "0" itself).
std::optional<std::uint64_t> number(std::string_view text) {
  // from_chars also fails beyond the uint64 range, so a number such as twenty nines is refused
  // rather than wrapped.
  if (!is_digits(text) || (text.size() > 1 && text.front() == '0')) return std::nullopt;
  std::uint64_t value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return value;
}

// For example, "1..2" gives "1", "" and "2", and "" gives one empty part, which the identifier and
// number checks then refuse.
std::vector<std::string_view> split(std::string_view text, char separator) {
  std::vector<std::string_view> parts;
  for (;;) {
    const auto at = text.find(separator);
    parts.push_back(text.substr(0, at));
    if (at == std::string_view::npos) return parts;
    text.remove_prefix(at + 1);
  }
}

std::strong_ordering compare_identifiers(const std::string& a, const std::string& b) {
  const bool a_numeric = is_digits(a);
  const bool b_numeric = is_digits(b);
  if (a_numeric && b_numeric) {
    // Equal-length digit runs without leading zeros compare as text.
    if (a.size() != b.size()) return a.size() <=> b.size();
    return a.compare(b) <=> 0;
  }
  if (a_numeric != b_numeric) return a_numeric ? std::strong_ordering::less : std::strong_ordering::greater;
  return a.compare(b) <=> 0;
}

}  // namespace

std::optional<SemanticVersion> SemanticVersion::parse(std::string_view text) {
  // Build metadata is removed first because it may hold "-": in "1.0.0+build-5" the dash belongs
  // to the build, not to a pre-release.
  if (const auto plus = text.find('+'); plus != std::string_view::npos) {
    for (const auto identifier : split(text.substr(plus + 1), '.'))
      if (!is_identifier(identifier)) return std::nullopt;
    text = text.substr(0, plus);
  }
  SemanticVersion version;
  if (const auto dash = text.find('-'); dash != std::string_view::npos) {
    for (const auto identifier : split(text.substr(dash + 1), '.')) {
      // Numeric identifiers must be valid numbers, so "rc.01" is refused, while "rc-01" is a word
      // and is accepted.
      if (!is_identifier(identifier) || (is_digits(identifier) && !number(identifier))) return std::nullopt;
      version.prerelease.emplace_back(identifier);
    }
    text = text.substr(0, dash);
  }
  const auto core = split(text, '.');
  if (core.size() != 3) return std::nullopt;
  const auto major = number(core[0]);
  const auto minor = number(core[1]);
  const auto patch = number(core[2]);
  if (!major || !minor || !patch) return std::nullopt;
  version.major = *major;
  version.minor = *minor;
  version.patch = *patch;
  return version;
}

std::strong_ordering operator<=>(const SemanticVersion& a, const SemanticVersion& b) {
  if (const auto core = std::tie(a.major, a.minor, a.patch) <=> std::tie(b.major, b.minor, b.patch); core != 0)
    return core;
  // A release ranks above its own pre-releases.
  if (a.prerelease.empty() != b.prerelease.empty())
    return a.prerelease.empty() ? std::strong_ordering::greater : std::strong_ordering::less;
  const std::size_t shared = std::min(a.prerelease.size(), b.prerelease.size());
  for (std::size_t i = 0; i < shared; ++i)
    if (const auto order = compare_identifiers(a.prerelease[i], b.prerelease[i]); order != 0) return order;
  // For example, "1.0.0-alpha" is below "1.0.0-alpha.1": their shared identifier ties, and the
  // shorter list ranks lower.
  return a.prerelease.size() <=> b.prerelease.size();
}

}  // namespace quorvel_shell
