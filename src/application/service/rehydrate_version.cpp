#include "application/service/rehydrate_version.hpp"

#include <fmt/format.h>

#include "application/roster_edit/apply_roster_edit.hpp"

namespace quorvel_application::service {

ServiceResult<std::optional<roster::RosterSolution>> rehydrate_version(repository::RosterStore& rosters,
                                                                       const quorvel_common::Uuid& school_id,
                                                                       std::uint64_t version) {
  QUORVEL_TRY_ASSIGN(roster, rosters.load_genesis(school_id, version));
  if (!roster) {
    QUORVEL_TRY_ASSIGN(current, rosters.load_version(school_id, version));
    if (!current) return std::nullopt;
    roster = std::move(current);
  }
  QUORVEL_TRY_ASSIGN(edits, rosters.read_edits(school_id, version));
  for (const roster::RosterEditEnvelope& edit : edits) {
    if (auto applied = roster_edit::apply_roster_edit(*roster, edit.event); !applied) {
      return quorvel_common::unexpected(ServiceError::persistence(
          fmt::format("roster edit stream for version {} does not replay: {}", version, applied.error().display())));
    }
  }
  return roster;
}

}  // namespace quorvel_application::service
