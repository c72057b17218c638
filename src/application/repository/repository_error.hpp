#pragma once

#include <concepts>
#include <cstdint>
#include <string>
#include <utility>
#include <variant>

#include "common/result.hpp"

namespace quorvel_application::repository {

// The error of both store ports, as the service sees it: the school is not
// stored, another write reached the store first, or any other failure with
// the store's own text.
class RepositoryError {
 public:
  struct NotFound {
    bool operator==(const NotFound&) const = default;
  };
  struct VersionConflict {
    std::uint64_t expected;
    std::uint64_t found;
    bool operator==(const VersionConflict&) const = default;
  };
  struct Other {
    std::string message;
    bool operator==(const Other&) const = default;
  };

  RepositoryError(NotFound not_found) : detail_(not_found) {}
  RepositoryError(VersionConflict conflict) : detail_(conflict) {}
  RepositoryError(Other other) : detail_(std::move(other)) {}

  // A store's own error, through that store's `to_repository_error` (found
  // by argument-dependent lookup): each store maps its errors in one place,
  // and its port operations return them as they are.
  template <typename StoreError>
  requires requires(const StoreError& error) {
    { to_repository_error(error) } -> std::same_as<RepositoryError>;
  }
  RepositoryError(const StoreError& error) : RepositoryError(to_repository_error(error)) {}

  // Callers that tell the variants apart (deleting a school treats
  // NotFound from the roster store as success) look at the detail.
  const std::variant<NotFound, VersionConflict, Other>& detail() const { return detail_; }

  // "school not found", "version conflict: expected {}, found {}" (expected
  // first), or the message unchanged.
  std::string to_string() const;

  bool operator==(const RepositoryError&) const = default;

 private:
  std::variant<NotFound, VersionConflict, Other> detail_;
};

template <typename T>
using RepositoryResult = quorvel_common::Result<T, RepositoryError>;

}  // namespace quorvel_application::repository
