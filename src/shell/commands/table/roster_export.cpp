#include "shell/commands/long_running.hpp"
#include "shell/commands/table/families.hpp"

namespace quorvel_shell::commands::table {

std::vector<DeclaredCommand> roster_export_commands() {
  using quorvel_application::exporter::ExportLabels;
  return {
      shell_command<&long_running::export_roster_pdfs>("export_roster_pdfs", CommandMode::LongRunning, StateUse::Takes,
                                                       "export_roster_pdfs", required<Uuid>("schoolId"),
                                                       required<Text>("outputDir"), required<ExportLabels>("labels")),
      shell_command<&long_running::reveal_path>("reveal_path", CommandMode::Sync, StateUse::None, "reveal_path",
                                                required<Text>("path")),
  };
}

}  // namespace quorvel_shell::commands::table
