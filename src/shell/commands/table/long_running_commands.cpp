/*
 * Declares the five commands whose bodies live in long_running, naming for each its mode and
 * whether the body receives the state.
 */
#include "shell/commands/long_running.hpp"
#include "shell/commands/table/families.hpp"

namespace quorvel_shell::commands::table {

// The argument declarations follow the body's parameters after the call; for example,
// run_optimizer reads schoolId, an optional maxSeconds matching std::optional<double>, then its
// progress and activity channels.
std::vector<DeclaredCommand> long_running_commands() {
  using quorvel_application::exporter::ExportLabels;
  // reveal_path is the only entry with StateUse::None. stop_optimizer and reveal_path run Sync,
  // and the other three run LongRunning.
  return {
      shell_command<&long_running::run_optimizer>(
          "run_optimizer", CommandMode::LongRunning, StateUse::Takes, "run_optimizer", required<Uuid>("schoolId"),
          optional<double>("maxSeconds"), required<ProgressChannel>("onProgress"),
          required<ActivityChannel>("onActivity")),
      shell_command<&long_running::stop_optimizer>("stop_optimizer", CommandMode::Sync, StateUse::Takes,
                                                   "stop_optimizer"),
      shell_command<&long_running::explore_roster_alternatives>(
          "explore_roster_alternatives", CommandMode::LongRunning, StateUse::Takes, "explore_roster_alternatives",
          required<Uuid>("schoolId"), required<double>("maxSeconds")),
      shell_command<&long_running::export_roster_pdfs>("export_roster_pdfs", CommandMode::LongRunning, StateUse::Takes,
                                                       "export_roster_pdfs", required<Uuid>("schoolId"),
                                                       required<Text>("outputDir"), required<ExportLabels>("labels")),
      shell_command<&long_running::reveal_path>("reveal_path", CommandMode::Sync, StateUse::None, "reveal_path",
                                                required<Text>("path")),
  };
}

}  // namespace quorvel_shell::commands::table
