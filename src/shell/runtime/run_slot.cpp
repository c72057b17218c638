#include "shell/runtime/run_slot.hpp"

#include <utility>

namespace quorvel_shell {

void RunSlot::hold(CancelFlag flag) {
  std::lock_guard lock(mutex_);
  held_ = std::move(flag);
}

void RunSlot::clear() {
  std::lock_guard lock(mutex_);
  held_.reset();
}

void RunSlot::cancel() const {
  std::lock_guard lock(mutex_);
  if (held_) held_->cancel();
}

}  // namespace quorvel_shell
