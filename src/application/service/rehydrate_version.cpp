/*
 * Rebuilds a stored roster version from one read of the RosterStore by replaying its stored edits
 * in order over the stored base. It returns the result together with the edit count and base
 * digest that a later edit of the version must name.
 */
#include "application/service/rehydrate_version.hpp"

#include <fmt/format.h>

#include "application/roster_edit/apply_roster_edit.hpp"

namespace quorvel_application::service {

ServiceResult<std::optional<CurrentRosterVersion>> rehydrate_version(repository::RosterStore& rosters,
                                                                     const quorvel_common::Uuid& school_id,
                                                                     std::uint64_t version) {
  QUORVEL_TRY_ASSIGN(stored, rosters.read_version(school_id, version));
  if (!stored) return std::nullopt;
  // edit_count is the number of stored edits, taken before the replay. base_digest is copied from
  // the store, not recomputed from the replayed roster.
  CurrentRosterVersion current{std::move(stored->base), stored->edits.size(), stored->base_digest};
  for (const roster::RosterEditEnvelope& edit : stored->edits) {
    if (auto applied = roster_edit::apply_roster_edit(current.roster, edit.event); !applied) {
      return quorvel_common::unexpected(ServiceError::persistence(
          fmt::format("roster edit stream for version {} does not replay: {}", version, applied.error().display())));
    }
  }
  return current;
}

}  // namespace quorvel_application::service
