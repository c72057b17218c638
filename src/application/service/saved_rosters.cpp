#include <algorithm>
#include <cmath>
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

bool same_figure(double a, double b) { return a == b || (!std::isfinite(a) && !std::isfinite(b)); }

// Whether a summary describes the solve a version holds: a summary is
// recorded before its version is written, so one whose version write never
// happened must not stand for the roster that is there.
bool describes(const RosterResultSummary& summary, const RosterSolution& roster) {
  const auto& figures = roster.metadata;
  return summary.status == figures.status && same_figure(summary.objective_value, figures.objective_value) &&
         same_figure(summary.best_objective_bound, figures.best_objective_bound) &&
         same_figure(summary.ideal_objective, figures.ideal_objective) &&
         same_figure(summary.worst_objective, figures.worst_objective) &&
         same_figure(summary.elapsed_secs, figures.elapsed_secs);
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

// Writes the summary line, then the version (the commit point: the list
// shows a summary only beside the version it describes), then the saved
// roster, which names the version it shows; undoes nothing when a later
// write fails.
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
  QUORVEL_TRY(rosters_->save_version(school_id, version, stored));
  QUORVEL_TRY(rosters_->save(school_id, stored));
  return stored;
}

// The saved roster names the version it shows, and that version's files
// are the truth: a write cut between the version and the saved roster
// leaves the saved file behind, never what the version holds. A saved
// roster whose version is gone was deleted with it; one without a version
// (stored before versions were) is shown as it is. Every reader of "the
// school's roster" (the page, the export, the warm start) reads it here.
ServiceResult<std::optional<RosterSolution>> SchoolService::get_roster(const Uuid& school_id) const {
  QUORVEL_TRY_ASSIGN(saved, rosters_->load(school_id));
  if (!saved || !saved->version) return saved;
  auto current = rehydrate_version(*rosters_, school_id, *saved->version);
  // A version that no longer rebuilds leaves the roster as it was saved.
  if (!current) return saved;
  if (!*current) return std::nullopt;
  return std::move((*current)->roster);
}

ServiceResult<std::optional<RosterSolution>> SchoolService::get_roster_at(const Uuid& school_id,
                                                                          std::uint64_t version) const {
  QUORVEL_TRY_ASSIGN(current, rehydrate_version(*rosters_, school_id, version));
  if (!current) return std::nullopt;
  return std::move(current->roster);
}

// The version's own files and edit log stay as they are.
ServiceResult<std::optional<RosterSolution>> SchoolService::open_roster_version(const Uuid& school_id,
                                                                                std::uint64_t version) const {
  QUORVEL_TRY_ASSIGN(roster, get_roster_at(school_id, version));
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
  // The summary recorded last for a version stands for it, unless it does
  // not describe the roster the version holds (its version write was cut).
  std::map<std::uint64_t, std::vector<RosterResultSummary>> by_version;
  for (RosterResultSummary& summary : recorded) by_version[summary.version].push_back(std::move(summary));
  std::vector<RosterListEntry> entries;
  for (auto it = by_version.rbegin(); it != by_version.rend(); ++it) {
    const auto& [version, summaries] = *it;
    // Edits change no figure of a solve: the base describes the version.
    QUORVEL_TRY_ASSIGN(stored, rosters_->read_version(school_id, version));
    if (!stored) continue;
    auto standing = std::find_if(summaries.rbegin(), summaries.rend(),
                                 [&](const RosterResultSummary& summary) { return describes(summary, stored->base); });
    const RosterResultSummary& summary = standing != summaries.rend() ? *standing : summaries.back();
    std::optional<quorvel_common::DateTime> last_edited_at;
    if (!stored->edits.empty()) last_edited_at = stored->edits.back().at;
    entries.push_back(RosterListEntry::from(summary, stored->edits.size(), std::move(last_edited_at)));
  }
  return entries;
}

}  // namespace quorvel_application::service
