/*
 * Declares the shell commands to add, rename, remove and reorder a school's turns, matching the
 * turn entries of staff_and_room_commands.
 */
#include "shell/commands/table/families.hpp"

namespace quorvel_shell::commands::table {

std::vector<DeclaredCommand> turns_commands() {
  const auto school = required<Uuid>("schoolId");
  // reorder_turns takes the turn ids as one list, orderedIds.
  return {
      service_command("add_turn", QUORVEL_SERVICE(add_turn), school, required<Text>("name")),
      service_command("rename_turn", QUORVEL_SERVICE(rename_turn), school, required<Uuid>("turnId"),
                      required<Text>("newName")),
      service_command("remove_turn", QUORVEL_SERVICE(remove_turn), school, required<Uuid>("turnId")),
      service_command("reorder_turns", QUORVEL_SERVICE(reorder_turns), school,
                      required<std::vector<Uuid>>("orderedIds")),
  };
}

}  // namespace quorvel_shell::commands::table
