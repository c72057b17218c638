#pragma once

#include "shell/commands/command_outcome.hpp"
#include "shell/commands/command_router.hpp"

namespace quorvel_shell::commands {

// The one road of a command, free of the window: finds the declared command
// by its exact name and runs its handler frame on the calling thread, with
// the call's arguments (a JSON text), state and channels. An unknown name
// answers "Command {} not found". The window's router runs the same handlers,
// each on the thread its mode names.
CommandOutcome answer_command(const CommandCall& call);

// Adds every declared command to the window's router with its mode.
void register_commands(CommandRouter& router);

}  // namespace quorvel_shell::commands
