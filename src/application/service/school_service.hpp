#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "application/dto/event_log_entry.hpp"
#include "application/dto/roster_list_entry.hpp"
#include "application/dto/school_detail.hpp"
#include "application/event_store/event_store.hpp"
#include "application/history/history_entry.hpp"
#include "application/repository/roster_store.hpp"
#include "application/roster/roster_solution.hpp"
#include "application/roster_edit/roster_edit_command.hpp"
#include "application/roster_edit/roster_edit_outcome.hpp"
#include "application/rostering/weekly_rostering_args.hpp"
#include "application/seed/seed_defect.hpp"
#include "application/service/service_error.hpp"
#include "application/service/service_sources.hpp"
#include "application/validation/validation_issue.hpp"
#include "common/result.hpp"
#include "common/uuid.hpp"
#include "domain/school/bell_schedule.hpp"
#include "domain/school/events/school_event.hpp"
#include "domain/school/school.hpp"

namespace quorvel_application::exporter {
class RosterExporter;
}

namespace quorvel_application::service {

using quorvel_application::dto::EventLogEntryDto;
using quorvel_application::dto::RosterListEntry;
using quorvel_application::dto::SchoolDetail;
using quorvel_application::dto::SchoolSummary;
using quorvel_application::event_store::EventStore;
using quorvel_application::history::HistoryEntryDto;
using quorvel_application::repository::RosterStore;
using quorvel_application::roster::RosterSolution;
using quorvel_application::roster_edit::RosterEditCommand;
using quorvel_application::roster_edit::RosterEditOutcome;
using quorvel_application::rostering::WeeklyRosteringArgs;
using quorvel_application::validation::ValidationIssue;
using quorvel_domain::school::School;
using quorvel_domain::school::SlotIdentifierSource;
using quorvel_domain::school::events::SchoolEvent;

// Every change made through the service, to a school or to a roster, is
// recorded under this actor.
inline constexpr std::string_view kServiceActor = "local";

// The optimizer's input and the school version it was built from.
struct PinnedRosteringArgs {
  WeeklyRosteringArgs args;
  std::uint64_t version = 0;
};

// Why start-up could not seed the demo school: a store failure, reported
// like any other, or demo tables that a School command refused, which is a
// defect of the program.
using SeedError = std::variant<ServiceError, seed::SeedDefect>;

// The one facade every command of the interface goes through. It owns its
// ports and keeps no other state: each call loads what it needs, works on
// its own copy of the school and either appends one event or changes
// nothing. Methods are const and may run on several threads at once; the
// stores serialise their writes and refuse an event built on a version
// that is no longer the head, so of two changes built from the same load
// the second fails with the version-conflict text. No school is cached.
class SchoolService {
 public:
  SchoolService(std::shared_ptr<EventStore> events, std::shared_ptr<RosterStore> rosters,
                std::shared_ptr<exporter::RosterExporter> exporter, ServiceSources sources = {});

  // ---- Schools and their event log ----
  // A new school with default objectives at version 0 (no event).
  ServiceResult<SchoolSummary> create_school(const std::string& name) const;
  // The source's whole state under a new identifier, with an empty log.
  ServiceResult<SchoolSummary> copy_school(const Uuid& source_id, const std::string& name) const;
  ServiceResult<SchoolDetail> rename_school(const Uuid& school_id, const std::string& name) const;
  ServiceResult<std::vector<SchoolSummary>> list_schools() const;
  ServiceResult<SchoolDetail> get_school(const Uuid& school_id) const;
  // The school as it was at `version` (the latest state above the head).
  ServiceResult<SchoolDetail> preview_version(const Uuid& school_id, std::uint64_t version) const;
  // One more event, "stateRestored", whose state is that of `target`.
  ServiceResult<SchoolDetail> revert_to(const Uuid& school_id, std::uint64_t target) const;
  // The school, then its rosters.
  ServiceResult<void> delete_school(const Uuid& school_id) const;
  // Newest first; versions below `before_version`; at most `limit`.
  ServiceResult<std::vector<EventLogEntryDto>> list_history(const Uuid& school_id,
                                                            std::optional<std::uint64_t> before_version,
                                                            std::optional<std::size_t> limit) const;
  // The same page described against the school before each event, joined
  // with the result summaries of the versions it produced.
  ServiceResult<std::vector<HistoryEntryDto>> describe_history(const Uuid& school_id,
                                                               std::optional<std::uint64_t> before_version,
                                                               std::optional<std::size_t> limit) const;

