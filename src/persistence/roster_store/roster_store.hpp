#pragma once

#include <cstdint>
#include <memory>
#include <optional>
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
// The saved roster and the versions are independent files. Every write
// holds the write lock; reads take none and rely on whole files being
// replaced by rename. A log line counts once its line feed is on disk:
// readers ignore an unterminated final fragment and appends trim it.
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
  RepositoryResult<std::optional<RosterSolution>> load_version(const Uuid& school_id, std::uint64_t version) override;
  RepositoryResult<std::optional<RosterSolution>> load_genesis(const Uuid& school_id, std::uint64_t version) override;
  RepositoryStatus append_edit(const Uuid& school_id, std::uint64_t version, const RosterEditEnvelope& envelope,
                               const RosterSolution& after) override;
  RepositoryResult<std::vector<RosterEditEnvelope>> read_edits(const Uuid& school_id, std::uint64_t version) override;
  RepositoryStatus record_result(const Uuid& school_id, const RosterResultSummary& summary) override;
  RepositoryResult<std::vector<RosterResultSummary>> results(const Uuid& school_id) override;

  const path& root() const { return root_; }

 private:
  path saved_path(const Uuid& id) const;
  path results_path(const Uuid& id) const;
  path version_dir(const Uuid& id) const;
  path head_path(const Uuid& id, std::uint64_t version) const;
  path genesis_path(const Uuid& id, std::uint64_t version) const;
  path edits_path(const Uuid& id, std::uint64_t version) const;

  PersistenceResult<std::optional<RosterSolution>> read_optional(const path& file);
  // REQUIRES: the write lock held.
  PersistenceStatus remove_if_present(const path& file);
  // REQUIRES: the write lock held.
  PersistenceStatus remove_version(const Uuid& id, std::uint64_t version);
  // The version whose head file is named `file_name` ("12.json"); none for
  // any other file.
  static std::optional<std::uint64_t> version_of_head(std::string_view file_name);

  path root_;
  std::shared_ptr<FileSystem> fs_;
  WriteLock write_lock_;
};

}  // namespace quorvel_persistence::roster_store
