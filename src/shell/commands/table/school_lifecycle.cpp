/*
 * Declares the shell commands that list, read, create, copy, rename and delete schools, matching
 * the first six entries of school_commands.
 */
#include "shell/commands/table/families.hpp"

namespace quorvel_shell::commands::table {

std::vector<DeclaredCommand> school_lifecycle_commands() {
  // list_schools takes no parameter; copy_school names its source as sourceId, the others the
  // school as id.
  return {
      service_command("list_schools", QUORVEL_SERVICE(list_schools)),
      service_command("get_school", QUORVEL_SERVICE(get_school), required<Uuid>("id")),
      service_command("create_school", QUORVEL_SERVICE(create_school), required<Text>("name")),
      service_command("copy_school", QUORVEL_SERVICE(copy_school), required<Uuid>("sourceId"),
                      required<Text>("newName")),
      service_command("rename_school", QUORVEL_SERVICE(rename_school), required<Uuid>("id"), required<Text>("newName")),
      service_command("delete_school", QUORVEL_SERVICE(delete_school), required<Uuid>("id")),
  };
}

}  // namespace quorvel_shell::commands::table
