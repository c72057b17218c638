/*
 * Forwards each EventStore call to the owned file-system store and passes its PersistenceResult
 * through to_repository_result. A success is moved out unchanged, and a failure reaches the
 * service only as a RepositoryError.
 */
#include "persistence/adapters/event_store_port.hpp"

#include "persistence/adapters/repository_error.hpp"

namespace quorvel_persistence::adapters {

// No KeepsRosters argument is passed, so the store's tidying during a listing uses whatever its
// declaration supplies for it.
event_store::RepositoryResult<std::vector<SchoolMemento>> EventStorePort::list_streams() {
  return to_repository_result(store_->list_streams());
}

event_store::RepositoryResult<VersionedSchool> EventStorePort::load(const Uuid& school_id) {
  return to_repository_result(store_->load(school_id));
}

event_store::RepositoryResult<VersionedSchool> EventStorePort::load_at(const Uuid& school_id, std::uint64_t version) {
  return to_repository_result(store_->load_at(school_id, version));
}

event_store::RepositoryResult<void> EventStorePort::create(const Uuid& school_id, const SchoolMemento& genesis) {
  return to_repository_result(store_->create(school_id, genesis));
}

event_store::RepositoryResult<void> EventStorePort::append(const Uuid& school_id, const EventEnvelope& envelope, const SchoolMemento& after) {
  return to_repository_result(store_->append(school_id, envelope, after));
}

// Arguments pass through unchanged: the store returns events newest first, only those below
// before_version when it is given, and at most limit of them.
event_store::RepositoryResult<std::vector<EventEnvelope>> EventStorePort::read_events(const Uuid& school_id, std::optional<std::uint64_t> before_version, std::optional<std::size_t> limit) {
  return to_repository_result(store_->read_events(school_id, before_version, limit));
}

event_store::RepositoryResult<void> EventStorePort::delete_school(const Uuid& school_id) {
  return to_repository_result(store_->delete_school(school_id));
}

}  // namespace quorvel_persistence::adapters
