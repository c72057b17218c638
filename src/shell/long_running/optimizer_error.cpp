/*
 * Turns an OptimizerError into the command's rejection text by building a JSON payload of kind and
 * detail and serializing it.
 */
#include "shell/long_running/optimizer_error.hpp"

#include <string_view>

#include "application/service/error_payload.hpp"

namespace quorvel_shell::long_running {

namespace {
// Spellings the interface reads, beside those of the service errors.
constexpr std::string_view kServiceKind = "service";
constexpr std::string_view kSetupKind = "setup";
}  // namespace

tl::unexpected<std::string> optimizer_failure(const OptimizerError& error) {
  using quorvel_application::service::error_payload;
  // The kind is chosen by the variant's active alternative, and a service error is first turned
  // into its own payload.
  const nlohmann::json payload = std::holds_alternative<ServiceError>(error.detail)
                                     ? error_payload(kServiceKind, error_payload(std::get<ServiceError>(error.detail)))
                                     : error_payload(kSetupKind, std::get<OptimizerError::Setup>(error.detail).message);
  // dump can throw, for instance on text that is not valid UTF-8, so the writer's message is
  // returned through refuse instead.
  try {
    return tl::unexpected<std::string>(payload.dump());
  } catch (const nlohmann::json::exception& unwritable) {
    return refuse(unwritable.what());
  }
}

}  // namespace quorvel_shell::long_running
