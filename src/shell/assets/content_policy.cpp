/*
 * Builds the Content-Security-Policy text, adding each inline hash after 'self' in script-src and
 * style-src, and the three headers sent with every embedded file.
 */
#include "shell/assets/content_policy.hpp"

namespace quorvel_shell {
namespace {

// Each source is prefixed by a space, so scripts {"'sha256-x'"} give "script-src 'self'
// 'sha256-x'"; an empty list leaves only 'self'.
void append_all(std::string& text, const std::vector<std::string>& sources) {
  for (const auto& source : sources) {
    text += ' ';
    text += source;
  }
}

}  // namespace

std::string content_security_policy(const InlineHashes& hashes) {
  std::string policy = "default-src 'self'; script-src 'self'";
  append_all(policy, hashes.scripts);
  policy += "; style-src 'self'";
  append_all(policy, hashes.styles);
  policy +=
      "; img-src 'self' data:; font-src 'self'; connect-src 'self'; object-src 'none'; "
      "base-uri 'none'";
  return policy;
}

HeaderList asset_headers(std::string_view content_type, std::string_view policy) {
  return {
      {"Content-Type", std::string(content_type)},
      {"X-Content-Type-Options", "nosniff"},
      {"Content-Security-Policy", std::string(policy)},
  };
}

}  // namespace quorvel_shell
