/*
 * Declares the PDF export command and the command that reveals a path.
 */
#include "shell/commands/long_running.hpp"
#include "shell/commands/table/families.hpp"

namespace quorvel_shell::commands::table {

std::vector<DeclaredCommand> roster_export_commands() {
  using quorvel_application::exporter::ExportLabels;
  // export_roster_pdfs answers with export_task_failed when its job throws or never starts.
  // reveal_path runs Sync and takes no state.
  return {
      long_running_command<&long_running::export_roster_pdfs>(
          "export_roster_pdfs", &long_running::export_task_failed, "export_roster_pdfs", required<Uuid>("schoolId"),
          required<Text>("outputDir"), required<ExportLabels>("labels")),
      shell_command<&long_running::reveal_path>("reveal_path", CommandMode::Sync, StateUse::None, "reveal_path",
                                                required<Text>("path")),
  };
}

}  // namespace quorvel_shell::commands::table
