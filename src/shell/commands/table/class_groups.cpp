/*
 * Declares the five class-group commands, each bound to the service method of the same name.
 */
#include "shell/commands/table/families.hpp"

namespace quorvel_shell::commands::table {

std::vector<DeclaredCommand> class_groups_commands() {
  // Only the school id is shared; classGroupId is declared again for each command under the same
  // key.
  const auto school = required<Uuid>("schoolId");
  // Only the preferred-room command reads an optional argument, roomId. Both add and
  // set_class_group_size read the size as a 32-bit signed value under numberOfStudents.
  return {
      service_command("add_class_group", QUORVEL_SERVICE(add_class_group), school, required<Text>("name"),
                      required<I32>("numberOfStudents")),
      service_command("rename_class_group", QUORVEL_SERVICE(rename_class_group), school, required<Uuid>("classGroupId"),
                      required<Text>("newName")),
      service_command("remove_class_group", QUORVEL_SERVICE(remove_class_group), school,
                      required<Uuid>("classGroupId")),
      service_command("set_class_group_size", QUORVEL_SERVICE(set_class_group_size), school,
                      required<Uuid>("classGroupId"), required<I32>("numberOfStudents")),
      service_command("set_class_group_preferred_room", QUORVEL_SERVICE(set_class_group_preferred_room), school,
                      required<Uuid>("classGroupId"), optional<Uuid>("roomId")),
  };
}

}  // namespace quorvel_shell::commands::table
