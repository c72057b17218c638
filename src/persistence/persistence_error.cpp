/*
 * Turns operating-system error numbers into IoError text and renders each PersistenceError
 * alternative as one line. It also maps store failures onto the service's RepositoryError.
 * NotFound and Conflict keep their own kinds, and every other alternative folds into Other, which
 * carries the to_string text.
 */
#include "persistence/persistence_error.hpp"

#include <cstring>

#include <fmt/format.h>

namespace quorvel_persistence {

IoError IoError::from_errno(int error_number, const std::filesystem::path& path) {
  return IoError{fmt::format("{}: {}", path.string(), std::strerror(error_number))};
}

std::string PersistenceError::to_string() const {
  struct Display {
    std::string operator()(const Io& io) const { return "io: " + io.message; }
    std::string operator()(const Json& json) const { return "json: " + json.message; }
    std::string operator()(const NotFound&) const { return "school not found"; }
    std::string operator()(const Conflict& conflict) const {
      return fmt::format("version conflict: expected {}, found {}", conflict.expected, conflict.actual);
    }
    std::string operator()(const AlreadyExists& exists) const {
      return fmt::format("school {} already exists", exists.school_id);
    }
    std::string operator()(const Replaced& replaced) const {
      return fmt::format("roster version {} was solved again while the edit was made", replaced.version);
    }
  };
  // std::visit calls the Display overload that matches the alternative held in detail_; each of
  // the six alternatives has one.
  return std::visit(Display{}, detail_);
}

RepositoryError to_repository_error(const PersistenceError& error) {
  if (error.is<PersistenceError::NotFound>()) return RepositoryError::NotFound{};
  if (error.is<PersistenceError::Conflict>()) {
    const auto& conflict = error.as<PersistenceError::Conflict>();
    return RepositoryError::VersionConflict{conflict.expected, conflict.actual};
  }
  // Io, Json, AlreadyExists and Replaced all end here, for example as Other with the text "json:
  // ...".
  return RepositoryError::Other{error.to_string()};
}

// The IoError becomes the Io alternative, so it always maps to Other with an "io: " prefix.
RepositoryError to_repository_error(const IoError& error) { return to_repository_error(PersistenceError(error)); }

}  // namespace quorvel_persistence
