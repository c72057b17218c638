#pragma once

#include "application/repository/repository_error.hpp"
#include "common/result.hpp"
#include "persistence/persistence_error.hpp"

namespace quorvel_persistence::adapters {

using quorvel_application::repository::RepositoryError;

// NotFound stays NotFound, Conflict becomes VersionConflict, and every other
// failure becomes Other with the persistence error's text ("io: ...").
RepositoryError to_repository_error(const PersistenceError& error);

template <typename T>
quorvel_common::Result<T, RepositoryError> to_repository_result(PersistenceResult<T> result) {
  if (!result) return tl::make_unexpected(to_repository_error(result.error()));
  if constexpr (std::is_void_v<T>) {
    return {};
  } else {
    return std::move(*result);
  }
}

}  // namespace quorvel_persistence::adapters
