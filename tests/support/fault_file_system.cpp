/*
 * Wraps a real file system so that tests can make chosen calls fail. Every operation, including
 * writes, syncs and closes on files opened for writing, first passes through record, which logs
 * the step and path under a mutex. record reports a failure for the call whose zero-based index is
 * fail_at_, and, when cut_ is set, for every call after it. A one-shot action can be attached to
 * the call at index action_at_.
 */
#include "quorvel_test/fault_file_system.hpp"

#include <utility>

namespace quorvel_persistence::testing {

std::string step_name(Step step) {
  static const char* const names[] = {"open",           "write",          "sync",       "close",
                                      "read_file",      "read_range",     "file_size",  "truncate",
                                      "rename",         "sync_directory", "exists",     "create_directories",
                                      "list_directory", "remove_file",    "remove_all", "lock_file"};
  // Indexes by the enumerator's numeric value, so this array's order has to match the order of
  // Step.
  return names[static_cast<int>(step)];
}

IoError FaultInjectingFileSystem::injected(Step step, const path& file) {
  return IoError{file.string() + ": injected " + step_name(step) + " failure"};
}

bool FaultInjectingFileSystem::record(Step step, const path& file) {
  std::function<void()> action;
  bool fail = false;
  {
    std::lock_guard lock(mutex_);
    calls_.push_back(Call{step, file.string()});
    // The call just pushed has index size minus one, so fail_at_ of 0 fails the very first
    // recorded call.
    const bool planned = fail_at_ && *fail_at_ + 1 == calls_.size();
    // After a cut nothing more reaches the disk, not even half a write.
    fail = planned || (cut_ && fired_);
    // A failure that comes only from the cut turns half-writes off, so later writes leave no bytes
    // at all.
    if (fail && !planned) partial_write_ = false;
    if (fail) fired_ = true;
    // std::exchange empties action_, so the action runs at most once even if the same index is
    // reached again.
    if (action_at_ && *action_at_ + 1 == calls_.size()) action = std::exchange(action_, nullptr);
  }
  // Outside the lock: the action may use this file system too.
  if (action) action();
  return fail;
}

namespace {

class FaultInjectingFile final : public WritableFile {
 public:
  FaultInjectingFile(FaultInjectingFileSystem& fs, std::unique_ptr<WritableFile> real, path file)
      : fs_(fs), real_(std::move(real)), file_(std::move(file)) {}

  IoStatus write(std::string_view data) override {
    if (fs_.record(Step::Write, file_)) {
      // On an injected write failure with partial writes on, the first half of the data still
      // reaches the real file (10 bytes gives 5); that write's own result is ignored.
      if (fs_.partial_write()) (void)real_->write(data.substr(0, data.size() / 2));
      return tl::make_unexpected(FaultInjectingFileSystem::injected(Step::Write, file_));
    }
    return real_->write(data);
  }
  IoStatus sync() override {
    if (fs_.record(Step::Sync, file_))
      return tl::make_unexpected(FaultInjectingFileSystem::injected(Step::Sync, file_));
    return real_->sync();
  }
  IoStatus close() override {
    if (fs_.record(Step::Close, file_)) {
      (void)real_->close();
      return tl::make_unexpected(FaultInjectingFileSystem::injected(Step::Close, file_));
    }
    return real_->close();
  }

 private:
  FaultInjectingFileSystem& fs_;
  std::unique_ptr<WritableFile> real_;
  path file_;
};

}  // namespace

// Records the step, then returns early with an injected error when record says to fail; otherwise
// the real call below runs.
#define QUORVEL_INJECT(step, file) \
  if (record(step, file)) return tl::make_unexpected(injected(step, file))

IoResult<std::unique_ptr<WritableFile>> FaultInjectingFileSystem::open_for_writing(const path& file, WriteMode mode) {
  QUORVEL_INJECT(Step::Open, file);
  auto real = real_->open_for_writing(file, mode);
  // A real open error is returned as it is, with no wrapper file.
  if (!real) return real;
  return std::make_unique<FaultInjectingFile>(*this, std::move(*real), file);
}
IoResult<std::string> FaultInjectingFileSystem::read_file(const path& file) {
  QUORVEL_INJECT(Step::ReadFile, file);
  return real_->read_file(file);
}
IoResult<std::string> FaultInjectingFileSystem::read_range(const path& file, std::uint64_t offset,
                                                           std::uint64_t length) {
  QUORVEL_INJECT(Step::ReadRange, file);
  return real_->read_range(file, offset, length);
}
IoResult<std::optional<std::uint64_t>> FaultInjectingFileSystem::file_size(const path& file) {
  QUORVEL_INJECT(Step::FileSize, file);
  return real_->file_size(file);
}
IoStatus FaultInjectingFileSystem::truncate(const path& file, std::uint64_t size) {
  QUORVEL_INJECT(Step::Truncate, file);
  return real_->truncate(file, size);
}
IoStatus FaultInjectingFileSystem::rename(const path& from, const path& to) {
  // Recorded under the destination path, which is what rename_into matches against.
  QUORVEL_INJECT(Step::Rename, to);
  return real_->rename(from, to);
}
IoStatus FaultInjectingFileSystem::sync_directory(const path& folder) {
  QUORVEL_INJECT(Step::SyncDirectory, folder);
  return real_->sync_directory(folder);
}
IoResult<bool> FaultInjectingFileSystem::exists(const path& entry) {
  QUORVEL_INJECT(Step::Exists, entry);
  return real_->exists(entry);
}
IoStatus FaultInjectingFileSystem::create_directories(const path& folder) {
  QUORVEL_INJECT(Step::CreateDirectories, folder);
  return real_->create_directories(folder);
}
IoResult<std::vector<std::string>> FaultInjectingFileSystem::list_directory(const path& folder) {
  QUORVEL_INJECT(Step::ListDirectory, folder);
  return real_->list_directory(folder);
}
IoStatus FaultInjectingFileSystem::remove_file(const path& file) {
  QUORVEL_INJECT(Step::RemoveFile, file);
  return real_->remove_file(file);
}
IoStatus FaultInjectingFileSystem::remove_all(const path& folder) {
  QUORVEL_INJECT(Step::RemoveAll, folder);
  return real_->remove_all(folder);
}
IoResult<std::unique_ptr<FileLock>> FaultInjectingFileSystem::lock_file(const path& file) {
  QUORVEL_INJECT(Step::LockFile, file);
  return real_->lock_file(file);
}

#undef QUORVEL_INJECT

// Returns the index of the first recorded rename into target, or calls.size() when there is none,
// so a test can compare it with other call indices.
std::size_t rename_into(const std::vector<Call>& calls, const std::filesystem::path& target) {
  for (std::size_t i = 0; i < calls.size(); ++i) {
    if (calls[i].step == Step::Rename && std::filesystem::path(calls[i].file) == target) return i;
  }
  return calls.size();
}

}  // namespace quorvel_persistence::testing
