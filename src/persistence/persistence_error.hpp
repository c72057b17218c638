#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <utility>
#include <variant>

#include "application/repository/repository_error.hpp"
#include "common/json/error.hpp"
#include "common/result.hpp"

namespace quorvel_persistence {

// An input/output failure: the operating system's text, with the file it
// concerned when there is one.
struct IoError {
  std::string message;

  // "{path}: {strerror(error_number)}".
  static IoError from_errno(int error_number, const std::filesystem::path& path);
  bool operator==(const IoError&) const = default;
};

template <typename T>
using IoResult = quorvel_common::Result<T, IoError>;
using IoStatus = IoResult<void>;

// The error of both file-system stores. `AlreadyExists` refuses to create a
// school over a history that is already on disk; `Replaced` refuses an edit
// worked out on a roster version that was solved again meanwhile.
class PersistenceError {
 public:
  using Io = IoError;
  struct Json {
    std::string message;
    bool operator==(const Json&) const = default;
  };
  struct NotFound {
    bool operator==(const NotFound&) const = default;
  };
  struct Conflict {
    std::uint64_t expected;
    std::uint64_t actual;
    bool operator==(const Conflict&) const = default;
  };
  struct AlreadyExists {
    std::string school_id;
    bool operator==(const AlreadyExists&) const = default;
  };
  struct Replaced {
    std::uint64_t version;
    bool operator==(const Replaced&) const = default;
  };

  PersistenceError(Io io) : detail_(std::move(io)) {}
  PersistenceError(Json json) : detail_(std::move(json)) {}
  PersistenceError(NotFound not_found) : detail_(not_found) {}
  PersistenceError(Conflict conflict) : detail_(conflict) {}
  PersistenceError(AlreadyExists exists) : detail_(std::move(exists)) {}
  PersistenceError(Replaced replaced) : detail_(replaced) {}
  // A reading error of the JSON layer, with its position when it has one.
  static PersistenceError json(const quorvel_common::json::Error& error) { return Json{error.to_string()}; }

  template <typename T>
  bool is() const {
    return std::holds_alternative<T>(detail_);
  }
  template <typename T>
  const T& as() const {
    return std::get<T>(detail_);
  }

  // "io: {}", "json: {}", "school not found",
  // "version conflict: expected {}, found {}", "school {} already exists",
  // "roster version {} was solved again while the edit was made".
  std::string to_string() const;

  bool operator==(const PersistenceError&) const = default;

 private:
  std::variant<Io, Json, NotFound, Conflict, AlreadyExists, Replaced> detail_;
};

template <typename T>
using PersistenceResult = quorvel_common::Result<T, PersistenceError>;
using PersistenceStatus = PersistenceResult<void>;

using quorvel_application::repository::RepositoryError;
using quorvel_application::repository::RepositoryResult;
using RepositoryStatus = RepositoryResult<void>;

// How the service sees a store failure: NotFound stays NotFound, Conflict
// becomes VersionConflict, and every other failure becomes Other with the
// persistence error's text ("io: ..."). The stores' port operations return
// their errors through this mapping only.
RepositoryError to_repository_error(const PersistenceError& error);
RepositoryError to_repository_error(const IoError& error);

}  // namespace quorvel_persistence
