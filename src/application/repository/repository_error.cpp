/*
 * Renders a repository error as display text, chosen by the variant it holds.
 */
#include "application/repository/repository_error.hpp"

#include <fmt/format.h>

namespace quorvel_application::repository {

std::string RepositoryError::to_string() const {
  if (std::holds_alternative<NotFound>(detail_)) return "school not found";
  if (const auto* conflict = std::get_if<VersionConflict>(&detail_))
    return fmt::format("version conflict: expected {}, found {}", conflict->expected, conflict->found);
  // Reached only for Other, the one remaining alternative, so std::get cannot throw here.
  return std::get<Other>(detail_).message;
}

}  // namespace quorvel_application::repository
