/*
 * Wraps another FileSystem and forwards every call to it, except the ones that flush to the
 * device. sync_directory, and sync on a file opened for writing, return a default status without
 * reaching the wrapped object. open_for_writing wraps the real writable file in File, which passes
 * write and close through. Code under test keeps its order of steps, such as a sync before a
 * rename, but gives up durability.
 */
#pragma once

#include <memory>

#include "persistence/file_system.hpp"

namespace quorvel_persistence::testing {

// The real file system without its flushes to the device: the same files,
// written as fast as the page cache takes them. For throwaway data only
// (test fixtures, benchmark histories); whatever is written through it may
// be lost in a power cut.
class UnsyncedFileSystem final : public FileSystem {
 public:
  // Holds the wrapped file system by shared pointer, so it lives at least as long as this wrapper;
  // the default wraps FileSystem::standard().
  explicit UnsyncedFileSystem(std::shared_ptr<FileSystem> real = FileSystem::standard()) : real_(std::move(real)) {}

  IoResult<std::unique_ptr<WritableFile>> open_for_writing(const path& file, WriteMode mode) override {
    auto real = real_->open_for_writing(file, mode);
    // A failed open returns with the wrapped system's own error; only a successful open is
    // wrapped.
    if (!real) return real;
    return std::make_unique<File>(std::move(*real));
  }
  IoResult<std::string> read_file(const path& file) override { return real_->read_file(file); }
  IoResult<std::string> read_range(const path& file, std::uint64_t offset, std::uint64_t length) override {
    return real_->read_range(file, offset, length);
  }
  IoResult<std::optional<std::uint64_t>> file_size(const path& file) override { return real_->file_size(file); }
  IoStatus truncate(const path& file, std::uint64_t size) override { return real_->truncate(file, size); }
  IoStatus rename(const path& from, const path& to) override { return real_->rename(from, to); }
  // Returns a default-constructed status and never touches the folder.
  IoStatus sync_directory(const path&) override { return {}; }
  IoResult<bool> exists(const path& entry) override { return real_->exists(entry); }
  IoStatus create_directories(const path& folder) override { return real_->create_directories(folder); }
  IoResult<std::vector<std::string>> list_directory(const path& folder) override {
    return real_->list_directory(folder);
  }
  IoStatus remove_file(const path& file) override { return real_->remove_file(file); }
  IoStatus remove_all(const path& folder) override { return real_->remove_all(folder); }
  IoResult<std::unique_ptr<FileLock>> lock_file(const path& file) override { return real_->lock_file(file); }

 private:
  class File final : public WritableFile {
   public:
    explicit File(std::unique_ptr<WritableFile> real) : real_(std::move(real)) {}
    IoStatus write(std::string_view data) override { return real_->write(data); }
    // The data given to write still reaches the real file; only the flush is skipped.
    IoStatus sync() override { return {}; }
    IoStatus close() override { return real_->close(); }

   private:
    // The real file is owned here and is closed through close.
    std::unique_ptr<WritableFile> real_;
  };

  std::shared_ptr<FileSystem> real_;
};

}  // namespace quorvel_persistence::testing
