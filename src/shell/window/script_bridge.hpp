#pragma once

#include <webkit2/webkit2.h>

#include <memory>
#include <string>

#include "shell/channels/channel.hpp"
#include "shell/commands/command_router.hpp"

namespace quorvel_shell {

// The content manager that puts the bridge script into the window's own
// documents and hands every message of the page to the router. Each message
// is [command, JSON text of args]; each reply is the answer envelope.
WebKitUserContentManager* create_script_bridge(const std::string& script, CommandRouter& router,
                                               std::shared_ptr<ChannelQueue> channels);

}  // namespace quorvel_shell
