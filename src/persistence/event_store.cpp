#include "persistence/event_store.hpp"

#include <algorithm>
#include <set>

#include <fmt/format.h>

#include "common/log.hpp"
#include "common/text.hpp"
#include "persistence/atomic_file.hpp"
#include "persistence/gzip.hpp"
#include "persistence/id_named.hpp"
#include "persistence/log_file.hpp"
#include "persistence/record_text.hpp"
#include "persistence/snapshot_files.hpp"

namespace quorvel_persistence {

namespace {

using NotFound = PersistenceError::NotFound;

// The "version" of an envelope line, read without reading its event; none
// when the line is not an object with an unsigned "version".
std::optional<std::uint64_t> line_version(const json::Value& line) {
  if (!line.is_object()) return std::nullopt;
  const json::Value* version = line.find("version");
  if (version == nullptr || version->kind() != json::Value::Kind::Unsigned) return std::nullopt;
  return version->as_unsigned();
}

std::optional<std::uint64_t> line_version(std::string_view line) {
  auto parsed = json::parse(line);
  if (!parsed) return std::nullopt;
  return line_version(*parsed);
}

constexpr std::string_view kTombstoneSuffix = ".deleted";

PersistenceStatus io(IoStatus status) {
  if (!status) return tl::make_unexpected(PersistenceError(status.error()));
  return {};
}

}  // namespace

PersistenceResult<std::unique_ptr<FileSystemEventStore>> FileSystemEventStore::open(path root,
                                                                                    std::shared_ptr<FileSystem> fs) {
  QUORVEL_TRY(fs->create_directories(root / "schools"));
  QUORVEL_TRY(fs->create_directories(root / "history"));
  return std::unique_ptr<FileSystemEventStore>(new FileSystemEventStore(std::move(root), std::move(fs)));
}

FileSystemEventStore::FileSystemEventStore(path root, std::shared_ptr<FileSystem> fs)
    : root_(std::move(root)), fs_(fs), write_lock_(fs, root_ / "history" / ".lock") {}

path FileSystemEventStore::history_dir(const Uuid& id) const { return root_ / "history" / id.to_string(); }
path FileSystemEventStore::head_path(const Uuid& id) const { return history_dir(id) / "head.json"; }
path FileSystemEventStore::log_path(const Uuid& id) const { return history_dir(id) / "events.jsonl"; }
path FileSystemEventStore::snapshots_dir(const Uuid& id) const { return history_dir(id) / "snapshots"; }
path FileSystemEventStore::snapshot_path(const Uuid& id, std::uint64_t version) const {
  return snapshots_dir(id) / snapshot_file_name(version);
}
path FileSystemEventStore::head_cache_path(const Uuid& id) const {
  return root_ / "schools" / (id.to_string() + ".json");
}
path FileSystemEventStore::tombstone_path(const Uuid& id) const {
  return root_ / "history" / (id.to_string() + std::string(kTombstoneSuffix));
}

// ---- Reading ------------------------------------------------------------------------

PersistenceResult<HeadFile> FileSystemEventStore::read_head(const Uuid& id) {
  QUORVEL_TRY_ASSIGN(text, read_text_file(*fs_, head_path(id)));
  return parse_record<HeadFile>(text);
}

PersistenceError FileSystemEventStore::damaged_log(const Uuid& id, std::uint64_t version, std::string_view what) const {
  return PersistenceError::Json{
      fmt::format("{}: the line of committed version {} is {}", log_path(id).string(), version, what)};
}

std::string FileSystemEventStore::log_line_named(const Uuid& id, std::uint64_t version, std::uint64_t head) const {
  return version <= head ? fmt::format("{}: the line of committed version {}", log_path(id).string(), version)
                         : fmt::format("{}: the line after committed version {}", log_path(id).string(), head);
}

PersistenceError FileSystemEventStore::unreadable_line(const Uuid& id, std::uint64_t version, std::uint64_t head,
                                                       const json::Error& error) const {
  return PersistenceError::Json{log_line_named(id, version, head) + " does not read: " + error.to_string()};
}

// Appends write the versions in order, each line flushed before the head
// names it, so the log's last line at or below the head is the head's own,
// and an unterminated fragment stands for the version after the last
// complete line. A fragment above the head is an append cut before its
// commit; anything else means a committed event the file no longer holds
// whole (a line cut short, a line lost with a copy of the folder taken while
// it was written), and nothing may be read from, or written over, that log
// as if the event were not there.
PersistenceResult<HeadFile> FileSystemEventStore::read_committed_head(const Uuid& id) {
  QUORVEL_TRY_ASSIGN(head, read_head(id));
  QUORVEL_TRY_ASSIGN(end, read_log_end(*fs_, log_path(id), [&](std::string_view line) {
                       const auto version = line_version(line);
                       return version && *version > head.version;
                     }));
  std::uint64_t last_committed = 0;
  if (end.last_line) {
    const auto version = line_version(*end.last_line);
    // A line that does not read fails the log's reading on its own.
    if (!version) return head;
    last_committed = *version;
  }
  if (last_committed >= head.version) return head;
  const bool cut_short = end.fragment && !end.skipped_after;
  return tl::make_unexpected(damaged_log(id, last_committed + 1, cut_short ? "cut short" : "missing"));
}

PersistenceResult<std::vector<EventEnvelope>> FileSystemEventStore::read_committed_events(const Uuid& id,
                                                                                          std::uint64_t head) {
  // Lines are checked for UTF-8 one by one, so that a line cut inside a
  // character is named as any other damaged line is.
  QUORVEL_TRY_ASSIGN(lines, read_log_lines_unchecked(*fs_, log_path(id)));
  std::vector<EventEnvelope> envelopes;
  envelopes.reserve(lines.size());
  std::uint64_t next = 1;
  for (const std::string& line : lines) {
    // A line that does not read at all (cut inside the log, say) is named
    // by the version the walk expects there.
    if (!quorvel_common::text::is_valid_utf8(line)) {
      return tl::make_unexpected(
          IoError{log_line_named(id, next, head) + " does not read: stream did not contain valid UTF-8"});
    }
    auto parsed = json::parse(line);
    if (!parsed) return tl::make_unexpected(unreadable_line(id, next, head, parsed.error()));
    // A line above the head was left by an append that did not commit.
    const auto version = line_version(*parsed);
    if (version && *version > head) continue;
    EventEnvelope envelope;
    if (auto status = read_value(*parsed, json::ReadContext::direct(line), envelope); !status)
      return tl::make_unexpected(unreadable_line(id, version.value_or(next), head, status.error()));
    // Committed lines hold 1, 2, 3 ... in order: a gap or a repeat would
    // replay a history that never was.
    if (envelope.version != next) {
      return tl::make_unexpected(envelope.version > next ? damaged_log(id, next, "missing")
                                                         : damaged_log(id, envelope.version, "repeated"));
    }
    ++next;
    envelopes.push_back(std::move(envelope));
  }
  if (next <= head) return tl::make_unexpected(damaged_log(id, next, "missing"));
  return envelopes;
}

PersistenceResult<School> FileSystemEventStore::reconstruct(const Uuid& id, std::uint64_t target, std::uint64_t head,
                                                            std::vector<std::string>& warnings) {
  const std::uint64_t wanted = std::min(target, head);
  const path folder = snapshots_dir(id);
  QUORVEL_TRY_ASSIGN(folder_exists, fs_->exists(folder));
  if (!folder_exists) return tl::make_unexpected(NotFound{});
  QUORVEL_TRY_ASSIGN(names, fs_->list_directory(folder));
  const auto base = newest_snapshot_at_or_below(names, wanted);
  if (!base) return tl::make_unexpected(NotFound{});
  QUORVEL_TRY_ASSIGN(text, read_gzip_text(*fs_, snapshot_path(id, *base)));
  QUORVEL_TRY_ASSIGN(snapshot, parse_record<SchoolMemento>(text));
  if (auto valid = snapshot.validate(); !valid) {
    std::string warning = fmt::format("school {} snapshot has {} referential integrity issue(s): {}", id.to_string(),
                                      valid.error().size(), quorvel_domain::errors::debug_list(valid.error()));
    quorvel_common::log::warning("quorvel-persistence", warning);
    warnings.push_back(std::move(warning));
  }
  School school = School::from_memento(std::move(snapshot));
  if (*base < wanted) {
    QUORVEL_TRY_ASSIGN(envelopes, read_committed_events(id, head));
    // File order decides the order of application, not the numbers.
    for (const EventEnvelope& envelope : envelopes) {
      // A refused event changes nothing; the replay goes on.
      if (envelope.version > *base && envelope.version <= wanted) (void)school.apply(envelope.event);
    }
  }
  return school;
}

struct FileSystemEventStore::Listing {
  std::vector<std::string> school_files;  // "*.json" in `schools/`, in folder order
  std::set<Uuid> with_school_file;
  std::set<Uuid> staged;  // a full school file's temporary file is there
  std::vector<Uuid> committed;
  std::vector<Uuid> uncommitted;  // a stream folder without a head file
  std::vector<Uuid> tombstones;

