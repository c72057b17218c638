#include "exporters/files/sanitize.hpp"

#include <string>

#include "common/text.hpp"

namespace quorvel_exporters::files {

std::string sanitize(std::string_view name) {
  std::string replaced(name);
  for (char& c : replaced) {
    switch (c) {
      case '"':
      case '*':
      case '/':
      case ':':
      case '<':
      case '>':
      case '?':
      case '\\':
      case '|':
        c = '-';
        break;
      default:
        break;
    }
  }
  std::string_view trimmed = quorvel_common::text::trim(replaced);
  while (!trimmed.empty() && trimmed.front() == '.') trimmed.remove_prefix(1);
  while (!trimmed.empty() && trimmed.back() == '.') trimmed.remove_suffix(1);
  trimmed = quorvel_common::text::trim(trimmed);
  // A name of nothing but dots and spaces (". . .") is no name either, even
  // where one round of trimming leaves a dot behind.
  std::string without_dots(trimmed);
  std::erase(without_dots, '.');
  if (quorvel_common::text::trim(without_dots).empty()) return "untitled";
  return std::string(trimmed);
}

}  // namespace quorvel_exporters::files
