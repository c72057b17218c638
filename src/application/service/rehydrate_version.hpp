#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>

#include "application/repository/roster_store.hpp"
#include "application/roster/roster_solution.hpp"
#include "application/service/service_error.hpp"
#include "common/uuid.hpp"

namespace quorvel_application::service {

// A roster version as it stands now, from one read of the store, with what
// an edit of it must name: the next sequence number follows `edit_count`,
// and `base_digest` is the roster the edits apply to.
struct CurrentRosterVersion {
  roster::RosterSolution roster;
  std::size_t edit_count = 0;
  std::uint64_t base_digest = 0;
};

// The version's genesis (or, without one, its version file) with its
// stored edits applied in log order; none when the version is not stored.
// An edit that no longer applies fails the whole rebuild with "roster edit
// stream for version {} does not replay: {}". Reads only.
ServiceResult<std::optional<CurrentRosterVersion>> rehydrate_version(repository::RosterStore& rosters,
                                                                     const quorvel_common::Uuid& school_id,
                                                                     std::uint64_t version);

}  // namespace quorvel_application::service
