/*
 * Declares the shell commands for whole schools: listing, reading, creating, copying, renaming and
 * deleting them, plus listing or describing a school's history, previewing a past version and
 * reverting to one. The same ten entries, with the same parameters, are split between
 * school_lifecycle_commands and school_history_commands.
 */
#include "shell/commands/table/families.hpp"

namespace quorvel_shell::commands::table {

std::vector<DeclaredCommand> school_commands() {
  using quorvel_application::dto::UnsignedCount;
  // list_schools is the only entry with no parameter; the first group names a school as id or
  // sourceId, the history group as schoolId, with beforeVersion and limit optional.
  return {
      service_command("list_schools", QUORVEL_SERVICE(list_schools)),
      service_command("get_school", QUORVEL_SERVICE(get_school), required<Uuid>("id")),
      service_command("create_school", QUORVEL_SERVICE(create_school), required<Text>("name")),
      service_command("copy_school", QUORVEL_SERVICE(copy_school), required<Uuid>("sourceId"),
                      required<Text>("newName")),
      service_command("rename_school", QUORVEL_SERVICE(rename_school), required<Uuid>("id"), required<Text>("newName")),
      service_command("delete_school", QUORVEL_SERVICE(delete_school), required<Uuid>("id")),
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
