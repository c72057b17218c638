#include <fmt/format.h>

#include "application/roster_edit/apply_roster_edit.hpp"
#include "application/roster_edit/resolve_roster_edit.hpp"
#include "application/roster_edit/roster_edit_warnings.hpp"
#include "application/service/rehydrate_version.hpp"
#include "application/service/school_service.hpp"

namespace quorvel_application::service {

namespace {

using quorvel_application::roster::RosterEditEnvelope;
using quorvel_application::roster::RosterEditEvent;
using quorvel_application::roster_edit::RosterEditError;

ServiceError refused(const RosterEditError& error) { return ServiceError::invalid_argument(error.display()); }

// The current school, the version as it stands and the edit resolved
// against both: what preview and edit share.
struct ResolvedEdit {
  School school;
  CurrentRosterVersion version;
  RosterEditEvent event;
};

ServiceResult<ResolvedEdit> resolve(EventStore& events, RosterStore& rosters, const Uuid& school_id,
                                    std::uint64_t version, const RosterEditCommand& command) {
  QUORVEL_TRY_ASSIGN(current, events.load(school_id));
  QUORVEL_TRY_ASSIGN(roster, rehydrate_version(rosters, school_id, version));
  if (!roster) {
    return quorvel_common::unexpected(
        ServiceError::invalid_argument(fmt::format("no roster stored for version {}", version)));
  }
  auto event = roster_edit::resolve_roster_edit(current.school, roster->roster, command);
  if (!event) return quorvel_common::unexpected(refused(event.error()));
  return ResolvedEdit{std::move(current.school), std::move(*roster), std::move(*event)};
}

}  // namespace

ServiceResult<std::vector<ValidationIssue>> SchoolService::preview_roster_edit(const Uuid& school_id,
                                                                               std::uint64_t version,
                                                                               const RosterEditCommand& command) const {
  QUORVEL_TRY_ASSIGN(edit, resolve(*events_, *rosters_, school_id, version, command));
  return roster_edit::validate_roster_edit(edit.school, edit.version.roster, edit.event);
}

// Between reading the version and appending the edit nothing is locked:
// the append names the edit count and the base it was worked out on, and
// the store refuses it when another edit or a new solve of the version
// landed meanwhile.
ServiceResult<RosterEditOutcome> SchoolService::edit_roster(const Uuid& school_id, std::uint64_t version,
                                                            const RosterEditCommand& command) const {
  QUORVEL_TRY_ASSIGN(edit, resolve(*events_, *rosters_, school_id, version, command));
  RosterSolution& roster = edit.version.roster;
  std::vector<ValidationIssue> warnings = roster_edit::validate_roster_edit(edit.school, roster, edit.event);
  if (auto applied = roster_edit::apply_roster_edit(roster, edit.event); !applied) {
    return quorvel_common::unexpected(refused(applied.error()));
  }
  const RosterEditEnvelope envelope{edit.version.edit_count + 1, new_id(), sources_.clock->now_utc(),
                                    std::string(kServiceActor), std::move(edit.event)};
  QUORVEL_TRY(rosters_->append_edit(school_id, version, envelope, roster, edit.version.base_digest));
  QUORVEL_TRY(rosters_->save(school_id, roster));
  return RosterEditOutcome{std::move(roster), std::move(warnings)};
}

}  // namespace quorvel_application::service
