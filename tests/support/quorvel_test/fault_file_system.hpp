#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "persistence/file_system.hpp"

namespace quorvel_persistence::testing {

// Every primitive of the file-system seam, named for the tests.
enum class Step {
  Open,
  Write,
  Sync,
  Close,
  ReadFile,
  ReadRange,
  FileSize,
  Truncate,
  Rename,
  SyncDirectory,
  Exists,
  CreateDirectories,
  ListDirectory,
  RemoveFile,
  RemoveAll,
  LockFile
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

  // Forgets the recorded calls, any planned fault and any planned action.
  void reset() {
    std::lock_guard lock(mutex_);
    calls_.clear();
    fail_at_.reset();
    fired_ = false;
    cut_ = false;
    action_at_.reset();
    action_ = nullptr;
  }
  // Runs `action` once, just before the call with this 0-based index
  // (counted from the last reset) reaches the disk: another writer's work
  // landing at that moment of this one's.
  void run_before(std::size_t index, std::function<void()> action) {
    std::lock_guard lock(mutex_);
    action_at_ = index;
    action_ = std::move(action);
  }
  // Fails the call with this 0-based index, counted from the last reset.
  void fail_call(std::size_t index, bool partial_write = false) {
    std::lock_guard lock(mutex_);
    fail_at_ = index;
    partial_write_ = partial_write;
  }
  // Stops the writer at the call with this 0-based index, as a kill would:
  // that call and every later one fail (a write first writes half of its
  // bytes when `partial_write`), until the next reset.
  void cut_at(std::size_t index, bool partial_write = false) {
    std::lock_guard lock(mutex_);
    fail_at_ = index;
    partial_write_ = partial_write;
    cut_ = true;
  }
  std::vector<Call> calls() const {
    std::lock_guard lock(mutex_);
    return calls_;
  }
  // Whether the planned fault struck since the last reset.
  bool fault_fired() const {
    std::lock_guard lock(mutex_);
    return fired_;
  }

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
  bool partial_write() const {
    std::lock_guard lock(mutex_);
    return partial_write_;
  }
  static IoError injected(Step step, const path& file);

 private:
  std::shared_ptr<FileSystem> real_;
  // The stores call the file system from several threads (reads take no
  // lock); guards everything below.
  mutable std::mutex mutex_;
  std::vector<Call> calls_;
  std::optional<std::size_t> fail_at_;
  bool partial_write_ = false;
  bool fired_ = false;
  bool cut_ = false;
  std::optional<std::size_t> action_at_;
  std::function<void()> action_;
};

// One failing step of a write: which call fails, and whether a write fails
// half-way through its bytes.
struct FailingStep {
  std::size_t index;
  bool partial;
  std::string context;  // "failing rename head.json half-written"
};

// Runs `operation(subject)` on a subject `prepare()` builds afresh, first
// without a fault to learn its calls, then once for every call failing (and
// every write failing half-way), and hands each outcome to `check(subject,
// step, reported)`, where `reported` is whether the operation reported the
// failure.
template <typename Prepare, typename Operation, typename Check>
void for_each_failing_step(FaultInjectingFileSystem& fs, Prepare prepare, Operation operation, Check check) {
  auto probe = prepare();
  fs.reset();
  if (!operation(probe)) {
    ADD_FAILURE() << "the operation fails without a fault";
    return;
  }
  const std::vector<Call> calls = fs.calls();
  for (std::size_t index = 0; index < calls.size(); ++index) {
    for (bool partial : {false, true}) {
      if (partial && calls[index].step != Step::Write) continue;
      const FailingStep step{index, partial,
                             "failing " + step_name(calls[index].step) + " " +
                                 std::filesystem::path(calls[index].file).filename().string() +
                                 (partial ? " half-written" : "")};
      auto subject = prepare();
      fs.reset();
      fs.fail_call(index, partial);
      const bool reported = !operation(subject);
      const bool fired = fs.fault_fired();
      fs.reset();
      EXPECT_TRUE(fired) << step.context;
      check(subject, step, reported);
    }
  }
}

// The index of the call that renames a file into `target`; `calls.size()`
// when there is none.
std::size_t rename_into(const std::vector<Call>& calls, const std::filesystem::path& target);

}  // namespace quorvel_persistence::testing
