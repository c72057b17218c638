#pragma once

#include <string>
#include <variant>

#include "application/service/service_error.hpp"
#include "shell/commands/command_outcome.hpp"

namespace quorvel_shell::long_running {

using quorvel_application::service::ServiceError;

// How run_optimizer and explore_roster_alternatives fail: a service call
// failed (kind "service", the service error's own payload nested as the
// detail), or the solve could not be set up or did not end normally (kind
// "setup", a text).
struct OptimizerError {
  struct Setup {
    std::string message;
  };
  std::variant<ServiceError, Setup> detail;

  static OptimizerError service(ServiceError error) { return {std::move(error)}; }
  static OptimizerError setup(std::string message) { return {Setup{std::move(message)}}; }
};

// The command's rejection: {"detail": …, "kind": "service" | "setup"}; should
// that not be writable (a text that is not UTF-8), the writer's message as a
// plain string, as for any failed service call.
tl::unexpected<std::string> optimizer_failure(const OptimizerError& error);

}  // namespace quorvel_shell::long_running
