#include "shell/commands/long_running.hpp"
#include "shell/commands/table/families.hpp"

namespace quorvel_shell::commands::table {

std::vector<DeclaredCommand> optimizer_runs_commands() {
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
  };
}

}  // namespace quorvel_shell::commands::table
