#pragma once

#include <cstdint>
#include <functional>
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
// Implementations serialise their writes; a reader that must see a version
// whole (its roster and its edits together) reads it with `read_version`,
// which takes the same lock.

// A version as one locked read found it: the roster its edits apply to (its
// genesis, or the version file of a version stored without one), its edits
// in log order, and a digest of the base's stored bytes, by which an append
// knows the base was not replaced meanwhile.
struct StoredRosterVersion {
  RosterSolution base;
  std::vector<RosterEditEnvelope> edits;
  std::uint64_t base_digest = 0;
};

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
  // The version whole, read under the write lock; none when not stored.
  virtual RepositoryResult<std::optional<StoredRosterVersion>> read_version(const Uuid& school_id,
                                                                            std::uint64_t version) = 0;
  // Records one edit and the roster after it, worked out on the base whose
  // digest `read_version` gave; `VersionConflict` when the envelope's
  // sequence number is not the next one, `Other` when the base was replaced
  // since (the version was solved again), `NotFound` when the version has
  // no roster.
  virtual RepositoryResult<void> append_edit(const Uuid& school_id, std::uint64_t version,
                                             const RosterEditEnvelope& envelope, const RosterSolution& after,
                                             std::uint64_t base_digest) = 0;
  // Repairs what deletes left: finishes every delete of a school's rosters
  // that was cut short, and removes the rosters of each school that
  // `school_exists` says is gone. The question is asked under the write
  // lock, after the rosters were found: a school's rosters are written only
  // once its create committed, so a school created meanwhile is already
  // known to exist when it is asked about. Problems are logged and left for
  // the next repair.
  virtual void remove_leftovers(const std::function<bool(const Uuid&)>& school_exists) = 0;
  // Whether anything of the school's rosters is on disk.
  virtual RepositoryResult<bool> holds_rosters(const Uuid& school_id) = 0;
  // Appends one summary.
  virtual RepositoryResult<void> record_result(const Uuid& school_id, const RosterResultSummary& summary) = 0;
  // In the order they were recorded.
  virtual RepositoryResult<std::vector<RosterResultSummary>> results(const Uuid& school_id) = 0;
};

}  // namespace quorvel_application::repository
