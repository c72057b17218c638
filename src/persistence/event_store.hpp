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
// Each write has one commit point, and everything else is derived from it
// and repaired from it:
//
// - create and the conversion of a school present only as its full school
//   file commit with the rename of head.json at version 0. A stream folder
//   without a head file is what a create (or conversion) cut short left: it
//   is never listed, and the next listing removes it (or the conversion
//   reuses it, when the full school file is still there). A stream folder
//   without a head whose log holds events is left as it is: neither the
//   listing nor a conversion touches it, and the school does not load.
// - append commits with the rename of head.json naming its version: readers
//   ignore log lines above the head, and an append first trims them (with
//   any unterminated fragment) before writing its own. The full school file,
//   which the listing reads, is derived state: its new content is staged in
//   its temporary file before the commit and renamed into place after it, so
//   that a staged file left behind tells the listing that the school file
//   may lag behind its head; the listing (or a load) then rebuilds it. A
//   committed line found cut short or missing (damage, since a line is
//   flushed before its head) fails every read and write of the school.
// - delete commits with the rename of history/{id} to the tombstone
//   history/{id}.deleted (flushed at once): from then on the school loads as
//   "not found" and is not listed, and its full school file cannot be taken
//   for a school to convert. The full school file, then the tombstone, are
//   removed after the commit, and the next listing finishes a delete cut
//   short.
//
// The listing shows every committed stream and every school present only as
// its full school file; a school loads exactly when it is listed. Every
// acknowledged change is durable: each folder whose entries a write changed
// is flushed before the write returns.
class FileSystemEventStore final : public quorvel_application::event_store::EventStore {
 public:
  // Events between compressed snapshots.
  static constexpr std::uint64_t kSnapshotInterval = 200;

  // Opens the store over the data folder, creating `schools` and `history`.
  static PersistenceResult<std::unique_ptr<FileSystemEventStore>> open(
      path root, std::shared_ptr<FileSystem> fs = FileSystem::standard());

  // The latest state of every stored school, sorted by lower-cased name
  // (stable); first repairs, under the write lock, what cut writes left.
  RepositoryResult<std::vector<SchoolMemento>> list_streams(const KeepsRosters& keeps_rosters) override;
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
  RepositoryResult<bool> holds_school(const Uuid& school_id) override;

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
  // Where a delete moves the stream folder: its commit point.
  path tombstone_path(const Uuid& id) const;

  // What the listing finds in `schools/` and `history/`.
  struct Listing;
  PersistenceResult<Listing> scan();
  // Repairs what cut writes left: finishes deletes, removes the folders of
  // creates that did not commit, rebuilds the full school files that may
  // lag behind their heads. Each entry on its own: what cannot be repaired
  // is logged and tried again by the next listing. REQUIRES: the write lock
  // held.
  void tidy_locked(const KeepsRosters& keeps_rosters);
  // Removes a stream folder without a head when it holds no events and its
  // school keeps no rosters. REQUIRES: the write lock held.
  PersistenceStatus remove_uncommitted_stream(const Uuid& id, const KeepsRosters& keeps_rosters);
  // Fails, naming the folder, when a stream folder without a head holds
  // events: nothing may be written over them.
  PersistenceStatus refuse_history_without_head(const Uuid& id);
  static void note_untidied(const std::string& what, const PersistenceError& error);
  // Removes the full school file and the tombstone of a committed delete.
  // REQUIRES: the write lock held.
  PersistenceStatus finish_delete(const Uuid& id);
  // Rewrites the full school file from the stream at its head.
  // REQUIRES: the write lock held.
  PersistenceStatus rebuild_school_file(const Uuid& id);

  PersistenceResult<HeadFile> read_head(const Uuid& id);
  // The head, once the log's end is known to hold every committed event (a
  // committed line cut short or missing fails with `Json`, naming the log).
  PersistenceResult<HeadFile> read_committed_head(const Uuid& id);
  // A log that no longer holds the line of a committed version whole.
  PersistenceError damaged_log(const Uuid& id, std::uint64_t version, std::string_view what) const;
  // "{log}: the line of committed version {version}", or "... the line
  // after committed version {head}" for a version above the head.
  std::string log_line_named(const Uuid& id, std::uint64_t version, std::uint64_t head) const;
  // A line of the log that does not read as an event (not JSON, or not an
  // envelope), where the replay expected `version`, with the reader's words.
  PersistenceError unreadable_line(const Uuid& id, std::uint64_t version, std::uint64_t head,
                                   const quorvel_common::json::Error& error) const;
  // The envelopes of the log up to `head`, in file order; `Json` when they
  // are not versions 1 to `head`, each once.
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
