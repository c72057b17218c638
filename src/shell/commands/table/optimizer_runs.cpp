/*
 * Declares the optimizer commands, giving each long-running one the failure answer it returns when
 * its job throws or cannot start.
 */
#include "shell/commands/long_running.hpp"
#include "shell/commands/table/families.hpp"

namespace quorvel_shell::commands::table {

std::vector<DeclaredCommand> optimizer_runs_commands() {
  // stop_optimizer stays a Sync shell command. explore_roster_alternatives requires maxSeconds,
  // while run_optimizer leaves it optional.
  return {
      long_running_command<&long_running::run_optimizer>(
          "run_optimizer", &long_running::solver_task_failed, "run_optimizer", required<Uuid>("schoolId"),
          optional<double>("maxSeconds"), required<ProgressChannel>("onProgress"),
          required<ActivityChannel>("onActivity")),
      shell_command<&long_running::stop_optimizer>("stop_optimizer", CommandMode::Sync, StateUse::Takes,
                                                   "stop_optimizer"),
      long_running_command<&long_running::explore_roster_alternatives>(
          "explore_roster_alternatives", &long_running::exploration_failed, "explore_roster_alternatives",
          required<Uuid>("schoolId"), required<double>("maxSeconds")),
  };
}

}  // namespace quorvel_shell::commands::table
