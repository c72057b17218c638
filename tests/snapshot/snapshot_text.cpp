/*
 * Builds snapshot JSON text for the tests and reads it back on either path. Given keys either
 * replace one of the six required keys or are appended after them, so tests can also produce
 * repeated keys.
 */
#include "snapshot_text.hpp"

#include <algorithm>

namespace snapshot_test {

std::string snapshot_text(const std::vector<std::pair<std::string, std::string>>& members) {
  std::vector<std::pair<std::string, std::string>> all = {
      {"id", "\"5c000000-0000-4000-8000-000000000001\""},
      {"name", "\"IES\""},
      {"subjects", "[]"},
      {"teachers", "[]"},
      {"classGroups", "[]"},
      {"schedule", "{}"},
  };
  std::vector<std::string> replaced;
  for (const auto& member : members) {
    // Only the six required entries are searched, so keys appended earlier are never replaced.
    auto it = std::find_if(all.begin(), all.begin() + 6, [&](const auto& m) { return m.first == member.first; });
    // A required key named a second time is appended rather than replacing again, so the text
    // holds it twice.
    const bool again = std::find(replaced.begin(), replaced.end(), member.first) != replaced.end();
    if (it != all.begin() + 6 && !again) {
      it->second = member.second;
      replaced.push_back(member.first);
    } else {
      all.push_back(member);
    }
  }
  std::string text = "{";
  for (const auto& [key, value] : all) {
    // Every member except the first gets a comma. After "{" the size is 1, so the first member
    // gets none.
    if (text.size() > 1) text += ",";
    text += "\"" + key + "\":" + value;
  }
  return text + "}";
}

const char* path_name(Path path) { return path == Path::Direct ? "direct" : "buffered"; }

quorvel_common::json::ReadResult<memento::SchoolMemento> read_snapshot(const std::string& text, Path path) {
  if (path == Path::Direct) return memento::SchoolMemento::deserialize(text);
  // Buffered reading parses the whole text to a tree first. A syntax error is returned as is,
  // before any record is read.
  auto tree = quorvel_common::json::parse(text);
  if (!tree) return tl::make_unexpected(tree.error());
  return memento::SchoolMemento::deserialize_buffered(*tree);
}

}  // namespace snapshot_test
