/*
 * Runs declared commands by exact name, or hands them all to the window's router; both paths use
 * the same static table and handlers.
 */
#include "shell/commands/command_dispatcher.hpp"

#include <string_view>
#include <unordered_map>

#include "shell/commands/command_table.hpp"

namespace quorvel_shell::commands {
namespace {

const DeclaredCommand* find_command(std::string_view name) {
  // Built once, on first use; the keys are views of names owned by the table's static vector, so
  // they stay valid, and emplace keeps the first of two equal names.
  static const auto by_name = [] {
    std::unordered_map<std::string_view, const DeclaredCommand*> index;
    for (const DeclaredCommand& command : command_table()) index.emplace(command.name, &command);
    return index;
  }();
  const auto found = by_name.find(name);
  return found == by_name.end() ? nullptr : found->second;
}

}  // namespace

CommandOutcome answer_command(const CommandCall& call) {
  const DeclaredCommand* command = find_command(call.name);
  if (command == nullptr) return refuse(command_not_found(call.name));
  return command->handler(call);
}

void register_commands(CommandRouter& router) {
  for (const DeclaredCommand& command : command_table())
    router.add_command(command.name, command.mode, command.handler, command.failed_job);
}

}  // namespace quorvel_shell::commands
