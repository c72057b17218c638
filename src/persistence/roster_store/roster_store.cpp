#include "persistence/roster_store/roster_store.hpp"

#include <algorithm>
#include <functional>
#include <string>
#include <string_view>

#include <fmt/format.h>

#include "common/log.hpp"
#include "persistence/atomic_file.hpp"
#include "persistence/id_named.hpp"
#include "persistence/log_file.hpp"

namespace quorvel_persistence::roster_store {

namespace {

namespace json = quorvel_common::json;

// The records' own file forms give JSON errors; the store reports them as
// its `Json` failures.
template <typename T>
PersistenceResult<T> json_result(quorvel_common::Result<T, json::Error> result) {
  if (!result) return tl::make_unexpected(PersistenceError::json(result.error()));
  return std::move(*result);
}

PersistenceResult<std::string> roster_text(const RosterSolution& roster) {
  return json_result(quorvel_application::roster::write_roster_file(roster));
}

// Every non-blank complete line of a log, read as one record each.
template <typename Record, typename ReadLine>
PersistenceResult<std::vector<Record>> read_records(FileSystem& fs, const path& log, ReadLine read_line) {
  QUORVEL_TRY_ASSIGN(lines, read_log_lines(fs, log));
  std::vector<Record> records;
  records.reserve(lines.size());
  for (const std::string& line : lines) {
    QUORVEL_TRY_ASSIGN(record, json_result(read_line(line)));
    records.push_back(std::move(record));
  }
  return records;
}

// The names a school's rosters take in the folder, after its id: the saved
// roster, its staged replacement, the results log and the versions' folder.
constexpr std::string_view kOwnedSuffixes[] = {".json", ".json.tmp", ".results.jsonl", ""};

// What tells one stored roster from another that replaced it.
std::uint64_t digest_of(std::string_view bytes) { return std::hash<std::string_view>{}(bytes); }

}  // namespace

FileSystemRosterStore::FileSystemRosterStore(path root, std::shared_ptr<FileSystem> fs)
    : root_(std::move(root)), fs_(fs), write_lock_(fs, root_ / ".lock") {}

path FileSystemRosterStore::saved_path(const Uuid& id) const { return root_ / (id.to_string() + ".json"); }
path FileSystemRosterStore::results_path(const Uuid& id) const { return root_ / (id.to_string() + ".results.jsonl"); }
path FileSystemRosterStore::version_dir(const Uuid& id) const { return root_ / id.to_string(); }
path FileSystemRosterStore::head_path(const Uuid& id, std::uint64_t version) const {
  return version_dir(id) / (std::to_string(version) + ".json");
}
path FileSystemRosterStore::genesis_path(const Uuid& id, std::uint64_t version) const {
  return version_dir(id) / (std::to_string(version) + ".genesis.json");
}
path FileSystemRosterStore::edits_path(const Uuid& id, std::uint64_t version) const {
  return version_dir(id) / (std::to_string(version) + ".edits.jsonl");
}
path FileSystemRosterStore::tombstone_path(const Uuid& id) const { return root_ / (id.to_string() + ".deleted"); }

PersistenceResult<FileSystemRosterStore::VersionFiles> FileSystemRosterStore::version_files(const Uuid& id,
                                                                                           std::uint64_t version) {
  VersionFiles files;
  QUORVEL_TRY_ASSIGN(head, fs_->exists(head_path(id, version)));
  files.head = head;
  if (!head) return files;
  QUORVEL_TRY_ASSIGN(genesis, fs_->exists(genesis_path(id, version)));
  files.genesis = genesis;
  if (genesis) return files;
  QUORVEL_TRY_ASSIGN(staged, fs_->exists(temporary_path(head_path(id, version))));
  files.staged_head = staged;
  return files;
}

path FileSystemRosterStore::base_path(const Uuid& id, std::uint64_t version, const VersionFiles& files) const {
  if (files.genesis) return genesis_path(id, version);
  if (files.staged_head) return temporary_path(head_path(id, version));
  return head_path(id, version);
}

PersistenceStatus FileSystemRosterStore::give_genesis(const Uuid& id, std::uint64_t version) {
  QUORVEL_TRY(remove_durably(*fs_, edits_path(id, version)));
  QUORVEL_TRY_ASSIGN(head_bytes, fs_->read_file(head_path(id, version)));
  QUORVEL_TRY(atomic_write(*fs_, genesis_path(id, version), head_bytes));
  return {};
}

PersistenceStatus FileSystemRosterStore::finish_reset(const Uuid& id, std::uint64_t version) {
  QUORVEL_TRY_ASSIGN(files, version_files(id, version));
  if (!files.staged_head) return {};
  QUORVEL_TRY(remove_durably(*fs_, edits_path(id, version)));
  QUORVEL_TRY(publish_file(*fs_, head_path(id, version)));
  QUORVEL_TRY_ASSIGN(head_bytes, fs_->read_file(head_path(id, version)));
  QUORVEL_TRY(atomic_write(*fs_, genesis_path(id, version), head_bytes));
  return {};
}

PersistenceResult<WriteLock::Held> FileSystemRosterStore::lock_for(const Uuid& id) {
  QUORVEL_TRY_ASSIGN(held, write_lock_.acquire());
  QUORVEL_TRY(finish_delete(id));
  return held;
}

PersistenceStatus FileSystemRosterStore::finish_delete(const Uuid& id) {
  QUORVEL_TRY_ASSIGN(deleted, fs_->exists(tombstone_path(id)));
  if (!deleted) return {};
  QUORVEL_TRY(fs_->remove_all(saved_path(id)));
  QUORVEL_TRY(fs_->remove_all(temporary_path(saved_path(id))));
  QUORVEL_TRY(remove_durably(*fs_, results_path(id)));
  QUORVEL_TRY(remove_durably(*fs_, tombstone_path(id)));
  return {};
}

PersistenceResult<std::optional<RosterSolution>> FileSystemRosterStore::read_optional(const path& file) {
  QUORVEL_TRY_ASSIGN(exists, fs_->exists(file));
  if (!exists) return std::optional<RosterSolution>();
  QUORVEL_TRY_ASSIGN(text, read_text_file(*fs_, file));
  QUORVEL_TRY_ASSIGN(roster, json_result(quorvel_application::roster::read_roster_file(text)));
  return std::optional<RosterSolution>(std::move(roster));
}

PersistenceStatus FileSystemRosterStore::remove_if_present(const path& file) {
  QUORVEL_TRY_ASSIGN(exists, fs_->exists(file));
  if (exists) QUORVEL_TRY(fs_->remove_file(file));
  return {};
}

// ---- Saved roster -------------------------------------------------------------------

RepositoryStatus FileSystemRosterStore::save(const Uuid& school_id, const RosterSolution& roster) {
  QUORVEL_TRY_ASSIGN(held, lock_for(school_id));
  QUORVEL_TRY(fs_->create_directories(root_));
  QUORVEL_TRY_ASSIGN(text, roster_text(roster));
  QUORVEL_TRY(atomic_write(*fs_, saved_path(school_id), text));
  return {};
}

RepositoryResult<std::optional<RosterSolution>> FileSystemRosterStore::load(const Uuid& school_id) {
  QUORVEL_TRY_ASSIGN(roster, read_optional(saved_path(school_id)));
  return roster;
}

RepositoryStatus FileSystemRosterStore::delete_saved(const Uuid& school_id) {
  QUORVEL_TRY_ASSIGN(held, lock_for(school_id));
  QUORVEL_TRY(remove_durably(*fs_, saved_path(school_id)));
  return {};
}

RepositoryStatus FileSystemRosterStore::delete_school(const Uuid& school_id) {
  QUORVEL_TRY_ASSIGN(held, lock_for(school_id));
  QUORVEL_TRY(delete_school_locked(school_id));
  return {};
}

PersistenceStatus FileSystemRosterStore::delete_school_locked(const Uuid& school_id) {
  // The commit point: one rename takes every version away. The saved
  // roster names one of them (or none, in rosters stored before versions
  // were), and the list shows only versions that exist.
  QUORVEL_TRY_ASSIGN(has_versions, fs_->exists(version_dir(school_id)));
  if (has_versions) {
    QUORVEL_TRY(fs_->rename(version_dir(school_id), tombstone_path(school_id)));
    QUORVEL_TRY(fs_->sync_directory(root_));
  } else {
    QUORVEL_TRY(fs_->create_directories(tombstone_path(school_id)));
  }
  QUORVEL_TRY(finish_delete(school_id));
  return {};
}

PersistenceResult<FileSystemRosterStore::Owners> FileSystemRosterStore::scan_owners() {
  Owners owners;
  QUORVEL_TRY_ASSIGN(has_root, fs_->exists(root_));
  if (!has_root) return owners;
  QUORVEL_TRY_ASSIGN(names, fs_->list_directory(root_));
  for (const std::string& name : names) {
    if (const auto id = id_named(name, ".deleted")) {
      owners.deleted.insert(*id);
      continue;
    }
    for (const std::string_view suffix : kOwnedSuffixes) {
      if (const auto id = id_named(name, suffix)) owners.with_files.insert(*id);
    }
  }
  return owners;
}

void FileSystemRosterStore::remove_leftovers(const std::function<bool(const Uuid&)>& school_exists) {
  const auto note = [](const std::string& what, const PersistenceError& error) {
    quorvel_common::log::warning("quorvel-persistence",
                                 fmt::format("could not repair the rosters of {}: {}", what, error.to_string()));
  };
  // A look without the lock first: most listings find nothing to repair.
  auto found = scan_owners();
  if (!found) return note("the rosters folder", found.error());
  if (found->deleted.empty() && std::all_of(found->with_files.begin(), found->with_files.end(), school_exists)) {
    return;
  }
  auto held = write_lock_.acquire();
  if (!held) return note("the rosters folder", PersistenceError(held.error()));
  found = scan_owners();
  if (!found) return note("the rosters folder", found.error());
  for (const Uuid& id : found->deleted) {
    if (auto done = finish_delete(id); !done) note(id.to_string(), done.error());
  }
  for (const Uuid& id : found->with_files) {
    if (found->deleted.contains(id) || school_exists(id)) continue;
    if (auto done = delete_school_locked(id); !done) note(id.to_string(), done.error());
  }
}

RepositoryResult<bool> FileSystemRosterStore::holds_rosters(const Uuid& school_id) {
  for (const std::string_view suffix : kOwnedSuffixes) {
    QUORVEL_TRY_ASSIGN(present, fs_->exists(root_ / (school_id.to_string() + std::string(suffix))));
    if (present) return true;
  }
  return false;
}

// ---- Versions -----------------------------------------------------------------------

// A version's head must always be its genesis with its logged edits applied
// (or, with no genesis, hold the version alone), or a rebuild would apply an
// edit to a roster it was not made on; and the version must read as the old
// one or the new one, whatever step a cut stops at. So the new head is
// staged first; removing the genesis commits the reset (readers then take
// the staged head); the log goes, the folder is flushed, and the staged head
// is renamed into place before the new genesis is written.
RepositoryStatus FileSystemRosterStore::save_version(const Uuid& school_id, std::uint64_t version,
                                                     const RosterSolution& roster) {
  QUORVEL_TRY_ASSIGN(held, lock_for(school_id));
  QUORVEL_TRY(fs_->create_directories(version_dir(school_id)));
  QUORVEL_TRY_ASSIGN(text, roster_text(roster));
  // A version stored without a genesis gets one first, so that removing the
  // genesis is what commits the reset.
  QUORVEL_TRY(finish_reset(school_id, version));
  QUORVEL_TRY_ASSIGN(files, version_files(school_id, version));
  if (files.head && !files.genesis) QUORVEL_TRY(give_genesis(school_id, version));
  QUORVEL_TRY(stage_file(*fs_, head_path(school_id, version), text));
  QUORVEL_TRY(remove_if_present(genesis_path(school_id, version)));
  // The commit reaches the disk before the log goes: a power cut that kept
  // only the log's removal would leave a genesis without its edits.
  QUORVEL_TRY(fs_->sync_directory(version_dir(school_id)));
  QUORVEL_TRY(remove_if_present(edits_path(school_id, version)));
  QUORVEL_TRY(fs_->sync_directory(version_dir(school_id)));
  QUORVEL_TRY(publish_file(*fs_, head_path(school_id, version)));
  QUORVEL_TRY(atomic_write(*fs_, genesis_path(school_id, version), text));
  return {};
}

// The head first: the version is gone with it. Its genesis and log follow,
// and the folder is flushed before the answer.
RepositoryStatus FileSystemRosterStore::delete_version(const Uuid& school_id, std::uint64_t version) {
  QUORVEL_TRY_ASSIGN(held, lock_for(school_id));
  QUORVEL_TRY_ASSIGN(has_folder, fs_->exists(version_dir(school_id)));
  if (!has_folder) return {};
  QUORVEL_TRY(finish_reset(school_id, version));
  QUORVEL_TRY(remove_if_present(head_path(school_id, version)));
  // As in a reset: the commit is on the disk before the genesis and the log go.
  QUORVEL_TRY(fs_->sync_directory(version_dir(school_id)));
  QUORVEL_TRY(remove_if_present(genesis_path(school_id, version)));
  QUORVEL_TRY(remove_if_present(edits_path(school_id, version)));
  QUORVEL_TRY(fs_->sync_directory(version_dir(school_id)));
  return {};
}

RepositoryResult<std::optional<RosterSolution>> FileSystemRosterStore::load_version(const Uuid& school_id,
                                                                                    std::uint64_t version) {
  QUORVEL_TRY_ASSIGN(files, version_files(school_id, version));
  if (!files.head) return std::optional<RosterSolution>();
  const path head = head_path(school_id, version);
  if (files.staged_head) {
    // Readers take no lock: a writer may publish the staged head between the
    // look and the read, and then the head holds it.
    const path staged = temporary_path(head);
    auto read = read_optional(staged);
    QUORVEL_TRY_ASSIGN(still_staged, fs_->exists(staged));
    if (still_staged || (read && *read)) {
      QUORVEL_TRY_ASSIGN(roster, std::move(read));
      return roster;
    }
  }
  QUORVEL_TRY_ASSIGN(roster, read_optional(head));
  return roster;
}

// Under the lock no write is half-way, so the base, its log and their
// agreement are those of one moment; what a cut write left is read as the
// write's own readers would (a committed reset reads as its staged head).
RepositoryResult<std::optional<StoredRosterVersion>> FileSystemRosterStore::read_version(const Uuid& school_id,
                                                                                         std::uint64_t version) {
  QUORVEL_TRY_ASSIGN(held, write_lock_.acquire());
  QUORVEL_TRY_ASSIGN(files, version_files(school_id, version));
  if (!files.head) return std::optional<StoredRosterVersion>();
  QUORVEL_TRY_ASSIGN(text, read_text_file(*fs_, base_path(school_id, version, files)));
  QUORVEL_TRY_ASSIGN(base, json_result(quorvel_application::roster::read_roster_file(text)));
  StoredRosterVersion stored{std::move(base), {}, digest_of(text)};
  if (files.genesis) {
    QUORVEL_TRY_ASSIGN(edits, read_records<RosterEditEnvelope>(*fs_, edits_path(school_id, version),
                                                               quorvel_application::roster::read_edit_log_line));
    stored.edits = std::move(edits);
  }
  return std::optional<StoredRosterVersion>(std::move(stored));
}

RepositoryResult<std::optional<RosterSolution>> FileSystemRosterStore::load_genesis(const Uuid& school_id,
                                                                                    std::uint64_t version) {
  QUORVEL_TRY_ASSIGN(files, version_files(school_id, version));
  if (!files.genesis) return std::optional<RosterSolution>();
  QUORVEL_TRY_ASSIGN(roster, read_optional(genesis_path(school_id, version)));
  return roster;
}

// ---- Edit logs ----------------------------------------------------------------------

RepositoryStatus FileSystemRosterStore::append_edit(const Uuid& school_id, std::uint64_t version,
                                                    const RosterEditEnvelope& envelope, const RosterSolution& after,
                                                    std::uint64_t base_digest) {
  QUORVEL_TRY_ASSIGN(held, lock_for(school_id));
  const path head = head_path(school_id, version);
  const path edits = edits_path(school_id, version);
  QUORVEL_TRY(finish_reset(school_id, version));
  QUORVEL_TRY_ASSIGN(files, version_files(school_id, version));
  if (!files.head) return tl::make_unexpected(PersistenceError::NotFound{});
  // A reset between the caller's read and now leaves the count where it may
  // have been (an unedited version solved again has no edits either); the
  // base's bytes tell it. Finishing a reset rewrites no base: the staged
  // head the caller read is now the genesis, byte for byte.
  QUORVEL_TRY_ASSIGN(base_text, fs_->read_file(base_path(school_id, version, files)));
  if (digest_of(base_text) != base_digest) return tl::make_unexpected(PersistenceError::Replaced{version});
  // Lines are counted whether or not they parse; a fragment is not a line,
  // and a log without a genesis holds no edit of the version.
  std::vector<std::string> lines;
  if (files.genesis) {
    QUORVEL_TRY_ASSIGN(read, read_log_lines(*fs_, edits));
    lines = std::move(read);
  }
  const std::uint64_t expected = lines.size() + 1;
  if (envelope.seq != expected) return tl::make_unexpected(PersistenceError::Conflict{expected, envelope.seq});
  QUORVEL_TRY_ASSIGN(line, json_result(quorvel_application::roster::write_edit_log_line(envelope)));
  QUORVEL_TRY_ASSIGN(after_text, roster_text(after));

  // Without a genesis the head is the version as it stands: it becomes the
  // genesis, once a leftover log is gone for good.
  if (!files.genesis) QUORVEL_TRY(give_genesis(school_id, version));
  QUORVEL_TRY(trim_log_tail(*fs_, edits));
  // The commit point.
  QUORVEL_TRY(append_log_line(*fs_, edits, line));
  // Committed; a head that could not be rewritten lags one edit behind its
  // genesis and log, from which every rebuild starts.
  QUORVEL_TRY(atomic_write(*fs_, head, after_text));
  return {};
}

RepositoryResult<std::vector<RosterEditEnvelope>> FileSystemRosterStore::read_edits(const Uuid& school_id,
                                                                                    std::uint64_t version) {
  QUORVEL_TRY_ASSIGN(files, version_files(school_id, version));
  if (!files.genesis) return std::vector<RosterEditEnvelope>();
  QUORVEL_TRY_ASSIGN(edits, read_records<RosterEditEnvelope>(*fs_, edits_path(school_id, version),
                                                             quorvel_application::roster::read_edit_log_line));
  return edits;
}

// ---- Results ------------------------------------------------------------------------

RepositoryStatus FileSystemRosterStore::record_result(const Uuid& school_id, const RosterResultSummary& summary) {
  QUORVEL_TRY_ASSIGN(held, lock_for(school_id));
  QUORVEL_TRY(fs_->create_directories(root_));
  QUORVEL_TRY_ASSIGN(line, json_result(quorvel_application::roster::write_result_summary_line(summary)));
  QUORVEL_TRY(trim_log_tail(*fs_, results_path(school_id)));
  QUORVEL_TRY(append_log_line(*fs_, results_path(school_id), line));
  return {};
}

RepositoryResult<std::vector<RosterResultSummary>> FileSystemRosterStore::results(const Uuid& school_id) {
  QUORVEL_TRY_ASSIGN(summaries,
                     read_records<RosterResultSummary>(*fs_, results_path(school_id),
                                                       quorvel_application::roster::read_result_summary_line));
  return summaries;
}

}  // namespace quorvel_persistence::roster_store
