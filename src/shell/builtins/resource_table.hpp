#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <mutex>

namespace quorvel_shell {

using ResourceId = std::uint32_t;

// Objects that live in the shell while the page holds a numeric handle on
// them (a pending update, for one). The page closes a handle with
// resources.close; handles are never reused.
class ResourceTable {
 public:
  ResourceId add(std::shared_ptr<void> resource);
  template <typename T>
  std::shared_ptr<T> get(ResourceId id) const {
    return std::static_pointer_cast<T>(find(id));
  }
  // False when no resource has that handle.
  bool close(ResourceId id);

 private:
  std::shared_ptr<void> find(ResourceId id) const;

  // Guards next_ and resources_.
  mutable std::mutex mutex_;
  ResourceId next_ = 1;
  std::map<ResourceId, std::shared_ptr<void>> resources_;
};

}  // namespace quorvel_shell
