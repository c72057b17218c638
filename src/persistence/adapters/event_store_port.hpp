/*
 * Declares the adapter that puts a FileSystemEventStore behind the application's EventStore
 * interface, each declared override forwarding in one line. The adapter owns the store through a
 * unique_ptr, so the store lives exactly as long as the port and has no other owner.
 */
#pragma once

#include <memory>

#include "application/event_store/event_store.hpp"
#include "persistence/event_store.hpp"

namespace quorvel_persistence::adapters {

namespace event_store = quorvel_application::event_store;

// The file-system event store behind the service's EventStore port; every
// failure is seen through to_repository_error.
class EventStorePort final : public event_store::EventStore {
 public:
  // The store must not be null, because every method dereferences it without a check.
  explicit EventStorePort(std::unique_ptr<FileSystemEventStore> store) : store_(std::move(store)) {}

  event_store::RepositoryResult<std::vector<SchoolMemento>> list_streams() override;
  event_store::RepositoryResult<VersionedSchool> load(const Uuid& school_id) override;
  event_store::RepositoryResult<VersionedSchool> load_at(const Uuid& school_id, std::uint64_t version) override;
  event_store::RepositoryResult<void> create(const Uuid& school_id, const SchoolMemento& genesis) override;
  event_store::RepositoryResult<void> append(const Uuid& school_id, const EventEnvelope& envelope,
                                             const SchoolMemento& after) override;
  event_store::RepositoryResult<std::vector<EventEnvelope>> read_events(const Uuid& school_id,
                                                                        std::optional<std::uint64_t> before_version,
                                                                        std::optional<std::size_t> limit) override;
  event_store::RepositoryResult<void> delete_school(const Uuid& school_id) override;

 private:
  std::unique_ptr<FileSystemEventStore> store_;
};

}  // namespace quorvel_persistence::adapters
