#pragma once

// One streamed CP-SAT search, whatever the model: every solution becomes a
// RosterProgress at once, and at most once per two seconds one solution is
// published (its snapshot and repairs, by the caller's publication). A
// solution that comes too soon is held back; a watcher thread publishes the
// newest held one once two seconds have passed. All these times are on one
// base, CP-SAT's wall time: the watcher reads the pass's clock less how late
// the solver started, so publications stay two seconds apart and times
// never go backwards however long the solver took to start.
//
// Threads and locks. The search blocks the calling thread; the solution
// consumer runs on the thread that delivers solutions, the watcher on its
// own thread, and the stop request on the thread that cancels the flag. Two
// mutexes, always taken in this order: the stream lock (every access to the
// StreamState, and so every sink call) and the pending lock (only to move
// the held response in or out). The pass returns only after the watcher has
// ended.

#include <cstdint>
#include <functional>
#include <optional>

#include "application/optimizer/cancel_flag.hpp"
#include "optimizer/run/solve_runtime.hpp"
#include "optimizer/run/stream_state.hpp"

namespace quorvel_optimizer {

using quorvel_application::optimizer::CancelFlag;

// Seconds between two publications of one pass; the watcher's nap.
inline constexpr double snapshot_interval_secs = 2.0;
inline constexpr double watcher_nap_secs = 0.5;

// Sends what a solution implies beyond its progress, stamped with the
// elapsed time. Called under the stream lock.
using Publication = std::function<void(StreamState& stream, const CpSolverResponse& response, double elapsed_secs)>;

// Solves `model` in a new session registered on `cancel` (a flag already
// cancelled stops it before the search starts). With a drop threshold the
// proof rule runs on every solution and on the final response. Returns the
// response the solver ends with. A failure of the watcher (a publication
// that throws) stops the search and is raised once it has ended, as a
// failure of the consumer is; so is a watcher that cannot start, before the
// search.
CpSolverResponse run_streamed_pass(const CpModelProto& model, std::optional<double> time_limit_secs,
                                   const CancelFlag& cancel, StreamState& stream,
                                   std::optional<std::int64_t> drop_threshold, const Publication& publish,
                                   const SolveRuntime& runtime);

}  // namespace quorvel_optimizer
