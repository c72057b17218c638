/*
 * Declares the add, rename and remove department commands.
 */
#include "shell/commands/table/families.hpp"

namespace quorvel_shell::commands::table {

std::vector<DeclaredCommand> departments_commands() {
  const auto school = required<Uuid>("schoolId");
  // Rename and remove address the department by departmentId, while add reads only its name.
  return {
      service_command("add_department", QUORVEL_SERVICE(add_department), school, required<Text>("name")),
      service_command("rename_department", QUORVEL_SERVICE(rename_department), school, required<Uuid>("departmentId"),
                      required<Text>("newName")),
      service_command("remove_department", QUORVEL_SERVICE(remove_department), school, required<Uuid>("departmentId")),
  };
}

}  // namespace quorvel_shell::commands::table
