#pragma once

// The token by which a running optimizer run is stopped from outside. The
// flag knows nothing of the solver: it stores one callback and runs it once.
//
// Locking: one mutex guards the callback slot; `cancelled` is an atomic read
// without it. cancel sets the flag and empties the slot under the same lock
// under which register_callback tests the flag and fills the slot, so a
// callback is never lost: either register_callback sees the flag set and
// runs the callback itself, or cancel finds it in the slot and runs it. Each
// callback runs at most once, always after the mutex is released. Callbacks
// are destroyed while the mutex is held (when replaced or unregistered), so
// destroying one must not call into the flag.

#include <atomic>
#include <functional>
#include <memory>
#include <mutex>

namespace quorvel_application::optimizer {

class CancelRegistration;

// A shared handle: copies share one state, which lives as long as the last handle.
class CancelFlag {
 public:
  using Callback = std::function<void()>;

  CancelFlag();

  bool is_cancelled() const;
  // Sets the flag (for good) and runs the registered callback, if any, once
  // on the calling thread.
  void cancel() const;
  // Installs the callback, replacing (and destroying unrun) an earlier one;
  // when the flag is already set, runs it at once on the calling thread
  // instead and returns an inactive registration.
  [[nodiscard]] CancelRegistration register_callback(Callback callback) const;

 private:
  friend class CancelRegistration;
  struct State {
    std::atomic<bool> cancelled{false};
    std::mutex mutex;
    Callback callback;  // guarded by mutex; empty when the slot is empty
  };
  std::shared_ptr<State> state_;
};

// Ends when destroyed: an active registration then empties the slot without
// running what it holds (which may be a later registration's callback).
class CancelRegistration {
 public:
  CancelRegistration(CancelRegistration&& other) noexcept;
  CancelRegistration& operator=(CancelRegistration&&) = delete;
  CancelRegistration(const CancelRegistration&) = delete;
  CancelRegistration& operator=(const CancelRegistration&) = delete;
  ~CancelRegistration();

  bool active() const { return active_; }

 private:
  friend class CancelFlag;
  CancelRegistration(std::shared_ptr<CancelFlag::State> state, bool active);

  std::shared_ptr<CancelFlag::State> state_;
  bool active_;
};

}  // namespace quorvel_application::optimizer
