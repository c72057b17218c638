/*
 * Declares the preview and apply commands for a roster edit.
 */
#include "shell/commands/table/families.hpp"

namespace quorvel_shell::commands::table {

std::vector<DeclaredCommand> roster_edits_commands() {
  using quorvel_application::roster_edit::RosterEditCommand;
  const auto school = required<Uuid>("schoolId");
  // Both commands read version as a 64-bit unsigned value, alongside the edit.
  const auto version = required<U64>("version");
  // apply_roster_edit is bound to the service method edit_roster, so here the command name and the
  // method name differ.
  return {
      service_command("preview_roster_edit", QUORVEL_SERVICE(preview_roster_edit), school, version,
                      required<RosterEditCommand>("edit")),
      service_command("apply_roster_edit", QUORVEL_SERVICE(edit_roster), school, version,
                      required<RosterEditCommand>("edit")),
  };
}

}  // namespace quorvel_shell::commands::table
