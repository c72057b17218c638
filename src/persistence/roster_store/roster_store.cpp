#include "persistence/roster_store/roster_store.hpp"

#include <charconv>
#include <string>

#include "persistence/atomic_file.hpp"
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

PersistenceResult<std::optional<RosterSolution>> FileSystemRosterStore::read_optional(const path& file) {
  QUORVEL_TRY_ASSIGN(exists, fs_->exists(file));
  if (!exists) return std::optional<RosterSolution>();
  QUORVEL_TRY_ASSIGN(text, read_text_file(*fs_, file));
  QUORVEL_TRY_ASSIGN(roster, json_result(quorvel_application::roster::read_roster_file(text)));
  return std::optional<RosterSolution>(std::move(roster));
}

std::optional<std::uint64_t> FileSystemRosterStore::version_of_head(std::string_view file_name) {
  if (!file_name.ends_with(".json") || file_name.ends_with(".genesis.json")) return std::nullopt;
  const std::string_view digits = file_name.substr(0, file_name.size() - 5);
  std::uint64_t version = 0;
  const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), version);
  if (digits.empty() || error != std::errc() || end != digits.data() + digits.size()) return std::nullopt;
  return version;
}

PersistenceStatus FileSystemRosterStore::remove_if_present(const path& file) {
  QUORVEL_TRY_ASSIGN(exists, fs_->exists(file));
  if (exists) QUORVEL_TRY(fs_->remove_file(file));
  return {};
}

// ---- Saved roster -------------------------------------------------------------------

RepositoryStatus FileSystemRosterStore::save(const Uuid& school_id, const RosterSolution& roster) {
  QUORVEL_TRY_ASSIGN(held, write_lock_.acquire());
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
  QUORVEL_TRY_ASSIGN(held, write_lock_.acquire());
  QUORVEL_TRY(remove_if_present(saved_path(school_id)));
  return {};
}

RepositoryStatus FileSystemRosterStore::delete_school(const Uuid& school_id) {
  QUORVEL_TRY_ASSIGN(held, write_lock_.acquire());
  QUORVEL_TRY(remove_if_present(saved_path(school_id)));
  QUORVEL_TRY(remove_if_present(results_path(school_id)));
  QUORVEL_TRY_ASSIGN(has_versions, fs_->exists(version_dir(school_id)));
  if (!has_versions) return {};
  // Version by version in the order that keeps each one sound, so that a
  // delete cut short leaves no version whose head holds edits its log lacks.
  QUORVEL_TRY_ASSIGN(names, fs_->list_directory(version_dir(school_id)));
  for (const std::string& name : names) {
    if (const auto version = version_of_head(name)) QUORVEL_TRY(remove_version(school_id, *version));
  }
  QUORVEL_TRY(fs_->remove_all(version_dir(school_id)));
  return {};
}

// ---- Versions -----------------------------------------------------------------------

// A version's head must always be its genesis with its logged edits applied
// (or, with no genesis, have no edits logged), or a rebuild would apply an
// edit to a roster it was not made on. So the genesis goes first (the old
// edits can no longer be rebuilt: at worst they are lost), then the log,
// and the folder is flushed before the new head and genesis are written;
// until the new genesis is there, the next edit copies the head as the
// genesis, as for a version without one.
RepositoryStatus FileSystemRosterStore::save_version(const Uuid& school_id, std::uint64_t version,
                                                     const RosterSolution& roster) {
  QUORVEL_TRY_ASSIGN(held, write_lock_.acquire());
  QUORVEL_TRY(fs_->create_directories(version_dir(school_id)));
  QUORVEL_TRY_ASSIGN(text, roster_text(roster));
  QUORVEL_TRY(remove_if_present(genesis_path(school_id, version)));
  QUORVEL_TRY(remove_if_present(edits_path(school_id, version)));
  QUORVEL_TRY(fs_->sync_directory(version_dir(school_id)));
  QUORVEL_TRY(atomic_write(*fs_, head_path(school_id, version), text));
  QUORVEL_TRY(atomic_write(*fs_, genesis_path(school_id, version), text));
  return {};
}

