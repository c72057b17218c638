/*
 * Implements the undo record behind the power-cut file system. Before each mutating call passes
 * through, the entry it touches is copied into a private temporary folder, or noted as absent, and
 * appended to a list under the mutex. A successful sync_directory drops the records whose parent
 * is that folder. cut_power replays what remains to restore the entries as they were.
 */
#include "power_cut_file_system.hpp"

#include <filesystem>

namespace quorvel_persistence::testing {

namespace fs = std::filesystem;

void PowerCutFileSystem::remember(const path& entry) {
  Change change{entry, std::nullopt};
  // symlink_status counts a dangling symlink as present; a missing entry is recorded without a
  // copy, so cut_power only removes it.
  if (fs::exists(fs::symlink_status(entry))) {
    const path copy = copies_.path() / std::to_string(copies_made_++);
    fs::copy(entry, copy, fs::copy_options::recursive);
    change.copy = copy;
  }
  unflushed_.push_back(std::move(change));
}

void PowerCutFileSystem::cut_power() {
  std::lock_guard lock(mutex_);
  // Newest first, so an entry changed twice ends with its oldest copy, the one made before both
  // changes.
  for (auto it = unflushed_.rbegin(); it != unflushed_.rend(); ++it) {
    // An entry whose folder is gone for good went with it.
    if (!fs::is_directory(it->entry.parent_path())) continue;
    fs::remove_all(it->entry);
    if (it->copy) fs::copy(*it->copy, it->entry, fs::copy_options::recursive);
  }
  unflushed_.clear();
}

void PowerCutFileSystem::flush_all() {
  std::lock_guard lock(mutex_);
  unflushed_.clear();
}

IoResult<std::unique_ptr<WritableFile>> PowerCutFileSystem::open_for_writing(const path& file, WriteMode mode) {
  std::lock_guard lock(mutex_);
  if (!fs::exists(file)) remember(file);
  return real_->open_for_writing(file, mode);
}

IoStatus PowerCutFileSystem::rename(const path& from, const path& to) {
  std::lock_guard lock(mutex_);
  remember(from);
  remember(to);
  return real_->rename(from, to);
}

IoStatus PowerCutFileSystem::sync_directory(const path& folder) {
  std::lock_guard lock(mutex_);
  auto status = real_->sync_directory(folder);
  if (!status) return status;
  std::erase_if(unflushed_, [&](const Change& change) { return change.entry.parent_path() == folder; });
  return status;
}

IoStatus PowerCutFileSystem::remove_file(const path& file) {
  std::lock_guard lock(mutex_);
  remember(file);
  return real_->remove_file(file);
}

IoStatus PowerCutFileSystem::remove_all(const path& folder) {
  std::lock_guard lock(mutex_);
  if (fs::exists(fs::symlink_status(folder))) remember(folder);
  return real_->remove_all(folder);
}

}  // namespace quorvel_persistence::testing
