/*
 * Forwards every RosterStore call to the owned file-system roster store, argument for argument,
 * and passes each result through to_repository_result. That function moves a success out and maps
 * a failure to a RepositoryError. Optional results keep an empty optional as a success, distinct
 * from a NotFound failure.
 */
#include "persistence/adapters/roster_store_port.hpp"

#include "persistence/adapters/repository_error.hpp"

namespace quorvel_persistence::adapters {

repository::RepositoryResult<void> RosterStorePort::save(const Uuid& school_id, const RosterSolution& roster) {
  return to_repository_result(store_->save(school_id, roster));
}

// An empty optional is a success and passes through as one; only a PersistenceError becomes a
// failure, so callers must check both layers.
repository::RepositoryResult<std::optional<RosterSolution>> RosterStorePort::load(const Uuid& school_id) {
  return to_repository_result(store_->load(school_id));
}

repository::RepositoryResult<void> RosterStorePort::delete_school(const Uuid& school_id) {
  return to_repository_result(store_->delete_school(school_id));
}

repository::RepositoryResult<void> RosterStorePort::save_version(const Uuid& school_id, std::uint64_t version, const RosterSolution& roster) {
  return to_repository_result(store_->save_version(school_id, version, roster));
}

repository::RepositoryResult<void> RosterStorePort::delete_version(const Uuid& school_id, std::uint64_t version) {
  return to_repository_result(store_->delete_version(school_id, version));
}

repository::RepositoryResult<void> RosterStorePort::delete_saved(const Uuid& school_id) {
  return to_repository_result(store_->delete_saved(school_id));
}

repository::RepositoryResult<std::optional<RosterSolution>> RosterStorePort::load_version(const Uuid& school_id, std::uint64_t version) {
  return to_repository_result(store_->load_version(school_id, version));
}

repository::RepositoryResult<std::optional<RosterSolution>> RosterStorePort::load_genesis(const Uuid& school_id, std::uint64_t version) {
  return to_repository_result(store_->load_genesis(school_id, version));
}

// The edit envelope and the roster after it go to the store in a single call; whatever pairing or
// ordering of writes they need is decided there, not in this adapter.
repository::RepositoryResult<void> RosterStorePort::append_edit(const Uuid& school_id, std::uint64_t version, const RosterEditEnvelope& envelope, const RosterSolution& after) {
  return to_repository_result(store_->append_edit(school_id, version, envelope, after));
}

repository::RepositoryResult<std::vector<RosterEditEnvelope>> RosterStorePort::read_edits(const Uuid& school_id, std::uint64_t version) {
  return to_repository_result(store_->read_edits(school_id, version));
}

repository::RepositoryResult<void> RosterStorePort::record_result(const Uuid& school_id, const RosterResultSummary& summary) {
  return to_repository_result(store_->record_result(school_id, summary));
}

// The summaries come back in the store's order; this adapter neither sorts nor filters them.
repository::RepositoryResult<std::vector<RosterResultSummary>> RosterStorePort::results(const Uuid& school_id) {
  return to_repository_result(store_->results(school_id));
}


}  // namespace quorvel_persistence::adapters