  // ---- Rostering input and saved rosters ----
  ServiceResult<std::vector<ValidationIssue>> validate_for_rostering(const Uuid& school_id) const;
  ServiceResult<PinnedRosteringArgs> build_rostering_args_pinned(const Uuid& school_id) const;
  ServiceResult<WeeklyRosteringArgs> build_rostering_args(const Uuid& school_id) const;
  // Stores a solve as the saved roster and as the roster of its version
  // (at most the head version), and records its summary.
  ServiceResult<RosterSolution> save_roster(const Uuid& school_id, const RosterSolution& solution) const;
  ServiceResult<std::optional<RosterSolution>> get_roster(const Uuid& school_id) const;
  // A version rebuilt from its genesis and edit log.
  ServiceResult<std::optional<RosterSolution>> get_roster_at(const Uuid& school_id, std::uint64_t version) const;
  // The same, which also becomes the saved roster.
  ServiceResult<std::optional<RosterSolution>> open_roster_version(const Uuid& school_id, std::uint64_t version) const;
  // Every roster record of the school.
  ServiceResult<void> delete_roster(const Uuid& school_id) const;
  // The version, and the saved roster when it is that version.
  ServiceResult<void> delete_roster_version(const Uuid& school_id, std::uint64_t version) const;
  // One entry per stored version with a summary, highest version first.
  ServiceResult<std::vector<RosterListEntry>> list_roster_summaries(const Uuid& school_id) const;

  // ---- Manual roster edits ----
  // The warnings the edit would raise; writes nothing.
  ServiceResult<std::vector<ValidationIssue>> preview_roster_edit(const Uuid& school_id, std::uint64_t version,
                                                                  const RosterEditCommand& command) const;
  // Applies and records the edit; the edited version becomes the saved
  // roster. The warnings describe the roster before the edit.
  ServiceResult<RosterEditOutcome> edit_roster(const Uuid& school_id, std::uint64_t version,
                                               const RosterEditCommand& command) const;

  // ---- The demo school ----
  // Called once at start-up, before any command is served: unless a school
  // with the demo school's identifier is stored, stores the demo school
  // with its made-up history and rosters. A stored demo school is left as
  // the user left it, whatever its state; one the user deleted comes back.
  quorvel_common::Result<void, SeedError> seed_default_school_if_missing() const;

 private:
  // Tests record events of every kind through the frame itself.
  friend class SchoolServiceTestAccess;

  // ---- The frame every changing method is made of ----
  // The change a method makes to a loaded school: it runs the school's
  // command or commands and returns the event that records them, built
  // from the method's arguments, or the first refusal.
  using Change = std::function<quorvel_common::Result<SchoolEvent, quorvel_domain::DomainError>(School&)>;

  // Loads the school at its head version N, makes the change, and appends
  // its event at N + 1 with a new identifier, the time, the actor "local"
  // and the state after it; answers the changed school.
  ServiceResult<SchoolDetail> mutate(const Uuid& school_id, const Change& change) const;
  // The mutation whose command is the one `event` records (School::apply):
  // what most methods are.
  ServiceResult<SchoolDetail> record(const Uuid& school_id, SchoolEvent event) const;
  // "name is required" when the name is empty once trimmed of white space.
  static ServiceResult<void> require_name(std::string_view name);
  // A new identifier from the service's source.
  Uuid new_id() const;
  // The identifiers of the slots a bulk bell-schedule command creates,
  // drawn from the service's source and collected in `generated` for the
  // event.
  SlotIdentifierSource slot_identifiers(std::vector<Uuid>& generated) const;

  std::shared_ptr<EventStore> events_;
  std::shared_ptr<RosterStore> rosters_;
  // Only the export use case reaches it.
  [[maybe_unused]] std::shared_ptr<exporter::RosterExporter> exporter_;
  ServiceSources sources_;
};

}  // namespace quorvel_application::service
