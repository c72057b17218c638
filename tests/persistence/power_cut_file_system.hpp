#pragma once

#include <memory>
#include <mutex>
#include <optional>
#include <vector>

#include "persistence/file_system.hpp"
#include "quorvel_test/temp_folder.hpp"

namespace quorvel_persistence::testing {

// Passes every call to another file system and remembers each change of a
// folder's entries (a file created, renamed, removed; a folder removed)
// until that folder is flushed. `cut_power` then takes back every change
// not yet flushed, newest first, as a power cut may: a removed file comes
// back with the content it had, a renamed one goes back to its old name, a
// created one disappears. File contents are kept as written (the stores
// flush them before they rename or rely on them), and folders made by
// `create_directories` count as flushed, as the standard file system
// flushes each parent when it makes a folder.
class PowerCutFileSystem final : public FileSystem {
 public:
  explicit PowerCutFileSystem(std::shared_ptr<FileSystem> real) : real_(std::move(real)) {}

  // Takes back every change of a folder's entries that was not flushed.
  void cut_power();
  // Forgets the changes not yet flushed, as if every folder had been flushed.
  void flush_all();

  IoResult<std::unique_ptr<WritableFile>> open_for_writing(const path& file, WriteMode mode) override;
  IoResult<std::string> read_file(const path& file) override { return real_->read_file(file); }
  IoResult<std::string> read_range(const path& file, std::uint64_t offset, std::uint64_t length) override {
    return real_->read_range(file, offset, length);
  }
  IoResult<std::optional<std::uint64_t>> file_size(const path& file) override { return real_->file_size(file); }
  IoStatus truncate(const path& file, std::uint64_t size) override { return real_->truncate(file, size); }
  IoStatus rename(const path& from, const path& to) override;
  IoStatus sync_directory(const path& folder) override;
  IoResult<bool> exists(const path& entry) override { return real_->exists(entry); }
  IoStatus create_directories(const path& folder) override { return real_->create_directories(folder); }
  IoResult<std::vector<std::string>> list_directory(const path& folder) override {
    return real_->list_directory(folder);
  }
  IoStatus remove_file(const path& file) override;
  IoStatus remove_all(const path& folder) override;
  IoResult<std::unique_ptr<FileLock>> lock_file(const path& file) override { return real_->lock_file(file); }

 private:
  // An entry as it was before an unflushed change: a copy of it, or none
  // when it did not exist.
  struct Change {
    path entry;
    std::optional<path> copy;
  };
  // Remembers `entry` as it is now. REQUIRES: mutex_ held.
  void remember(const path& entry);

  std::shared_ptr<FileSystem> real_;
  TempFolder copies_;
  std::mutex mutex_;  // guards what follows
  std::vector<Change> unflushed_;
  std::size_t copies_made_ = 0;
};

}  // namespace quorvel_persistence::testing
