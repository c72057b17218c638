#include <algorithm>
#include <map>

#include "application/service/school_service.hpp"

namespace quorvel_application::service {

namespace {

using quorvel_domain::school::events::MementoBox;

}  // namespace

ServiceResult<std::vector<EventLogEntryDto>> SchoolService::list_history(const Uuid& school_id,
                                                                         std::optional<std::uint64_t> before_version,
                                                                         std::optional<std::size_t> limit) const {
  QUORVEL_TRY_ASSIGN(envelopes, events_->read_events(school_id, before_version, limit));
  std::vector<EventLogEntryDto> rows;
  rows.reserve(envelopes.size());
  for (const auto& envelope : envelopes) rows.push_back(EventLogEntryDto::from_envelope(envelope));
  return rows;
}

ServiceResult<SchoolDetail> SchoolService::preview_version(const Uuid& school_id, std::uint64_t version) const {
  QUORVEL_TRY_ASSIGN(loaded, events_->load_at(school_id, version));
  return SchoolDetail::from(loaded.school);
}

// The restore is one more event: history is never rewritten, and a
// restore can itself be undone by restoring an earlier version.
ServiceResult<SchoolDetail> SchoolService::revert_to(const Uuid& school_id, std::uint64_t target) const {
  QUORVEL_TRY_ASSIGN(then, events_->load_at(school_id, target));
  return record(school_id, SchoolEvent::StateRestored{target, MementoBox(then.school.to_memento())});
}

// One read of the log, one rebuild of the school before the page, and one
// replay of the page's events: each row is described against the school
// advanced one event at a time, never rebuilt per row.
ServiceResult<std::vector<HistoryEntryDto>> SchoolService::describe_history(const Uuid& school_id,
                                                                            std::optional<std::uint64_t> before_version,
                                                                            std::optional<std::size_t> limit) const {
  QUORVEL_TRY_ASSIGN(page, events_->read_events(school_id, before_version, limit));
  if (page.empty()) return std::vector<HistoryEntryDto>{};
  QUORVEL_TRY_ASSIGN(before_page, events_->load_at(school_id, page.back().version - 1));
  School& school = before_page.school;

  std::vector<HistoryEntryDto> rows;
  rows.reserve(page.size());
  for (auto envelope = page.rbegin(); envelope != page.rend(); ++envelope) {
    rows.push_back(HistoryEntryDto::describe(*envelope, school));
    // A refused event is described all the same; the walk goes on from
    // the school as the refusal left it, as loading does.
    (void)school.apply(envelope->event);
  }
  std::ranges::reverse(rows);

  // A solve computed against version V shows beside the change that made
  // V; the summary recorded last for a version wins. Unreadable summaries
  // only leave the rows without them.
  auto summaries = rosters_->results(school_id);
  if (!summaries) return rows;
  std::map<std::uint64_t, roster::RosterResultSummary> by_version;
  for (auto& summary : *summaries) by_version.insert_or_assign(summary.version, std::move(summary));
  for (HistoryEntryDto& row : rows) {
    const auto summary = by_version.find(row.version);
    if (summary != by_version.end()) row.roster = summary->second;
  }
  return rows;
}

}  // namespace quorvel_application::service
