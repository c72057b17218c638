#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "application/repository/repository_error.hpp"
#include "application/roster/roster_edit_envelope.hpp"
#include "application/roster/roster_result_summary.hpp"
#include "application/roster/roster_solution.hpp"
#include "common/result.hpp"
#include "common/uuid.hpp"

namespace quorvel_application::repository {

using quorvel_application::roster::RosterEditEnvelope;
using quorvel_application::roster::RosterResultSummary;
using quorvel_application::roster::RosterSolution;
using quorvel_common::Uuid;

// The schools' generated timetables as the service sees them: one saved
// roster per school; rosters computed against particular school versions,
// each with the roster as solved (its genesis), its manual edit log and the
// roster with those edits applied; and the summaries of recorded solves.
// Implementations serialise their writes; reads take no lock.
class RosterStore {
 public:
  virtual ~RosterStore() = default;

  // Replaces the saved roster of the school.
  virtual RepositoryResult<void> save(const Uuid& school_id, const RosterSolution& roster) = 0;
  // None when no roster is saved.
  virtual RepositoryResult<std::optional<RosterSolution>> load(const Uuid& school_id) = 0;
  // Removes everything stored for the school's rosters.
  virtual RepositoryResult<void> delete_school(const Uuid& school_id) = 0;
  // Stores the roster computed against `version` as its genesis and its
  // current roster, with an empty edit log.
  virtual RepositoryResult<void> save_version(const Uuid& school_id, std::uint64_t version,
                                              const RosterSolution& roster) = 0;
  virtual RepositoryResult<void> delete_version(const Uuid& school_id, std::uint64_t version) = 0;
  // Removes only the saved roster.
  virtual RepositoryResult<void> delete_saved(const Uuid& school_id) = 0;
  // The version with its edits applied; none when not stored.
  virtual RepositoryResult<std::optional<RosterSolution>> load_version(const Uuid& school_id,
                                                                       std::uint64_t version) = 0;
  // The version as solved, before edits; none when not stored.
  virtual RepositoryResult<std::optional<RosterSolution>> load_genesis(const Uuid& school_id,
                                                                       std::uint64_t version) = 0;
  // Records one edit and the roster after it; `VersionConflict` when the
  // envelope's sequence number is not the next one, `NotFound` when the
  // version has no roster.
  virtual RepositoryResult<void> append_edit(const Uuid& school_id, std::uint64_t version,
                                             const RosterEditEnvelope& envelope, const RosterSolution& after) = 0;
  // In the order they were appended.
  virtual RepositoryResult<std::vector<RosterEditEnvelope>> read_edits(const Uuid& school_id,
                                                                       std::uint64_t version) = 0;
  // Appends one summary.
  virtual RepositoryResult<void> record_result(const Uuid& school_id, const RosterResultSummary& summary) = 0;
  // In the order they were recorded.
  virtual RepositoryResult<std::vector<RosterResultSummary>> results(const Uuid& school_id) = 0;
};

}  // namespace quorvel_application::repository
