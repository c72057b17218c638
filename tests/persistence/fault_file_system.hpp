#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "persistence/file_system.hpp"

namespace quorvel_persistence::testing {

// Every primitive of the file-system seam, named for the tests.
enum class Step {
  Open, Write, Sync, Close, ReadFile, ReadRange, FileSize, Truncate, Rename, SyncDirectory, Exists,
  CreateDirectories, ListDirectory, RemoveFile, RemoveAll, LockFile
};
std::string step_name(Step step);

struct Call {
  Step step;
  std::string file;
};

// Passes every call to the real file system, records it, and fails the one
// call the test chose: the n-th call overall, counted from the last `reset`.
// A failed write may first write half of its bytes, as a crash in the
// middle of a write would.
class FaultInjectingFileSystem final : public FileSystem {
 public:
  explicit FaultInjectingFileSystem(std::shared_ptr<FileSystem> real = FileSystem::standard())
      : real_(std::move(real)) {}

  // Forgets the recorded calls and any planned fault.
  void reset() {
    calls_.clear();
    fail_at_.reset();
    fired_ = false;
  }
  // Fails the call with this 0-based index, counted from the last reset.
  void fail_call(std::size_t index, bool partial_write = false) {
    fail_at_ = index;
    partial_write_ = partial_write;
  }
  const std::vector<Call>& calls() const { return calls_; }
  // Whether the planned fault struck since the last reset.
  bool fault_fired() const { return fired_; }

  IoResult<std::unique_ptr<WritableFile>> open_for_writing(const path& file, WriteMode mode) override;
  IoResult<std::string> read_file(const path& file) override;
  IoResult<std::string> read_range(const path& file, std::uint64_t offset, std::uint64_t length) override;
  IoResult<std::optional<std::uint64_t>> file_size(const path& file) override;
  IoStatus truncate(const path& file, std::uint64_t size) override;
  IoStatus rename(const path& from, const path& to) override;
  IoStatus sync_directory(const path& folder) override;
  IoResult<bool> exists(const path& entry) override;
  IoStatus create_directories(const path& folder) override;
  IoResult<std::vector<std::string>> list_directory(const path& folder) override;
  IoStatus remove_file(const path& file) override;
  IoStatus remove_all(const path& folder) override;
  IoResult<std::unique_ptr<FileLock>> lock_file(const path& file) override;

  // Records a call; true when this call is the one to fail.
  bool record(Step step, const path& file);
  bool partial_write() const { return partial_write_; }
  static IoError injected(Step step, const path& file);

 private:
  std::shared_ptr<FileSystem> real_;
  std::vector<Call> calls_;
  std::optional<std::size_t> fail_at_;
  bool partial_write_ = false;
  bool fired_ = false;
};

}  // namespace quorvel_persistence::testing
