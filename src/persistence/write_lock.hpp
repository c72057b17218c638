#pragma once

#include <memory>
#include <mutex>

#include "persistence/file_system.hpp"
#include "persistence/persistence_error.hpp"

namespace quorvel_persistence {

// The right to write into one store. Within the process a mutex serialises
// the store's writers; across processes an advisory lock on the store's lock
// file does, so that two running instances cannot both pass a version
// check. Lock order: the mutex, then the file lock. Readers take neither.
class WriteLock {
 public:
  // Both locks, released together when dropped (file lock first).
  class Held {
   public:
    Held(std::unique_lock<std::mutex> mutex, std::unique_ptr<FileLock> file)
        : mutex_(std::move(mutex)), file_(std::move(file)) {}

   private:
    std::unique_lock<std::mutex> mutex_;
    std::unique_ptr<FileLock> file_;  // declared last: released first
  };

  WriteLock(std::shared_ptr<FileSystem> fs, path lock_file) : fs_(std::move(fs)), lock_file_(std::move(lock_file)) {}

  // Waits for both locks; creates the lock file's folder when missing.
  IoResult<Held> acquire();

 private:
  std::shared_ptr<FileSystem> fs_;
  path lock_file_;
  std::mutex mutex_;  // guards nothing but the right to write
};

}  // namespace quorvel_persistence