RepositoryStatus FileSystemRosterStore::delete_version(const Uuid& school_id, std::uint64_t version) {
  QUORVEL_TRY_ASSIGN(held, write_lock_.acquire());
  QUORVEL_TRY(remove_version(school_id, version));
  return {};
}

// The genesis first, then the log, the head last: whatever is left after a
// failure is a sound version (see save_version).
PersistenceStatus FileSystemRosterStore::remove_version(const Uuid& id, std::uint64_t version) {
  QUORVEL_TRY(remove_if_present(genesis_path(id, version)));
  QUORVEL_TRY(remove_if_present(edits_path(id, version)));
  QUORVEL_TRY(remove_if_present(head_path(id, version)));
  return {};
}

RepositoryResult<std::optional<RosterSolution>> FileSystemRosterStore::load_version(const Uuid& school_id,
                                                                                    std::uint64_t version) {
  QUORVEL_TRY_ASSIGN(roster, read_optional(head_path(school_id, version)));
  return roster;
}

RepositoryResult<std::optional<RosterSolution>> FileSystemRosterStore::load_genesis(const Uuid& school_id,
                                                                                    std::uint64_t version) {
  QUORVEL_TRY_ASSIGN(roster, read_optional(genesis_path(school_id, version)));
  return roster;
}

// ---- Edit logs ----------------------------------------------------------------------

RepositoryStatus FileSystemRosterStore::append_edit(const Uuid& school_id, std::uint64_t version,
                                                    const RosterEditEnvelope& envelope, const RosterSolution& after) {
  QUORVEL_TRY_ASSIGN(held, write_lock_.acquire());
  const path head = head_path(school_id, version);
  const path edits = edits_path(school_id, version);
  QUORVEL_TRY_ASSIGN(has_head, fs_->exists(head));
  if (!has_head) return tl::make_unexpected(PersistenceError::NotFound{});
  // Lines are counted whether or not they parse; a fragment is not a line.
  QUORVEL_TRY_ASSIGN(lines, read_log_lines(*fs_, edits));
  const std::uint64_t expected = lines.size() + 1;
  if (envelope.seq != expected) return tl::make_unexpected(PersistenceError::Conflict{expected, envelope.seq});
  QUORVEL_TRY_ASSIGN(line, json_result(quorvel_application::roster::write_edit_log_line(envelope)));
  QUORVEL_TRY_ASSIGN(after_text, roster_text(after));

  // The head becomes the genesis only while it still is the roster as
  // solved, that is before any recorded edit; a head with edits applied
  // would have them applied twice on every rebuild.
  QUORVEL_TRY_ASSIGN(has_genesis, fs_->exists(genesis_path(school_id, version)));
  if (!has_genesis && lines.empty()) {
    QUORVEL_TRY_ASSIGN(head_bytes, fs_->read_file(head));
    QUORVEL_TRY(atomic_write(*fs_, genesis_path(school_id, version), head_bytes));
  }
  QUORVEL_TRY(trim_log_tail(*fs_, edits));
  QUORVEL_TRY(append_log_line(*fs_, edits, line));
  QUORVEL_TRY(atomic_write(*fs_, head, after_text));
  return {};
}

RepositoryResult<std::vector<RosterEditEnvelope>> FileSystemRosterStore::read_edits(const Uuid& school_id,
                                                                                    std::uint64_t version) {
  QUORVEL_TRY_ASSIGN(edits, read_records<RosterEditEnvelope>(*fs_, edits_path(school_id, version),
                                                             quorvel_application::roster::read_edit_log_line));
  return edits;
}

// ---- Results ------------------------------------------------------------------------

RepositoryStatus FileSystemRosterStore::record_result(const Uuid& school_id, const RosterResultSummary& summary) {
  QUORVEL_TRY_ASSIGN(held, write_lock_.acquire());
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
