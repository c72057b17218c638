/*
 * Declares the adapter that puts a FileSystemRosterStore behind the application's RosterStore
 * interface. It owns the store through a unique_ptr and overrides each declared operation with a
 * one-line forward. The operations cover a school's current roster, its numbered roster versions
 * with their genesis and edit logs, and its result summaries. The using-declarations bring the
 * roster store's value types into this namespace, so the override signatures name the same types
 * as the interface.
 */
#pragma once

#include <memory>

#include "application/repository/roster_store.hpp"
#include "persistence/roster_store/roster_store.hpp"

namespace quorvel_persistence::adapters {

namespace repository = quorvel_application::repository;
using quorvel_common::Uuid;
using roster_store::RosterEditEnvelope;
using roster_store::RosterResultSummary;
using roster_store::RosterSolution;

// The file-system roster store behind the service's RosterStore port.
class RosterStorePort final : public repository::RosterStore {
 public:
  // The store must not be null, because every method dereferences it without a check. Ownership
  // moves in for good, so the port is the only holder.
  explicit RosterStorePort(std::unique_ptr<roster_store::FileSystemRosterStore> store) : store_(std::move(store)) {}

  // Works on the school's current roster, while the version-taking methods below work on one
  // numbered roster version.
  repository::RepositoryResult<void> save(const Uuid& school_id, const RosterSolution& roster) override;
  repository::RepositoryResult<std::optional<RosterSolution>> load(const Uuid& school_id) override;
  repository::RepositoryResult<void> delete_school(const Uuid& school_id) override;
  // The version number is passed through as given; this adapter does not check it against the
  // school's event version or any existing roster version.
  repository::RepositoryResult<void> save_version(const Uuid& school_id, std::uint64_t version,
                                                  const RosterSolution& roster) override;
  repository::RepositoryResult<void> delete_version(const Uuid& school_id, std::uint64_t version) override;
  repository::RepositoryResult<void> delete_saved(const Uuid& school_id) override;
  repository::RepositoryResult<std::optional<RosterSolution>> load_version(const Uuid& school_id,
                                                                           std::uint64_t version) override;
  repository::RepositoryResult<std::optional<RosterSolution>> load_genesis(const Uuid& school_id,
                                                                           std::uint64_t version) override;
  // after is the whole roster once the edit applies, handed down with the envelope so the store
  // can keep both in one call.
  repository::RepositoryResult<void> append_edit(const Uuid& school_id, std::uint64_t version,
                                                 const RosterEditEnvelope& envelope,
                                                 const RosterSolution& after) override;
  repository::RepositoryResult<std::vector<RosterEditEnvelope>> read_edits(const Uuid& school_id,
                                                                           std::uint64_t version) override;
  repository::RepositoryResult<void> record_result(const Uuid& school_id,
                                                   const RosterResultSummary& summary) override;
  repository::RepositoryResult<std::vector<RosterResultSummary>> results(const Uuid& school_id) override;

 private:
  std::unique_ptr<roster_store::FileSystemRosterStore> store_;
};

}  // namespace quorvel_persistence::adapters
