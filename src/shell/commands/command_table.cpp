/*
 * Builds the command table once by joining each family's declared commands in a fixed order, and
 * renders it as indented JSON listing each command's name, mode, operation and arguments.
 */
#include "shell/commands/command_table.hpp"

#include <nlohmann/json.hpp>

#include "shell/commands/table/families.hpp"

namespace quorvel_shell::commands {

const std::vector<DeclaredCommand>& command_table() {
  // A static local: built thread-safely on the first call and kept for the program's lifetime,
  // which the dispatcher's name index relies on for its string views.
  static const std::vector<DeclaredCommand> commands = [] {
    std::vector<DeclaredCommand> all;
    for (auto family : {table::optimizer_runs_commands,
                        table::roster_export_commands,
                        table::school_lifecycle_commands,
                        table::school_history_commands,
                        table::departments_commands,
                        table::subjects_commands,
                        table::teachers_commands,
                        table::rooms_commands,
                        table::turns_commands,
                        table::time_slots_commands,
                        table::class_groups_commands,
                        table::slot_availability_commands,
                        table::weekly_requirements_commands,
                        table::electives_commands,
                        table::complementary_activities_commands,
                        table::simultaneous_groups_commands,
                        table::follows_groups_commands,
                        table::roster_pins_commands,
                        table::rostering_objectives_commands,
                        table::saved_rosters_commands,
                        table::roster_edits_commands,
                        table::roster_repairs_commands}) {
      // Commands are moved out of each family's result; the order of this list is the order of the
      // table and of its JSON.
      for (DeclaredCommand& command : family()) all.push_back(std::move(command));
    }
    return all;
  }();
  return commands;
}

std::string command_table_json() {
  // ordered_json keeps keys in insertion order, so each object lists name, mode, operation and
  // arguments as written here, and the dumped text stays stable between runs.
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
  // Indented by two spaces and ending in a newline.
  return nlohmann::ordered_json{{"commands", std::move(commands)}}.dump(2) + "\n";
}

}  // namespace quorvel_shell::commands
