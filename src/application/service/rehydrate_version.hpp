#pragma once

#include <cstdint>
#include <optional>

#include "application/repository/roster_store.hpp"
#include "application/roster/roster_solution.hpp"
#include "application/service/service_error.hpp"
#include "common/uuid.hpp"

namespace quorvel_application::service {

// A roster version as it stands now: its genesis (or, without one, its
// version file) with the version's stored edits applied in log order.
// None when neither file exists. An edit that no longer applies fails the
// whole rebuild with "roster edit stream for version {} does not replay:
// {}". Reads only.
ServiceResult<std::optional<roster::RosterSolution>> rehydrate_version(repository::RosterStore& rosters,
                                                                       const quorvel_common::Uuid& school_id,
                                                                       std::uint64_t version);

}  // namespace quorvel_application::service
