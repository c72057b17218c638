/*
 * Declares the shell commands over a school's history: listing events, describing the history,
 * previewing a version and reverting to a target version, identical to the matching entries of
 * school_commands.
 */
#include "shell/commands/table/families.hpp"

namespace quorvel_shell::commands::table {

std::vector<DeclaredCommand> school_history_commands() {
  using quorvel_application::dto::UnsignedCount;
  // beforeVersion and limit may be left out; the version to preview or revert to is required.
  return {
      service_command("list_school_events", QUORVEL_SERVICE(list_history), required<Uuid>("schoolId"),
                      optional<U64>("beforeVersion"), optional<UnsignedCount>("limit")),
      service_command("describe_school_history", QUORVEL_SERVICE(describe_history), required<Uuid>("schoolId"),
                      optional<U64>("beforeVersion"), optional<UnsignedCount>("limit")),
      service_command("preview_school_version", QUORVEL_SERVICE(preview_version), required<Uuid>("schoolId"),
                      required<U64>("version")),
      service_command("revert_school_to", QUORVEL_SERVICE(revert_to), required<Uuid>("schoolId"),
                      required<U64>("targetVersion")),
  };
}

}  // namespace quorvel_shell::commands::table
