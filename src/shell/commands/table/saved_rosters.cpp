/*
 * Declares the shell commands for a school's saved rosters: validating it for rostering, reading
 * the current roster or the one at a version, opening a version, listing result summaries, and
 * deleting one version or the whole saved roster. Each entry binds a command name to a service
 * method and names its parameters. validate_roster alone reshapes its answer, through as_report.
 */
#include "application/validation/validation_issue.hpp"
#include "shell/commands/table/families.hpp"

namespace quorvel_shell::commands::table {
namespace {

using quorvel_application::validation::ValidationIssue;
using quorvel_application::validation::ValidationReport;

// The checks answer as a report, {"errors": [...]}.
constexpr auto as_report = [](const std::vector<ValidationIssue>& issues) { return ValidationReport{issues}; };

}  // namespace

std::vector<DeclaredCommand> saved_rosters_commands() {
  // Built once and passed to each entry that takes it, so the schoolId and version keys are
  // spelled in one place.
  const auto school = required<Uuid>("schoolId");
  const auto version = required<U64>("version");
  return {
      service_command("validate_roster", QUORVEL_SERVICE(validate_for_rostering).answering(as_report), school),
      service_command("get_saved_roster", QUORVEL_SERVICE(get_roster), school),
      service_command("get_roster_at_version", QUORVEL_SERVICE(get_roster_at), school, version),
      service_command("open_roster_version", QUORVEL_SERVICE(open_roster_version), school, version),
      service_command("list_roster_results", QUORVEL_SERVICE(list_roster_summaries), school),
      service_command("delete_roster_version", QUORVEL_SERVICE(delete_roster_version), school, version),
      service_command("clear_saved_roster", QUORVEL_SERVICE(delete_roster), school),
  };
}

}  // namespace quorvel_shell::commands::table
