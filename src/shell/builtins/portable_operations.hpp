#pragma once

#include <memory>

#include "shell/builtins/resource_table.hpp"
#include "shell/builtins/updater.hpp"
#include "shell/commands/command_router.hpp"

namespace quorvel_shell {

// The built-in operations that need no window: the application's version,
// the updater's check, download and install over resource handles, and
// resources.close.
void add_portable_operations(CommandRouter& router, std::shared_ptr<UpdateSource> updates,
                             std::shared_ptr<ResourceTable> resources);

}  // namespace quorvel_shell
