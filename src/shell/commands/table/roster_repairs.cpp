/*
 * Declares the single roster-repair command.
 */
#include "shell/commands/table/families.hpp"

namespace quorvel_shell::commands::table {

std::vector<DeclaredCommand> roster_repairs_commands() {
  using quorvel_application::roster::RosterRepair;
  const auto school = required<Uuid>("schoolId");
  // The repair is read whole as a RosterRepair and passed to apply_roster_repair together with the
  // school id.
  return {
      service_command("apply_roster_repair", QUORVEL_SERVICE(apply_roster_repair), school,
                      required<RosterRepair>("repair")),
  };
}

}  // namespace quorvel_shell::commands::table
