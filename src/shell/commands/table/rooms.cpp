/*
 * Declares the five room commands.
 */
#include "shell/commands/table/families.hpp"

namespace quorvel_shell::commands::table {

std::vector<DeclaredCommand> rooms_commands() {
  const auto school = required<Uuid>("schoolId");
  // add_room and set_room_subjects read subjectIds as a list of ids, and capacity is a 32-bit
  // signed value. roomId is declared again for each command under the same key.
  return {
      service_command("add_room", QUORVEL_SERVICE(add_room), school, required<Text>("name"), required<I32>("capacity"),
                      required<std::vector<Uuid>>("subjectIds")),
      service_command("rename_room", QUORVEL_SERVICE(rename_room), school, required<Uuid>("roomId"),
                      required<Text>("newName")),
      service_command("remove_room", QUORVEL_SERVICE(remove_room), school, required<Uuid>("roomId")),
      service_command("set_room_capacity", QUORVEL_SERVICE(set_room_capacity), school, required<Uuid>("roomId"),
                      required<I32>("capacity")),
      service_command("set_room_subjects", QUORVEL_SERVICE(set_room_subjects), school, required<Uuid>("roomId"),
                      required<std::vector<Uuid>>("subjectIds")),
  };
}

}  // namespace quorvel_shell::commands::table
