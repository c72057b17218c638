#include "shell/commands/long_running.hpp"

// Placeholder bodies: the commands are declared and their arguments read,
// but the work itself is not part of this build yet.

namespace quorvel_shell::long_running {
namespace {

CommandOutcome not_available(const CommandCall& call) { return refuse(call.name + " is not available"); }

}  // namespace

CommandOutcome run_optimizer(const CommandCall& call, const Uuid&, const std::optional<double>&,
                             const ProgressChannel&, const ActivityChannel&) {
  return not_available(call);
}

CommandOutcome stop_optimizer(const CommandCall& call) { return not_available(call); }

CommandOutcome explore_roster_alternatives(const CommandCall& call, const Uuid&, double) {
  return not_available(call);
}

CommandOutcome export_roster_pdfs(const CommandCall& call, const Uuid&, const std::string&,
                                  const quorvel_application::exporter::ExportLabels&) {
  return not_available(call);
}

CommandOutcome reveal_path(const CommandCall& call, const std::string&) { return not_available(call); }

}  // namespace quorvel_shell::long_running
