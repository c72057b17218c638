#include "exporters/files/sanitize.hpp"

#include <string>

#include "common/text.hpp"

namespace quorvel_exporters::files {

namespace {

bool is_replaced(char32_t c) {
  switch (c) {
    case U'"':
    case U'*':
    case U'/':
    case U':':
    case U'<':
    case U'>':
    case U'?':
    case U'\\':
    case U'|':
      return true;
    default:
      return c < 0x20 || (c >= 0x7F && c <= 0x9F) || c == 0x061C || c == 0x200E || c == 0x200F ||
             (c >= 0x202A && c <= 0x202E) || (c >= 0x2066 && c <= 0x2069);
  }
}

// White space, then dots, then white space again, off both ends; nothing
// left but dots and spaces (". . ." would keep a dot after one round) is
// nothing.
std::string_view trimmed(std::string_view text) {
  text = quorvel_common::text::trim(text);
  while (!text.empty() && text.front() == '.') text.remove_prefix(1);
  while (!text.empty() && text.back() == '.') text.remove_suffix(1);
  text = quorvel_common::text::trim(text);
  std::string without_dots(text);
  std::erase(without_dots, '.');
  if (quorvel_common::text::trim(without_dots).empty()) return {};
  return text;
}

// The longest start of `text` of at most `room` bytes that ends on a
// character boundary.
std::string_view cut(std::string_view text, std::size_t room) {
  if (text.size() <= room) return text;
  std::size_t end = room;
  while (end > 0 && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80) --end;
  return text.substr(0, end);
}

}  // namespace

std::string sanitize(std::string_view name, std::size_t room) {
  std::string replaced;
  replaced.reserve(name.size());
  for (std::size_t i = 0; i < name.size();) {
    const std::size_t start = i;
    const char32_t c = quorvel_common::text::next_char(name, i);
    if (is_replaced(c)) {
      replaced += '-';
    } else {
      replaced.append(name.substr(start, i - start));
    }
  }
  const std::string_view kept = trimmed(cut(trimmed(replaced), room));
  if (kept.empty()) return "untitled";
  return std::string(kept);
}

std::string sanitize_with_suffix(std::string_view name, std::string_view suffix) {
  const std::size_t room = suffix.size() < kMaxNameBytes ? kMaxNameBytes - suffix.size() : 1;
  return sanitize(name, room) + std::string(suffix);
}

std::string clean_folder_label(std::string_view label) {
  std::string cleaned;
  for (std::size_t start = 0; start <= label.size();) {
    std::size_t end = label.find('/', start);
    if (end == std::string_view::npos) end = label.size();
    const std::string_view part = label.substr(start, end - start);
    start = end + 1;
    if (part.empty() || part == ".") continue;
    const std::size_t used = cleaned.empty() ? 0 : cleaned.size() + 1;
    if (used >= kMaxNameBytes) break;
    const std::string name = sanitize(part, kMaxNameBytes - used);
    // "untitled" may not fit where a cut name would.
    if (used + name.size() > kMaxNameBytes) break;
    if (!cleaned.empty()) cleaned += '/';
    cleaned += name;
  }
  return cleaned;
}

}  // namespace quorvel_exporters::files
