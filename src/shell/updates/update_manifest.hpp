#pragma once

#include <optional>
#include <string>
#include <string_view>

#include <tl/expected.hpp>

#include "shell/updates/semantic_version.hpp"

namespace quorvel_shell {

// The platform name this build looks for in a manifest's "packages".
#if defined(__x86_64__)
inline constexpr std::string_view kUpdatePlatform = "linux-x86_64";
#elif defined(__aarch64__)
inline constexpr std::string_view kUpdatePlatform = "linux-aarch64";
#else
#error "no update platform name for this architecture"
#endif

// The static manifest "latest.json" at the update endpoint:
//
//   {"version": "2.3.0", "date": "2025-03-01T10:00:00Z", "notes": "…",
//    "packages": {"linux-x86_64": {"url": "https://…", "signature": "<base64 signature file>"}}}
//
// "date" and "notes" may be missing or null; other keys are ignored. A
// manifest without a package for this platform offers nothing to it.
struct UpdatePackage {
  std::string url;
  std::string signature;
};

struct UpdateManifest {
  SemanticVersion version;
  std::string version_text;
  std::optional<std::string> date;
  std::optional<std::string> notes;
  std::optional<UpdatePackage> package;
};

tl::expected<UpdateManifest, std::string> read_update_manifest(std::string_view text, std::string_view platform);

}  // namespace quorvel_shell
