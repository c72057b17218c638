#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <variant>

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

  RepositoryError(NotFound not_found) : detail_(not_found) {}  // NOLINT(google-explicit-constructor)
  RepositoryError(VersionConflict conflict) : detail_(conflict) {}  // NOLINT(google-explicit-constructor)
  RepositoryError(Other other) : detail_(std::move(other)) {}  // NOLINT(google-explicit-constructor)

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

}  // namespace quorvel_application::repository
