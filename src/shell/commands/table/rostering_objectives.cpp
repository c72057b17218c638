/*
 * Declares the command that sets a school's rostering objectives.
 */
#include "shell/commands/table/families.hpp"

namespace quorvel_shell::commands::table {

std::vector<DeclaredCommand> rostering_objectives_commands() {
  using quorvel_application::service::RosteringObjectivesArgument;
  const auto school = required<Uuid>("schoolId");
  // ServiceValue unwraps RosteringObjectivesArgument, so the service receives only its objectives
  // field.
  return {
      service_command("set_rostering_objectives", QUORVEL_SERVICE(set_rostering_objectives), school,
                      required<RosteringObjectivesArgument>("objectives")),
  };
}

}  // namespace quorvel_shell::commands::table
