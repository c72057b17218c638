#pragma once

#include <memory>

#include "optimizer/run/run_clock.hpp"
#include "optimizer/run/solver_session.hpp"

namespace quorvel_optimizer {

// Where a run gets its solver sessions and its time from.
struct SolveRuntime {
  SessionFactory new_session;
  std::shared_ptr<RunClock> clock;

  // CP-SAT sessions and the steady clock.
  static SolveRuntime cp_sat();
};

inline SolveRuntime SolveRuntime::cp_sat() { return SolveRuntime{&new_cp_sat_session, steady_run_clock()}; }

}  // namespace quorvel_optimizer
