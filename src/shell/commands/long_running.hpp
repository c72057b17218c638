#pragma once

// The bodies of the five commands that start, steer or follow long work.
// Their arguments are read by the handler frame in the order the command
// table declares them; a body receives the call (its state, which is there
// for every body but reveal_path's, and its channels) and the values read,
// and answers the command. Bodies of long-running commands run on the
// blocking pool and may block until their work ends.

#include <optional>
#include <string>
#include <string_view>

#include "application/exporter/export_labels.hpp"
#include "common/uuid.hpp"
#include "shell/commands/argument_kinds.hpp"
#include "shell/commands/command_outcome.hpp"
#include "shell/commands/command_router.hpp"

namespace quorvel_shell::long_running {

using commands::ActivityChannel;
using commands::ProgressChannel;
using quorvel_common::Uuid;

CommandOutcome run_optimizer(const CommandCall& call, const Uuid& school_id, const std::optional<double>& max_seconds,
                             const ProgressChannel& on_progress, const ActivityChannel& on_activity);
CommandOutcome stop_optimizer(const CommandCall& call);
CommandOutcome explore_roster_alternatives(const CommandCall& call, const Uuid& school_id, double max_seconds);
CommandOutcome export_roster_pdfs(const CommandCall& call, const Uuid& school_id, const std::string& output_dir,
                                  const quorvel_application::exporter::ExportLabels& labels);
CommandOutcome reveal_path(const CommandCall& call, const std::string& path);

// What each long-running command answers when its job failed (an exception
// escaped it) or never ran (no pool thread could be started), with the
// failure's description.
CommandOutcome solver_task_failed(std::string_view description);
CommandOutcome exploration_failed(std::string_view description);
CommandOutcome export_task_failed(std::string_view description);

}  // namespace quorvel_shell::long_running
