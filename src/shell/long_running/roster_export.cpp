// export_roster_pdfs: the saved roster written as PDF timetables.

#include <string>

#include "application/service/service_error.hpp"
#include "shell/commands/handler_frame.hpp"
#include "shell/commands/long_running.hpp"
#include "shell/long_running/job.hpp"

namespace quorvel_shell::long_running {

// The job's failure text becomes a service Export error prefixed "export task failed: ", so the
// page receives it like any other service failure.
CommandOutcome export_task_failed(std::string_view description) {
  using quorvel_application::service::ServiceError;
  return commands::service_failure(ServiceError::Export{"export task failed: " + std::string(description)});
}

CommandOutcome export_roster_pdfs(const CommandCall& call, const Uuid& school_id, const std::string& output_dir,
                                  const quorvel_application::exporter::ExportLabels& labels) {
  const auto service = call.state->service;
  // Nothing to stop: an export runs to its end.
  auto job = run_job([&] { return service->export_roster_pdfs(school_id, output_dir, labels); });
  // There are two layers: the outer result fails when run_job gives no result, and the inner one
  // holds the service's own error or the text that is answered.
  if (!job) return export_task_failed(job.error());
  if (!*job) return commands::service_failure(job->error());
  return commands::answer_text(**job);
}

}  // namespace quorvel_shell::long_running
