#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace quorvel_shell {

// The CSP source expressions ("'sha256-…'") of the entry document's inline
// script and style blocks, computed from the built document at build time.
struct InlineHashes {
  std::vector<std::string> scripts;
  std::vector<std::string> styles;
};

// The window loads only its own files: the policy allows the embedded
// origin, the entry document's own inline blocks by hash, and data: images;
// plugins and <base> are refused.
std::string content_security_policy(const InlineHashes& hashes);

using HeaderList = std::vector<std::pair<std::string, std::string>>;

// The headers of every embedded file, the content type among them, so that
// the page and its scripts see it too.
HeaderList asset_headers(std::string_view content_type, std::string_view policy);

}  // namespace quorvel_shell
