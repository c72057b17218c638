/*
 * Maps a PersistenceError onto the service's RepositoryError, keeping NotFound and a conflict's
 * expected and actual versions, and flattening every other kind to its text.
 */
#include "persistence/adapters/repository_error.hpp"

namespace quorvel_persistence::adapters {

RepositoryError to_repository_error(const PersistenceError& error) {
  if (error.is<PersistenceError::NotFound>()) return RepositoryError::NotFound{};
  if (error.is<PersistenceError::Conflict>()) {
    const auto& conflict = error.as<PersistenceError::Conflict>();
    return RepositoryError::VersionConflict{conflict.expected, conflict.actual};
  }
  return RepositoryError::Other{error.to_string()};
}

}  // namespace quorvel_persistence::adapters
