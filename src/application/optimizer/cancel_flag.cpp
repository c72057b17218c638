/*
 * Implements the shared cancel token. One heap State, shared by every CancelFlag copy and every
 * registration, holds the flag, the mutex and the single callback slot that cancel and
 * register_callback pass between them.
 */
#include "application/optimizer/cancel_flag.hpp"

#include <utility>

namespace quorvel_application::optimizer {

CancelFlag::CancelFlag() : state_(std::make_shared<State>()) {}

bool CancelFlag::is_cancelled() const { return state_->cancelled.load(); }

void CancelFlag::cancel() const {
  Callback taken;
  {
    std::lock_guard lock(state_->mutex);
    state_->cancelled.store(true);
    // The callback is moved out under the lock and run after it, so the callback can call back
    // into the flag without deadlocking on the mutex. A second cancel finds the slot empty.
    taken = std::exchange(state_->callback, nullptr);
  }
  if (taken) taken();
}

CancelRegistration CancelFlag::register_callback(Callback callback) const {
  std::unique_lock lock(state_->mutex);
  if (state_->cancelled.load()) {
    // The lock is released before the callback runs, for the same reason as in cancel.
    lock.unlock();
    callback();
    return CancelRegistration(state_, false);
  }
  state_->callback = std::move(callback);
  return CancelRegistration(state_, true);
}

CancelRegistration::CancelRegistration(std::shared_ptr<CancelFlag::State> state, bool active)
    : state_(std::move(state)), active_(active) {}

CancelRegistration::CancelRegistration(CancelRegistration&& other) noexcept
    : state_(std::move(other.state_)), active_(std::exchange(other.active_, false)) {}

CancelRegistration::~CancelRegistration() {
  if (!active_) return;
  std::lock_guard lock(state_->mutex);
  state_->callback = nullptr;
}

}  // namespace quorvel_application::optimizer
