/*
 * Builds a results-list entry from a roster's solve summary, adding the edit count and newest edit
 * time, and defines its JSON writers.
 */
#include "application/dto/roster_list_entry.hpp"

#include <utility>

#include "common/json/record.hpp"

namespace quorvel_application::dto {

RosterListEntry RosterListEntry::from(const RosterResultSummary& summary, std::uint64_t edit_count,
                                      std::optional<DateTime> last_edited_at) {
  // The braced values follow RosterListEntry's member order, so a new member there needs its value
  // here in the same place.
  return {summary.version,
          summary.status,
          summary.objective_value,
          summary.best_objective_bound,
          summary.ideal_objective,
          summary.worst_objective,
          summary.elapsed_secs,
          summary.solved_at,
          edit_count,
          std::move(last_edited_at),
          summary.sessions_placed,
          summary.sessions_total};
}

QUORVEL_DEFINE_RECORD_WRITERS(RosterListEntry)

}  // namespace quorvel_application::dto
