#include "shell/commands/command_table.hpp"

#include <nlohmann/json.hpp>

#include "shell/commands/table/families.hpp"

namespace quorvel_shell::commands {

const std::vector<DeclaredCommand>& command_table() {
  static const std::vector<DeclaredCommand> commands = [] {
    std::vector<DeclaredCommand> all;
    for (auto family : {table::long_running_commands, table::school_commands, table::staff_and_room_commands,
                        table::schedule_and_class_group_commands, table::assignment_commands,
                        table::arrangement_commands, table::saved_roster_commands}) {
      for (DeclaredCommand& command : family()) all.push_back(std::move(command));
    }
    return all;
  }();
  return commands;
}

std::string command_table_json() {
  nlohmann::ordered_json commands = nlohmann::ordered_json::array();
  for (const DeclaredCommand& command : command_table()) {
    nlohmann::ordered_json arguments = nlohmann::ordered_json::array();
    for (const ArgumentDeclaration& argument : command.arguments) {
      arguments.push_back({{"key", argument.key}, {"kind", argument.kind}, {"optional", argument.optional}});
    }
    commands.push_back({{"name", command.name},
                        {"mode", command.mode == CommandMode::Sync ? "sync" : "longRunning"},
                        {"operation", command.operation},
                        {"arguments", std::move(arguments)}});
  }
  return nlohmann::ordered_json{{"commands", std::move(commands)}}.dump(2) + "\n";
}

}  // namespace quorvel_shell::commands
