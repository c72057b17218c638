/*
 * Turns a request path on the embedded origin into an ordered list of embedded file names to try,
 * and picks a Content-Type from a file's extension. asset_candidates percent-decodes before it
 * normalizes, so an encoded dot segment such as "%2e%2e" becomes ".." first and is then dropped
 * like a literal one. is_app_address accepts the bare origin or any address under the entry
 * prefix.
 */
#include "shell/assets/asset_paths.hpp"

#include <algorithm>
#include <array>
#include <utility>

namespace quorvel_shell {
namespace {

// Gives -1 for a non-hex character, which makes percent_decoded copy that '%' unchanged.
int hex_value(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

std::string percent_decoded(std::string_view text) {
  std::string decoded;
  decoded.reserve(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    // A '%' needs two characters after it: "%41" (size 3, i = 0, 2 < 3) becomes 'A', while a
    // trailing "%4" is copied as it stands.
    if (text[i] == '%' && i + 2 < text.size()) {
      const int high = hex_value(text[i + 1]);
      const int low = hex_value(text[i + 2]);
      if (high >= 0 && low >= 0) {
        decoded += static_cast<char>(high * 16 + low);
        i += 2;
        continue;
      }
    }
    decoded += text[i];
  }
  return decoded;
}

// "/a//b/./c/" -> "/a/b/c"; ".." segments are dropped rather than followed,
// so no request can name a file outside the embedded set's root.
std::string normalized(std::string_view path) {
  std::string result;
  std::size_t start = 0;
  // Using <= runs the loop once more for the text after the last slash; an empty path or a
  // trailing slash then yields an empty segment, which is skipped, so "" and "/" both normalize to
  // "".
  while (start <= path.size()) {
    std::size_t end = path.find('/', start);
    if (end == std::string_view::npos) end = path.size();
    const std::string_view segment = path.substr(start, end - start);
    if (!segment.empty() && segment != "." && segment != "..") {
      result += '/';
      result += segment;
    }
    start = end + 1;
  }
  return result;
}

}  // namespace

bool is_app_address(std::string_view uri) { return uri == kAppOrigin || uri.starts_with(kAppEntry); }

std::vector<std::string> asset_candidates(std::string_view request_path) {
  const std::string path = normalized(percent_decoded(request_path));
  std::vector<std::string> candidates;
  // An empty normalized path (the root) skips the bare and ".html" names. "/docs" gives "/docs",
  // "/docs.html", "/docs/index.html", "/index.html".
  if (!path.empty()) {
    candidates.push_back(path);
    candidates.push_back(path + ".html");
  }
  candidates.push_back(path + "/index.html");
  // For the root the third name is already "/index.html", so it is not listed twice.
  if (candidates.back() != "/index.html") candidates.emplace_back("/index.html");
  return candidates;
}

std::string_view content_type_for(std::string_view path) {
  static constexpr std::array<std::pair<std::string_view, std::string_view>, 17> kTypes{{
      {".html", "text/html; charset=utf-8"},
      {".js", "text/javascript; charset=utf-8"},
      {".mjs", "text/javascript; charset=utf-8"},
      {".css", "text/css; charset=utf-8"},
      {".json", "application/json"},
      {".map", "application/json"},
      {".webmanifest", "application/manifest+json"},
      {".svg", "image/svg+xml"},
      {".png", "image/png"},
      {".jpg", "image/jpeg"},
      {".jpeg", "image/jpeg"},
      {".ico", "image/x-icon"},
      {".webp", "image/webp"},
      {".woff2", "font/woff2"},
      {".woff", "font/woff"},
      {".ttf", "font/ttf"},
      {".txt", "text/plain; charset=utf-8"},
  }};
  const std::size_t slash = path.rfind('/');
  const std::size_t dot = path.rfind('.');
  // The dot counts only after the last slash: "/v1.2/readme" has no extension and falls through to
  // the octet-stream default.
  if (dot != std::string_view::npos && (slash == std::string_view::npos || dot > slash)) {
    std::string extension(path.substr(dot));
    // ASCII letters are lowercased, so "/Logo.PNG" matches ".png" and yields image/png.
    std::transform(extension.begin(), extension.end(), extension.begin(),
                   [](unsigned char c) { return static_cast<char>(c >= 'A' && c <= 'Z' ? c + 32 : c); });
    for (const auto& [known, type] : kTypes) {
      if (extension == known) return type;
    }
  }
  return "application/octet-stream";
}

}  // namespace quorvel_shell
