#include <algorithm>
#include <map>

#include "application/rostering/count_sessions.hpp"
#include "application/rostering/rostering_args_from.hpp"
#include "application/service/rehydrate_version.hpp"
#include "application/service/school_service.hpp"
#include "application/validation/validate_rostering.hpp"

namespace quorvel_application::service {

namespace {

using quorvel_application::roster::RosterResultSummary;
using quorvel_application::rostering::count_sessions;
using quorvel_application::rostering::rostering_args_from;

// Lessons placed: class sessions and elective meetings; on-call and
// complementary sessions are not lessons.
std::uint32_t sessions_placed(const RosterSolution& roster) {
  return static_cast<std::uint32_t>(roster.assignments.size() + roster.elective_sessions.size());
}

}  // namespace

ServiceResult<std::vector<ValidationIssue>> SchoolService::validate_for_rostering(const Uuid& school_id) const {
  QUORVEL_TRY_ASSIGN(loaded, events_->load(school_id));
  return validation::validate_rostering(rostering_args_from(loaded.school));
}

ServiceResult<PinnedRosteringArgs> SchoolService::build_rostering_args_pinned(const Uuid& school_id) const {
  QUORVEL_TRY_ASSIGN(loaded, events_->load(school_id));
  return PinnedRosteringArgs{rostering_args_from(loaded.school), loaded.version};
}

ServiceResult<WeeklyRosteringArgs> SchoolService::build_rostering_args(const Uuid& school_id) const {
  QUORVEL_TRY_ASSIGN(pinned, build_rostering_args_pinned(school_id));
  return std::move(pinned.args);
}

// Writes the saved roster, then the version, then the summary line, and
// undoes nothing when a later write fails.
ServiceResult<RosterSolution> SchoolService::save_roster(const Uuid& school_id, const RosterSolution& solution) const {
  QUORVEL_TRY_ASSIGN(head, events_->load(school_id));
  // A roster cannot be newer than the school it was solved for.
  const std::uint64_t version = solution.version ? std::min(*solution.version, head.version) : head.version;
  std::uint32_t sessions_total = 0;
  if (version == head.version) {
    sessions_total = count_sessions(rostering_args_from(head.school));
  } else {
    QUORVEL_TRY_ASSIGN(then, events_->load_at(school_id, version));
    sessions_total = count_sessions(rostering_args_from(then.school));
  }
  RosterSolution stored = solution;
  stored.version = version;
  QUORVEL_TRY(rosters_->save(school_id, stored));
  QUORVEL_TRY(rosters_->save_version(school_id, version, stored));
  const RosterResultSummary summary{version,
                                    stored.metadata.status,
                                    stored.metadata.objective_value,
                                    stored.metadata.best_objective_bound,
                                    stored.metadata.ideal_objective,
                                    stored.metadata.worst_objective,
                                    stored.metadata.elapsed_secs,
                                    sources_.clock->now_utc(),
                                    sessions_placed(stored),
                                    sessions_total};
  QUORVEL_TRY(rosters_->record_result(school_id, summary));
  return stored;
}

ServiceResult<std::optional<RosterSolution>> SchoolService::get_roster(const Uuid& school_id) const {
  QUORVEL_TRY_ASSIGN(saved, rosters_->load(school_id));
  return saved;
}

ServiceResult<std::optional<RosterSolution>> SchoolService::get_roster_at(const Uuid& school_id,
                                                                          std::uint64_t version) const {
  return rehydrate_version(*rosters_, school_id, version);
}

// The version's own files and edit log stay as they are.
ServiceResult<std::optional<RosterSolution>> SchoolService::open_roster_version(const Uuid& school_id,
                                                                                std::uint64_t version) const {
  QUORVEL_TRY_ASSIGN(roster, rehydrate_version(*rosters_, school_id, version));
  if (roster) QUORVEL_TRY(rosters_->save(school_id, *roster));
  return roster;
}

ServiceResult<void> SchoolService::delete_roster(const Uuid& school_id) const {
  QUORVEL_TRY(rosters_->delete_school(school_id));
  return {};
}

// The results log keeps the version's summaries; the list skips versions
// whose file is gone.
ServiceResult<void> SchoolService::delete_roster_version(const Uuid& school_id, std::uint64_t version) const {
  QUORVEL_TRY(rosters_->delete_version(school_id, version));
  QUORVEL_TRY_ASSIGN(saved, rosters_->load(school_id));
  if (saved && saved->version == version) QUORVEL_TRY(rosters_->delete_saved(school_id));
  return {};
}

ServiceResult<std::vector<RosterListEntry>> SchoolService::list_roster_summaries(const Uuid& school_id) const {
  QUORVEL_TRY_ASSIGN(recorded, rosters_->results(school_id));
  // The summary recorded last for a version stands for it.
  std::map<std::uint64_t, RosterResultSummary> latest;
  for (RosterResultSummary& summary : recorded) latest.insert_or_assign(summary.version, std::move(summary));
  std::vector<RosterListEntry> entries;
  for (auto it = latest.rbegin(); it != latest.rend(); ++it) {
    const auto& [version, summary] = *it;
    QUORVEL_TRY_ASSIGN(stored, rosters_->load_version(school_id, version));
    if (!stored) continue;
    QUORVEL_TRY_ASSIGN(edits, rosters_->read_edits(school_id, version));
    std::optional<quorvel_common::DateTime> last_edited_at;
    if (!edits.empty()) last_edited_at = edits.back().at;
    entries.push_back(RosterListEntry::from(summary, edits.size(), std::move(last_edited_at)));
  }
  return entries;
}

}  // namespace quorvel_application::service
