#pragma once

#include <cstdint>
#include <string>

#include "shell/updates/update_address.hpp"

namespace quorvel_shell {

// Where this build looks for updates and whose signature it accepts. Both
// are empty unless the program was built with them (QUORVEL_UPDATE_ENDPOINT,
// QUORVEL_UPDATE_PUBLIC_KEY); a build without them has updates switched off.
struct UpdateSettings {
  // The HTTPS address of the static manifest "latest.json".
  std::string endpoint;
  // The base64 text of the public key file (see package_signature.hpp).
  std::string public_key;
  UpdateAddressPolicy policy;
  std::uint64_t max_manifest_bytes = 1024 * 1024;
  std::uint64_t max_package_bytes = std::uint64_t{1024} * 1024 * 1024;

  bool configured() const { return !endpoint.empty() && !public_key.empty(); }
};

// The settings compiled into this build.
UpdateSettings shipped_update_settings();

}  // namespace quorvel_shell
