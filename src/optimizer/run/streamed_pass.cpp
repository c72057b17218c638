#include "optimizer/run/streamed_pass.hpp"

#include <algorithm>
#include <atomic>
#include <exception>
#include <mutex>
#include <stdexcept>
#include <string>
#include <system_error>
#include <thread>

#include "optimizer/run/solver_parameters.hpp"

namespace quorvel_optimizer {

namespace {

// The locals of one pass that the consumer and the watcher share.
struct PassShare {
  PassShare(StreamState& stream_state, const Publication& publication, RunClock& run_clock)
      : stream(stream_state), publish(publication), clock(run_clock) {}

  StreamState& stream;
  const Publication& publish;
  RunClock& clock;
  double pass_start = 0.0;
  // Every time of the pass is on CP-SAT's clock, its wall time, which starts
  // when the solver is up, some time after the pass. The watcher has only the
  // pass's clock: it takes off how late the solver started, as the last
  // solution showed it. Guarded by stream_lock.
  double solver_late = 0.0;
  std::mutex stream_lock;
  std::mutex pending_lock;
  std::optional<CpSolverResponse> pending;  // guarded by pending_lock
  std::atomic<bool> done{false};

  void deliver(const CpSolverResponse& response, std::optional<std::int64_t> drop_threshold) {
    std::lock_guard stream_guard(stream_lock);
    solver_late = std::max(0.0, clock.now() - pass_start - response.wall_time());
    const double elapsed = stream.elapsed_offset + response.wall_time();
    ++stream.solutions_seen;
    stream.progress_sink(RosterProgress{stream.solutions_seen, response.objective_value(),
                                        response.best_objective_bound(), elapsed, stream.ideal_objective,
                                        stream.worst_objective});
    if (drop_threshold) report_proof(stream, response.best_objective_bound(), *drop_threshold, elapsed);
    if (response.wall_time() - stream.last_snapshot_at < snapshot_interval_secs) {
      std::lock_guard pending_guard(pending_lock);
      pending = response;
      return;
    }
    stream.last_snapshot_at = response.wall_time();
    {
      std::lock_guard pending_guard(pending_lock);
      pending.reset();
    }
    publish(stream, response, elapsed);
  }

  void watch(WatchTimer& timer) {
    while (!done.load(std::memory_order_relaxed)) {
      timer.nap(watcher_nap_secs);
      std::lock_guard stream_guard(stream_lock);
      const double t = clock.now() - pass_start - solver_late;
      if (t - stream.last_snapshot_at < snapshot_interval_secs) continue;
      std::optional<CpSolverResponse> held;
      {
        std::lock_guard pending_guard(pending_lock);
        held.swap(pending);
      }
      if (!held) continue;
      stream.last_snapshot_at = t;
      publish(stream, *held, t + stream.elapsed_offset);
    }
  }
};

// Ends the watcher however the search ends, before anything else of the
// pass goes away. A watcher that fails naps no more and stops the search;
// `finish` then raises its failure, as the solver raises a consumer's, so
// that the run ends with it rather than the program.
class WatcherThread {
 public:
  WatcherThread(PassShare& share, std::unique_ptr<WatchTimer> timer, SolverSession& session,
                const ThreadStarter& start_thread)
      : share_(share), timer_(std::move(timer)) {
    try {
      thread_ = start_thread([this, &session] {
        try {
          share_.watch(*timer_);
        } catch (...) {
          failure_ = std::current_exception();
          session.stop();
          timer_->interrupt();
        }
      });
    } catch (const std::system_error& cause) {
      throw std::runtime_error(std::string("the solver pass's watcher thread could not start: ") + cause.what());
    }
  }
  WatcherThread(const WatcherThread&) = delete;
  WatcherThread& operator=(const WatcherThread&) = delete;
  ~WatcherThread() { join(); }

  // Waits for the watcher, then raises what ended it, if anything did.
  void finish() {
    join();
    if (failure_) std::rethrow_exception(failure_);
  }

 private:
  void join() {
    if (!thread_.joinable()) return;
    share_.done.store(true, std::memory_order_relaxed);
    timer_->interrupt();
    thread_.join();
  }

  PassShare& share_;
  std::unique_ptr<WatchTimer> timer_;
  std::exception_ptr failure_;  // written by the watcher, read after the join
  std::thread thread_;
};

}  // namespace

CpSolverResponse run_streamed_pass(const CpModelProto& model, std::optional<double> time_limit_secs,
                                   const CancelFlag& cancel, StreamState& stream,
                                   std::optional<std::int64_t> drop_threshold, const Publication& publish,
                                   const SolveRuntime& runtime) {
  const std::shared_ptr<SolverSession> session = runtime.new_session();
  const auto registration = cancel.register_callback([session] { session->stop(); });
  const SatParameters parameters = solver_parameters(time_limit_secs);

  PassShare share{stream, publish, *runtime.clock};
  std::unique_ptr<WatchTimer> timer = runtime.clock->watch_timer();
  share.pass_start = runtime.clock->now();
  CpSolverResponse response;
  {
    WatcherThread watcher(share, std::move(timer), *session, runtime.start_thread);
    response = session->solve(
        model, parameters, [&share, drop_threshold](const CpSolverResponse& r) { share.deliver(r, drop_threshold); });
    watcher.finish();
  }
  // The watcher has ended: the stream is this thread's again.
  stream.note_problem(*session, cancel);
  if (drop_threshold) {
    report_proof(stream, response.best_objective_bound(), *drop_threshold,
                 stream.elapsed_offset + response.wall_time());
  }
  return response;
}

}  // namespace quorvel_optimizer