  // Whether a cut write left something to repair.
  bool needs_tidy() const {
    if (!tombstones.empty() || !uncommitted.empty()) return true;
    std::set<Uuid> committed_ids(committed.begin(), committed.end());
    for (const Uuid& id : committed) {
      if (staged.contains(id) || !with_school_file.contains(id)) return true;
    }
    return std::any_of(staged.begin(), staged.end(), [&](const Uuid& id) { return !committed_ids.contains(id); });
  }
};

PersistenceResult<FileSystemEventStore::Listing> FileSystemEventStore::scan() {
  Listing found;
  const path schools = root_ / "schools";
  QUORVEL_TRY_ASSIGN(has_schools, fs_->exists(schools));
  if (has_schools) {
    QUORVEL_TRY_ASSIGN(names, fs_->list_directory(schools));
    for (std::string& name : names) {
      if (const auto id = id_named(name, ".json.tmp")) found.staged.insert(*id);
      if (path(name).extension() != ".json") continue;
      if (const auto id = id_named(name, ".json")) found.with_school_file.insert(*id);
      found.school_files.push_back(std::move(name));
    }
  }
  const path history = root_ / "history";
  QUORVEL_TRY_ASSIGN(has_history, fs_->exists(history));
  if (has_history) {
    QUORVEL_TRY_ASSIGN(names, fs_->list_directory(history));
    for (const std::string& name : names) {
      if (const auto id = id_named(name, kTombstoneSuffix)) {
        found.tombstones.push_back(*id);
      } else if (const auto stream = id_named(name, "")) {
        QUORVEL_TRY_ASSIGN(has_head, fs_->exists(head_path(*stream)));
        (has_head ? found.committed : found.uncommitted).push_back(*stream);
      }
    }
  }
  return found;
}

void FileSystemEventStore::tidy_locked(const KeepsRosters& keeps_rosters) {
  auto found = scan();
  if (!found) return note_untidied("the data folder", found.error());
  // Each entry on its own: one that cannot be repaired must not hide the
  // others. What stays is tried again by the next listing.
  for (const Uuid& id : found->tombstones) {
    if (auto done = finish_delete(id); !done) note_untidied(id.to_string(), done.error());
  }
  std::set<Uuid> streams;
  for (const Uuid& id : found->uncommitted) {
    streams.insert(id);
    if (auto removed = remove_uncommitted_stream(id, keeps_rosters); !removed) {
      note_untidied(id.to_string(), removed.error());
    }
  }
  for (const Uuid& id : found->committed) {
    streams.insert(id);
    if (found->staged.contains(id) || !found->with_school_file.contains(id)) {
      if (auto rebuilt = rebuild_school_file(id); !rebuilt) note_untidied(id.to_string(), rebuilt.error());
    }
  }
  // A staged file of a school without a stream is what a write before the
  // streams left; it holds nothing committed.
  for (const Uuid& id : found->staged) {
    if (streams.contains(id)) continue;
    if (auto removed = fs_->remove_all(temporary_path(head_cache_path(id))); !removed) {
      note_untidied(id.to_string(), removed.error());
    }
  }
}

void FileSystemEventStore::note_untidied(const std::string& what, const PersistenceError& error) {
  quorvel_common::log::warning("quorvel-persistence", fmt::format("could not repair {}: {}", what, error.to_string()));
}

// A create or a conversion that did not commit leaves a stream folder with a
// genesis and an empty log; a conversion starts afresh from the full school
// file, which stays. A folder whose log holds events is no such leftover (a
// copy of a data folder still arriving, say), and neither is one whose
// school has rosters (a school at version 0 that lost its head and its
// school file: the genesis is then the whole school, and rosters are saved
// only once a create committed): each is left as it is, unlisted.
PersistenceStatus FileSystemEventStore::remove_uncommitted_stream(const Uuid& id, const KeepsRosters& keeps_rosters) {
  QUORVEL_TRY(refuse_history_without_head(id));
  if (keeps_rosters && keeps_rosters(id)) {
    return tl::make_unexpected(PersistenceError::Io{
        fmt::format("{}: a history with rosters but no head is left as it is", history_dir(id).string())});
  }
  QUORVEL_TRY(fs_->remove_all(temporary_path(head_cache_path(id))));
  return io(remove_durably(*fs_, history_dir(id)));
}

PersistenceStatus FileSystemEventStore::refuse_history_without_head(const Uuid& id) {
  QUORVEL_TRY_ASSIGN(log_size, fs_->file_size(log_path(id)));
  if (log_size.value_or(0) == 0) return {};
  return tl::make_unexpected(PersistenceError::Io{
      fmt::format("{}: a history with events but no head is left as it is", history_dir(id).string())});
}

PersistenceStatus FileSystemEventStore::rebuild_school_file(const Uuid& id) {
  QUORVEL_TRY_ASSIGN(head, read_committed_head(id));
  std::vector<std::string> warnings;
  QUORVEL_TRY_ASSIGN(school, reconstruct(id, head.version, head.version, warnings));
  QUORVEL_TRY_ASSIGN(pretty, record_text(school.to_memento(), json::Layout::Pretty));
  return write_school_file(id, pretty);
}

RepositoryResult<std::vector<SchoolMemento>> FileSystemEventStore::list_streams(const KeepsRosters& keeps_rosters) {
  QUORVEL_TRY_ASSIGN(found, scan());
  if (found.needs_tidy()) {
    // A folder the program may not write to is listed as it stands.
    if (auto held = write_lock_.acquire()) {
      tidy_locked(keeps_rosters);
    } else {
      note_untidied("the data folder", held.error());
    }
    QUORVEL_TRY_ASSIGN(tidied, scan());
    found = std::move(tidied);
  }
  // A delete whose tombstone could not be cleared is still a delete.
  const std::set<Uuid> deleted(found.tombstones.begin(), found.tombstones.end());
  const path schools = root_ / "schools";
  std::vector<std::pair<std::string, SchoolMemento>> listed;
  for (const std::string& name : found.school_files) {
    if (const auto id = id_named(name, ".json"); id && deleted.contains(*id)) continue;
    QUORVEL_TRY_ASSIGN(text, read_text_file(*fs_, schools / name));
    QUORVEL_TRY_ASSIGN(snapshot, parse_record<SchoolMemento>(text));
    listed.emplace_back(quorvel_common::text::to_lower(snapshot.name), std::move(snapshot));
  }
  std::stable_sort(listed.begin(), listed.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
  std::vector<SchoolMemento> snapshots;
  snapshots.reserve(listed.size());
  for (auto& entry : listed) snapshots.push_back(std::move(entry.second));
  return snapshots;
}

RepositoryResult<VersionedSchool> FileSystemEventStore::load(const Uuid& school_id) {
  QUORVEL_TRY(ensure_stream(school_id));
  QUORVEL_TRY_ASSIGN(head, read_committed_head(school_id));
  std::vector<std::string> warnings;
  QUORVEL_TRY_ASSIGN(school, reconstruct(school_id, head.version, head.version, warnings));
  // The school is loaded whatever happens to its list entry.
  if (auto repaired = repair_school_file(school_id, head.version, school); !repaired) {
    warnings.push_back("the school list could not be brought up to date: " + repaired.error().to_string());
    quorvel_common::log::warning("quorvel-persistence", warnings.back());
  }
  return VersionedSchool{std::move(school), head.version, std::move(warnings)};
}

RepositoryResult<VersionedSchool> FileSystemEventStore::load_at(const Uuid& school_id, std::uint64_t version) {
  QUORVEL_TRY(ensure_stream(school_id));
  QUORVEL_TRY_ASSIGN(head, read_committed_head(school_id));
  std::vector<std::string> warnings;
  QUORVEL_TRY_ASSIGN(school, reconstruct(school_id, version, head.version, warnings));
  return VersionedSchool{std::move(school), version, std::move(warnings)};
}

RepositoryResult<std::vector<EventEnvelope>> FileSystemEventStore::read_events(
    const Uuid& school_id, std::optional<std::uint64_t> before_version, std::optional<std::size_t> limit) {
  QUORVEL_TRY(ensure_stream(school_id));
  QUORVEL_TRY_ASSIGN(head, read_committed_head(school_id));
  QUORVEL_TRY_ASSIGN(envelopes, read_committed_events(school_id, head.version));
  std::vector<EventEnvelope> newest_first;
  for (auto it = envelopes.rbegin(); it != envelopes.rend(); ++it) {
    if (limit && newest_first.size() == *limit) break;
    if (!before_version || it->version < *before_version) newest_first.push_back(std::move(*it));
  }
  return newest_first;
}

// ---- Writing ------------------------------------------------------------------------

PersistenceStatus FileSystemEventStore::ensure_stream(const Uuid& id) {
  QUORVEL_TRY_ASSIGN(has_head, fs_->exists(head_path(id)));
  if (has_head) return {};
  // The full school file of a deleted school is no school to convert.
  QUORVEL_TRY_ASSIGN(deleted, fs_->exists(tombstone_path(id)));
  if (deleted) return tl::make_unexpected(NotFound{});
  // A history that holds events is the school's, head or no head: it is
  // never "not found", lest what is kept beside it be taken for a deleted
  // school's leftovers.
  QUORVEL_TRY(refuse_history_without_head(id));
  QUORVEL_TRY_ASSIGN(has_school_file, fs_->exists(head_cache_path(id)));
  if (!has_school_file) return tl::make_unexpected(NotFound{});
  // Writing the genesis files: under the lock, after checking again that no
  // other writer did it meanwhile.
  QUORVEL_TRY_ASSIGN(held, write_lock_.acquire());
  return ensure_stream_locked(id);
}

PersistenceStatus FileSystemEventStore::ensure_stream_locked(const Uuid& id) {
  QUORVEL_TRY_ASSIGN(has_head, fs_->exists(head_path(id)));
  if (has_head) return {};
  QUORVEL_TRY_ASSIGN(deleted, fs_->exists(tombstone_path(id)));
  if (deleted) return tl::make_unexpected(NotFound{});
  // A history copied in without its head still holds the school's past:
  // a genesis from the school file would stand over it, and the next
  // append would trim its events.
  QUORVEL_TRY(refuse_history_without_head(id));
  QUORVEL_TRY_ASSIGN(has_school_file, fs_->exists(head_cache_path(id)));
  if (!has_school_file) return tl::make_unexpected(NotFound{});
  QUORVEL_TRY_ASSIGN(text, read_text_file(*fs_, head_cache_path(id)));
  QUORVEL_TRY_ASSIGN(snapshot, parse_record<SchoolMemento>(text));
  return write_genesis(id, snapshot);
}

PersistenceStatus FileSystemEventStore::write_genesis(const Uuid& id, const SchoolMemento& genesis) {
  QUORVEL_TRY_ASSIGN(compact, record_text(genesis, json::Layout::Compact));
  QUORVEL_TRY_ASSIGN(head, record_text(HeadFile{0, 0}, json::Layout::Pretty));
  QUORVEL_TRY(fs_->create_directories(snapshots_dir(id)));
  QUORVEL_TRY(write_gzip(*fs_, snapshot_path(id, 0), compact));
  // An existing log is empty: both callers refuse one that holds events.
  QUORVEL_TRY_ASSIGN(has_log, fs_->exists(log_path(id)));
  if (!has_log) {
    QUORVEL_TRY_ASSIGN(log, fs_->open_for_writing(log_path(id), WriteMode::Append));
    QUORVEL_TRY(log->close());
  }
  return io(atomic_write(*fs_, head_path(id), head));
}

PersistenceStatus FileSystemEventStore::write_school_file(const Uuid& id, std::string_view pretty_text) {
  return io(atomic_write(*fs_, head_cache_path(id), pretty_text));
}

PersistenceStatus FileSystemEventStore::repair_school_file(const Uuid& id, std::uint64_t head, const School& school) {
  QUORVEL_TRY_ASSIGN(expected, record_text(school.to_memento(), json::Layout::Pretty));
  auto current = fs_->read_file(head_cache_path(id));
  if (current && *current == expected) return {};
  QUORVEL_TRY_ASSIGN(held, write_lock_.acquire());
  QUORVEL_TRY_ASSIGN(head_now, read_head(id));
  if (head_now.version != head) return {};
  return write_school_file(id, expected);
}

RepositoryStatus FileSystemEventStore::create(const Uuid& school_id, const SchoolMemento& genesis) {
  QUORVEL_TRY_ASSIGN(held, write_lock_.acquire());
  // Never write a genesis over a history that is already on disk. An empty
  // log without a head is what a create that failed half-way leaves; it
  // holds nothing to lose, and refusing it would block the school for good.
  QUORVEL_TRY_ASSIGN(has_head, fs_->exists(head_path(school_id)));
  QUORVEL_TRY_ASSIGN(log_size, fs_->file_size(log_path(school_id)));
  if (has_head || (log_size && *log_size > 0))
    return tl::make_unexpected(PersistenceError::AlreadyExists{school_id.to_string()});
  QUORVEL_TRY_ASSIGN(pretty, record_text(genesis, json::Layout::Pretty));
  QUORVEL_TRY(write_genesis(school_id, genesis));
  // Created; a school file that could not be written is rebuilt by the next
  // listing or load.
  (void)write_school_file(school_id, pretty);
  return {};
}

RepositoryStatus FileSystemEventStore::append(const Uuid& school_id, const EventEnvelope& envelope,
                                              const SchoolMemento& after) {
  QUORVEL_TRY_ASSIGN(held, write_lock_.acquire());
  QUORVEL_TRY(ensure_stream_locked(school_id));
  QUORVEL_TRY_ASSIGN(head, read_committed_head(school_id));
  const std::uint64_t version = head.version + 1;
  if (envelope.version != version) return tl::make_unexpected(PersistenceError::Conflict{version, envelope.version});
  // Every text is ready before the first byte is written.
  QUORVEL_TRY_ASSIGN(line, record_text(envelope, json::Layout::Compact));
  QUORVEL_TRY_ASSIGN(school_file, record_text(after, json::Layout::Pretty));
  const bool snapshot_due = version % kSnapshotInterval == 0;
  std::string snapshot;
  if (snapshot_due) {
    QUORVEL_TRY_ASSIGN(compact, record_text(after, json::Layout::Compact));
    snapshot = std::move(compact);
  }
  const HeadFile new_head{version, snapshot_due ? version : head.last_snapshot_version};
  QUORVEL_TRY_ASSIGN(head_text, record_text(new_head, json::Layout::Pretty));

  // What an interrupted append left above the head goes first, so that the
  // log never holds a version twice; lines at or below the head stay.
  QUORVEL_TRY(trim_log_tail(*fs_, log_path(school_id), [&](std::string_view text) {
    const auto line_at = line_version(text);
    return line_at && *line_at > head.version;
  }));
  QUORVEL_TRY(append_log_line(*fs_, log_path(school_id), line));
  if (snapshot_due) QUORVEL_TRY(write_gzip(*fs_, snapshot_path(school_id, version), snapshot));
  // Staged before the commit, so that a cut between the commit and the
  // rename leaves the staged file to say that the school file lags.
  QUORVEL_TRY(stage_file(*fs_, head_cache_path(school_id), school_file));
  // The commit point.
  QUORVEL_TRY(atomic_write(*fs_, head_path(school_id), head_text));
  // Committed; a school file that could not be renamed into place is
  // rebuilt by the next listing or load, or rewritten by the next append.
  (void)publish_file(*fs_, head_cache_path(school_id));
  return {};
}

RepositoryStatus FileSystemEventStore::delete_school(const Uuid& school_id) {
  QUORVEL_TRY_ASSIGN(held, write_lock_.acquire());
  QUORVEL_TRY_ASSIGN(deleted_before, fs_->exists(tombstone_path(school_id)));
  if (deleted_before) {
    // A delete that committed and was cut short: finish it.
    QUORVEL_TRY(finish_delete(school_id));
    return tl::make_unexpected(NotFound{});
  }
  QUORVEL_TRY_ASSIGN(has_school_file, fs_->exists(head_cache_path(school_id)));
  QUORVEL_TRY_ASSIGN(has_history, fs_->exists(history_dir(school_id)));
  if (!has_school_file && !has_history) return tl::make_unexpected(NotFound{});
  // The commit point: one rename takes the whole stream away, and the
  // tombstone marks a full school file left behind as deleted, not as a
  // school to convert.
  if (has_history) {
    QUORVEL_TRY(fs_->rename(history_dir(school_id), tombstone_path(school_id)));
  } else {
    QUORVEL_TRY(fs_->create_directories(tombstone_path(school_id)));
  }
  QUORVEL_TRY(fs_->sync_directory(root_ / "history"));
  // Deleted; what a failure leaves here is finished by the next listing.
  (void)finish_delete(school_id);
  return {};
}

// Asked without the lock: a delete's commit takes the whole stream away, and
// a stream folder the listing left standing, head or no head, holds the
// school (a create in flight has no rosters to keep).
RepositoryResult<bool> FileSystemEventStore::holds_school(const Uuid& school_id) {
  QUORVEL_TRY_ASSIGN(deleted, fs_->exists(tombstone_path(school_id)));
  if (deleted) return false;
  QUORVEL_TRY_ASSIGN(has_stream, fs_->exists(history_dir(school_id)));
  if (has_stream) return true;
  QUORVEL_TRY_ASSIGN(has_school_file, fs_->exists(head_cache_path(school_id)));
  return has_school_file;
}

PersistenceStatus FileSystemEventStore::finish_delete(const Uuid& id) {
  QUORVEL_TRY(fs_->remove_all(temporary_path(head_cache_path(id))));
  QUORVEL_TRY(remove_durably(*fs_, head_cache_path(id)));
  // Last, so that the full school file is known deleted until it is gone.
  return io(remove_durably(*fs_, tombstone_path(id)));
}

}  // namespace quorvel_persistence
