/*
 * Turns a ServiceError into user-facing text: a local visitor has one overload per alternative of
 * the error's variant, and std::visit calls whichever matches the alternative the error holds.
 */
#include "application/service/service_error.hpp"

#include <fmt/format.h>

namespace quorvel_application::service {

std::string ServiceError::display() const {
  struct Display {
    std::string operator()(const DomainError& error) const { return error.display(); }
    // Non-domain errors get a kind prefix, so Persistence{"disk full"} reads "persistence: disk
    // full", while a domain error keeps its own text.
    std::string operator()(const Persistence& error) const { return fmt::format("persistence: {}", error.message); }
    std::string operator()(const InvalidArgument& error) const {
      return fmt::format("invalid argument: {}", error.message);
    }
    std::string operator()(const Export& error) const { return fmt::format("export: {}", error.message); }
  };
  return std::visit(Display{}, detail_);
}

}  // namespace quorvel_application::service
