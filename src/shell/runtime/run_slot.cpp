/*
 * Each call takes the slot's mutex for its whole body, so hold, clear and cancel never interleave
 * on the held flag.
 */
#include "shell/runtime/run_slot.hpp"

#include <utility>

namespace quorvel_shell {

void RunSlot::hold(CancelFlag flag) {
  quorvel_common::MutexLock lock(mutex_);
  held_ = std::move(flag);
}

void RunSlot::clear() {
  quorvel_common::MutexLock lock(mutex_);
  held_.reset();
}

void RunSlot::cancel() const {
  quorvel_common::MutexLock lock(mutex_);
  if (held_) held_->cancel();
}

}  // namespace quorvel_shell
