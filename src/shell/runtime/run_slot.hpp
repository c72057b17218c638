#pragma once

#include <optional>

#include "application/optimizer/cancel_flag.hpp"
#include "common/mutex.hpp"

namespace quorvel_shell {

using quorvel_application::optimizer::CancelFlag;

// The cancel flag of the optimizer run started last, by which the stop
// command reaches it; empty while no run is going. A new run takes the slot
// over without cancelling the run before it, and any run that ends empties
// it, whichever run's flag it holds then.
//
// Locking: the slot's mutex is held only inside these three calls. cancel()
// cancels the held flag under it, so the order is the slot's mutex, then the
// flag's own lock (which the flag releases before its stop callback runs,
// still under the slot's mutex). Nothing here waits for a solve.
class RunSlot {
 public:
  // Holds `flag` from now on; the flag held before is released, not cancelled.
  void hold(CancelFlag flag);
  // Empties the slot.
  void clear();
  // Cancels the held flag, which stays in the slot; nothing when empty.
  void cancel() const;

 private:
  mutable quorvel_common::Mutex mutex_;
  std::optional<CancelFlag> held_ QUORVEL_GUARDED_BY(mutex_);
};

}  // namespace quorvel_shell
