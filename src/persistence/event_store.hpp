#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "application/event_store/event_envelope.hpp"
#include "application/event_store/event_store.hpp"
#include "common/uuid.hpp"
#include "domain/school/memento/school_memento.hpp"
#include "domain/school/school.hpp"
#include "persistence/file_system.hpp"
#include "persistence/head_file.hpp"
#include "persistence/persistence_error.hpp"
#include "persistence/write_lock.hpp"

namespace quorvel_persistence {

using quorvel_application::event_store::EventEnvelope;
using quorvel_application::event_store::VersionedSchool;
using quorvel_common::Uuid;
using quorvel_domain::memento::SchoolMemento;
using quorvel_domain::school::School;

// Keeps every school as an append-only event stream under the data folder:
//
//   schools/{id}.json                  the state at the head version (pretty)
//   history/{id}/head.json             {"version", "last_snapshot_version"}
//   history/{id}/events.jsonl          one compact EventEnvelope per line
//   history/{id}/snapshots/{v}.json.gz the state at v = 0, 200, 400, ...
//   history/.lock                      the write lock shared by processes
//
// head.json is the commit point: an event counts once the head file names
// its version, so readers ignore log lines above the head, and an append
// first trims them (with any unterminated fragment) before writing its own.
// The full school file, which the listing reads, is derived state: it is
// written after the head file, so the listing never shows a change that did
// not commit; when writing it fails after the commit, the file lags behind
// until the next append rewrites it or a load finds it stale and repairs it.
// A school is rebuilt on every load from the newest snapshot at or below the
// wanted version and the committed events after it.
//
// Writes (create, append, delete, and the conversion of a school present
// only as a full school file) hold the write lock; reads take none and rely
// on whole files being replaced by rename.
class FileSystemEventStore final : public quorvel_application::event_store::EventStore {
 public:
  // Events between compressed snapshots.
  static constexpr std::uint64_t kSnapshotInterval = 200;

  // Opens the store over the data folder, creating `schools` and `history`.
  static PersistenceResult<std::unique_ptr<FileSystemEventStore>> open(
      path root, std::shared_ptr<FileSystem> fs = FileSystem::standard());

  // The full school files, sorted by lower-cased name (stable).
  RepositoryResult<std::vector<SchoolMemento>> list_streams() override;
  RepositoryResult<VersionedSchool> load(const Uuid& school_id) override;
  // The school as it was at `version`; a version above the head gives the
  // state after every committed event.
  RepositoryResult<VersionedSchool> load_at(const Uuid& school_id, std::uint64_t version) override;
  // Refuses (AlreadyExists) a school whose head file or a non-empty event
  // log is on disk.
  RepositoryStatus create(const Uuid& school_id, const SchoolMemento& genesis) override;
  RepositoryStatus append(const Uuid& school_id, const EventEnvelope& envelope, const SchoolMemento& after) override;
  // Committed envelopes, newest first.
  RepositoryResult<std::vector<EventEnvelope>> read_events(const Uuid& school_id,
                                                           std::optional<std::uint64_t> before_version,
                                                           std::optional<std::size_t> limit) override;
  RepositoryStatus delete_school(const Uuid& school_id) override;

  const path& root() const { return root_; }

 private:
  FileSystemEventStore(path root, std::shared_ptr<FileSystem> fs);

  path history_dir(const Uuid& id) const;
  path head_path(const Uuid& id) const;
  path log_path(const Uuid& id) const;
  path snapshots_dir(const Uuid& id) const;
  path snapshot_path(const Uuid& id, std::uint64_t version) const;
  // The full school file.
  path head_cache_path(const Uuid& id) const;

  PersistenceResult<HeadFile> read_head(const Uuid& id);
  // The envelopes of the log up to `head`, in file order.
  PersistenceResult<std::vector<EventEnvelope>> read_committed_events(const Uuid& id, std::uint64_t head);
  // Makes sure the school has a stream, converting a school present only as
  // a full school file; takes the write lock only when it must write.
  PersistenceStatus ensure_stream(const Uuid& id);
  // REQUIRES: the write lock held.
  PersistenceStatus ensure_stream_locked(const Uuid& id);
  // The stream files of a new school at version 0, the head file last.
  // REQUIRES: the write lock held.
  PersistenceStatus write_genesis(const Uuid& id, const SchoolMemento& genesis);
  // Replaces the full school file with the state at the head version.
  // REQUIRES: the write lock held.
  PersistenceStatus write_school_file(const Uuid& id, std::string_view pretty_text);
  // Rewrites a full school file that does not hold the state of `head`,
  // unless another writer moved the head on meanwhile (it rewrites the file
  // itself). Takes the write lock only when there is something to repair.
  PersistenceStatus repair_school_file(const Uuid& id, std::uint64_t head, const School& school);
  // The school at min(target, head), with the problems met on the way.
  PersistenceResult<School> reconstruct(const Uuid& id, std::uint64_t target, std::uint64_t head,
                                        std::vector<std::string>& warnings);

  path root_;
  std::shared_ptr<FileSystem> fs_;
  WriteLock write_lock_;
};

}  // namespace quorvel_persistence
