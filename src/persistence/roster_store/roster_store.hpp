#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <string_view>
#include <vector>

#include "application/repository/roster_store.hpp"
#include "application/roster/roster_edit_envelope.hpp"
#include "application/roster/roster_result_summary.hpp"
#include "application/roster/roster_solution.hpp"
#include "common/uuid.hpp"
#include "persistence/file_system.hpp"
#include "persistence/persistence_error.hpp"
#include "persistence/write_lock.hpp"

namespace quorvel_persistence::roster_store {

using quorvel_application::repository::StoredRosterVersion;
using quorvel_application::roster::RosterEditEnvelope;
using quorvel_application::roster::RosterResultSummary;
using quorvel_application::roster::RosterSolution;
using quorvel_common::Uuid;

// Keeps each school's generated timetables under the `rosters` folder:
//
//   {id}.json                the saved roster (pretty)
//   {id}.results.jsonl       one compact RosterResultSummary per solve
//   {id}/{v}.json            the roster of school version v, edits applied
//   {id}/{v}.genesis.json    the same roster as solved, before any edit
//   {id}/{v}.edits.jsonl     its edit log; the n-th line carries seq n
//   .lock                    the write lock shared by processes
//
// A version is its head file: a genesis counts only beside a head, and an
// edit log only beside both (without a genesis the head already holds the
// version's edits, and a log left beside it is what a reset or a delete cut
// short left behind). Each write has one commit point:
//
// - saving a version again stages its new head in the head's temporary file
//   (flushed, folder flushed), then removes the genesis: the commit point.
//   From then on the version reads as the staged head, with no edits, until
//   the log is removed, the staged head renamed into place and the new
//   genesis written; the next write to the version finishes a reset cut
//   short. A new version commits with the rename of its head.
// - an edit commits with its log line; the head is rewritten after it.
// - deleting a version commits with the removal of its head.
// - deleting a school's rosters commits with the rename of its version
//   folder to the tombstone {id}.deleted, which the next write for the
//   school, or the next repair of leftovers, finishes if a cut left it.
//
// Every folder whose entries a write changed is flushed before it returns.
// Every write holds the write lock, and so does `read_version`, the read of
// a version whole; the single-file reads take none and rely on whole files
// being replaced by rename. A log line counts once its line feed is on
// disk: readers ignore an unterminated final fragment and appends trim it.
class FileSystemRosterStore final : public quorvel_application::repository::RosterStore {
 public:
  // Over the `rosters` folder, which the shell creates.
  explicit FileSystemRosterStore(path root, std::shared_ptr<FileSystem> fs = FileSystem::standard());

  RepositoryStatus save(const Uuid& school_id, const RosterSolution& roster) override;
  RepositoryResult<std::optional<RosterSolution>> load(const Uuid& school_id) override;
  RepositoryStatus delete_school(const Uuid& school_id) override;
  RepositoryStatus save_version(const Uuid& school_id, std::uint64_t version, const RosterSolution& roster) override;
  RepositoryStatus delete_version(const Uuid& school_id, std::uint64_t version) override;
  RepositoryStatus delete_saved(const Uuid& school_id) override;
  RepositoryResult<std::optional<StoredRosterVersion>> read_version(const Uuid& school_id,
                                                                    std::uint64_t version) override;
  RepositoryStatus append_edit(const Uuid& school_id, std::uint64_t version, const RosterEditEnvelope& envelope,
                               const RosterSolution& after, std::uint64_t base_digest) override;
  void remove_leftovers(const std::function<bool(const Uuid&)>& school_exists) override;
  // Without the lock: the question is whether anything is there at all.
  RepositoryResult<bool> holds_rosters(const Uuid& school_id) override;
  RepositoryStatus record_result(const Uuid& school_id, const RosterResultSummary& summary) override;
  RepositoryResult<std::vector<RosterResultSummary>> results(const Uuid& school_id) override;

  // One file of a version each, read without the lock, for looking into
  // the folder (tests do): a version's files belong together only as
  // `read_version` reads them, which is the program's one road to them.
  // The version with its edits applied; none when not stored.
  RepositoryResult<std::optional<RosterSolution>> load_version(const Uuid& school_id, std::uint64_t version);
  // The version as solved, before edits; none when not stored.
  RepositoryResult<std::optional<RosterSolution>> load_genesis(const Uuid& school_id, std::uint64_t version);
  // In the order they were appended.
  RepositoryResult<std::vector<RosterEditEnvelope>> read_edits(const Uuid& school_id, std::uint64_t version);

  const path& root() const { return root_; }

 private:
  path saved_path(const Uuid& id) const;
  path results_path(const Uuid& id) const;
  path version_dir(const Uuid& id) const;
  path head_path(const Uuid& id, std::uint64_t version) const;
  path genesis_path(const Uuid& id, std::uint64_t version) const;
  path edits_path(const Uuid& id, std::uint64_t version) const;
  path tombstone_path(const Uuid& id) const;

  PersistenceResult<std::optional<RosterSolution>> read_optional(const path& file);
  // REQUIRES: the write lock held.
  PersistenceStatus remove_if_present(const path& file);
  // Whether the version has a head, and whether a genesis beside it.
  struct VersionFiles {
    bool head = false;
    bool genesis = false;
    // A head staged by a reset that committed (the genesis is gone).
    bool staged_head = false;
  };
  PersistenceResult<VersionFiles> version_files(const Uuid& id, std::uint64_t version);
  // The file a version's edits apply to: its genesis, else its staged head,
  // else its head. REQUIRES: `files.head`.
  path base_path(const Uuid& id, std::uint64_t version, const VersionFiles& files) const;
  // Makes the head the genesis of a version that has none, after removing
  // a log left beside it. REQUIRES: the write lock held.
  PersistenceStatus give_genesis(const Uuid& id, std::uint64_t version);
  // Finishes a reset of the version that committed and was cut short.
  // REQUIRES: the write lock held.
  PersistenceStatus finish_reset(const Uuid& id, std::uint64_t version);
  // Removes what a delete of the school's rosters that committed and was
  // cut short left. REQUIRES: the write lock held.
  PersistenceStatus finish_delete(const Uuid& id);
  // The commit and the rest of a delete of the school's rosters.
  // REQUIRES: the write lock held.
  PersistenceStatus delete_school_locked(const Uuid& id);
  // The schools with files in the folder, and those with a tombstone.
  struct Owners {
    std::set<Uuid> with_files;
    std::set<Uuid> deleted;
  };
  PersistenceResult<Owners> scan_owners();
  // The write lock, after finishing a delete cut short.
  PersistenceResult<WriteLock::Held> lock_for(const Uuid& id);

  path root_;
  std::shared_ptr<FileSystem> fs_;
  WriteLock write_lock_;
};

}  // namespace quorvel_persistence::roster_store
