/*
 * Keeps type-erased shared owners under increasing handles, with one mutex guarding the counter
 * and the map; find returns a copy of the owner, so a caller keeps its object alive after close.
 */
#include "shell/builtins/resource_table.hpp"

namespace quorvel_shell {

ResourceId ResourceTable::add(std::shared_ptr<void> resource) {
  std::lock_guard lock(mutex_);
  // The counter starts at 1, so handle 0 is never given out.
  const ResourceId id = next_++;
  resources_.emplace(id, std::move(resource));
  return id;
}

bool ResourceTable::close(ResourceId id) {
  std::lock_guard lock(mutex_);
  return resources_.erase(id) > 0;
}

std::shared_ptr<void> ResourceTable::find(ResourceId id) const {
  std::lock_guard lock(mutex_);
  const auto found = resources_.find(id);
  return found == resources_.end() ? nullptr : found->second;
}

}  // namespace quorvel_shell
