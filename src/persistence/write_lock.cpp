/*
 * The mutex comes first, then the file lock; a failure before `Held` is built drops the mutex on
 * return.
 */
#include "persistence/write_lock.hpp"

namespace quorvel_persistence {

IoResult<WriteLock::Held> WriteLock::acquire() {
  std::unique_lock<std::mutex> mutex(mutex_);
  QUORVEL_TRY(fs_->create_directories(lock_file_.parent_path()));
  auto file = fs_->lock_file(lock_file_);
  if (!file) return tl::make_unexpected(file.error());
  return Held(std::move(mutex), std::move(*file));
}

}  // namespace quorvel_persistence
