#pragma once

#include <webkit2/webkit2.h>

#include "shell/window/app_context.hpp"

namespace quorvel_shell {

// Serves the embedded page files under quorvel://app/, a secure origin, with
// the content type, nosniff and the content policy in every response.
void register_app_scheme(WebKitWebContext* context, const AppContext& app);

}  // namespace quorvel_shell
