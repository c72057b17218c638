#pragma once

#include <functional>
#include <memory>
#include <thread>

#include "optimizer/run/run_clock.hpp"
#include "optimizer/run/solver_session.hpp"

namespace quorvel_optimizer {

// Starts a thread that the run joins (a pass's watcher); throws
// std::system_error when the system gives none.
using ThreadStarter = std::function<std::thread(std::function<void()> body)>;
inline std::thread start_run_thread(std::function<void()> body) { return std::thread(std::move(body)); }

// Where a run gets its solver sessions, its time and its threads from.
struct SolveRuntime {
  SessionFactory new_session;
  std::shared_ptr<RunClock> clock;
  // Tests stand in one that fails.
  ThreadStarter start_thread = &start_run_thread;

  // CP-SAT sessions and the steady clock.
  static SolveRuntime cp_sat();
};

inline SolveRuntime SolveRuntime::cp_sat() { return SolveRuntime{&new_cp_sat_session, steady_run_clock()}; }

}  // namespace quorvel_optimizer
