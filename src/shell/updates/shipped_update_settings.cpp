/*
 * Endpoint and key come from build-time definitions; every other setting keeps its default.
 */
#include "shell/updates/update_settings.hpp"

namespace quorvel_shell {

UpdateSettings shipped_update_settings() {
  UpdateSettings settings;
  settings.endpoint = QUORVEL_UPDATE_ENDPOINT;
  settings.public_key = QUORVEL_UPDATE_PUBLIC_KEY;
  return settings;
}

}  // namespace quorvel_shell
