/*
 * Implements a virtual clock and a scripted solver session for timing tests. Each timer handed out
 * by the clock registers a shared `Nap` record under the clock's single mutex. A timer's `nap`
 * blocks until `advance_to` wakes it or `interrupt` is called. `advance_to` moves the clock only
 * while every live timer is napping or interrupted, waking due naps one by one in wake order.
 * Sessions record the model and parameters they are given and run their script, and the solver
 * hands out sessions in script order.
 */
#include "solve_fakes.hpp"

#include <algorithm>

namespace solve_fakes {

// `napping` is true while a timer is blocked in `nap`. `interrupted` stays set once it is set, and
// `wake` is an absolute clock time.
struct FakeClock::Nap {
  bool napping = false;
  bool interrupted = false;
  double wake = 0.0;
};

class FakeTimer final : public quorvel_optimizer::WatchTimer {
 public:
  FakeTimer(FakeClock& clock, std::shared_ptr<FakeClock::Nap> nap) : clock_(clock), nap_(std::move(nap)) {}
  // Removing the record stops `advance_to` from waiting on a timer that no longer exists.
  ~FakeTimer() override {
    std::lock_guard lock(clock_.mutex_);
    std::erase(clock_.naps_, nap_);
    clock_.changed_.notify_all();
  }
  FakeTimer(const FakeTimer&) = delete;
  FakeTimer& operator=(const FakeTimer&) = delete;

  void nap(double seconds) override {
    std::unique_lock lock(clock_.mutex_);
    // Once a timer is interrupted, every later `nap` returns at once.
    if (nap_->interrupted) return;
    nap_->napping = true;
    nap_->wake = clock_.now_ + seconds;
    // The notify lets `advance_to` re-check whether every timer is now napping.
    clock_.changed_.notify_all();
    clock_.changed_.wait(lock, [this] { return !nap_->napping || nap_->interrupted; });
    nap_->napping = false;
  }
  void interrupt() override {
    std::lock_guard lock(clock_.mutex_);
    nap_->interrupted = true;
    clock_.changed_.notify_all();
  }

 private:
  FakeClock& clock_;
  std::shared_ptr<FakeClock::Nap> nap_;
};

double FakeClock::now() {
  std::lock_guard lock(mutex_);
  return now_;
}

std::unique_ptr<quorvel_optimizer::WatchTimer> FakeClock::watch_timer() {
  std::lock_guard lock(mutex_);
  auto nap = std::make_shared<Nap>();
  naps_.push_back(nap);
  return std::make_unique<FakeTimer>(*this, nap);
}

void FakeClock::advance_to(double t) {
  std::unique_lock lock(mutex_);
  for (;;) {
    // Waiting here makes a woken watcher finish its cycle and nap again before time moves on. For
    // example, with naps due at 3 and 5, `advance_to(4)` wakes the first at clock 3 and waits for
    // it to nap again, say until 6. No nap is then due by 4, so the clock ends at 4.
    changed_.wait(lock, [this] {
      return std::ranges::all_of(naps_, [](const auto& nap) { return nap->napping || nap->interrupted; });
    });
    std::shared_ptr<Nap> next;
    for (const auto& nap : naps_) {
      if (nap->napping && nap->wake <= t && (!next || nap->wake < next->wake)) next = nap;
    }
    if (!next) break;
    // Taking the max keeps the clock from moving back when a wake time lies before `now_`.
    now_ = std::max(now_, next->wake);
    next->napping = false;
    changed_.notify_all();
  }
  now_ = std::max(now_, t);
}

void FakeClock::advance_by(double seconds) { advance_to(now() + seconds); }

CpSolverResponse ScriptedSession::solve(const CpModelProto& model, const SatParameters& parameters,
                                        const SolutionConsumer& consumer) {
  {
    std::lock_guard lock(mutex_);
    // The flag records whether `stop` arrived before the solve began, and it is read under the
    // lock because `stop` may run on another thread.
    stopped_before_solve_ = stop_requested_;
  }
  // `model()` is only valid during the solve, because the pointer is cleared afterwards.
  model_ = &model;
  parameters_ = parameters;
  solved_ = true;
  const SolutionConsumer ignore = [](const CpSolverResponse&) {};
  CpSolverResponse result = script_(*this, consumer ? consumer : ignore);
  model_ = nullptr;
  return result;
}

std::optional<quorvel_optimizer::SolverProblem> ScriptedSession::problem() const {
  std::lock_guard lock(mutex_);
  return problem_;
}

void ScriptedSession::set_problem(quorvel_optimizer::SolverProblem problem) {
  std::lock_guard lock(mutex_);
  problem_ = std::move(problem);
}

void ScriptedSession::stop() {
  std::lock_guard lock(mutex_);
  stop_requested_ = true;
}

bool ScriptedSession::stop_requested() const {
  std::lock_guard lock(mutex_);
  return stop_requested_;
}

ScriptedSolver::ScriptedSolver(std::vector<Script> scripts) : scripts_(std::move(scripts)) {}

quorvel_optimizer::SolveRuntime ScriptedSolver::runtime() {
  return quorvel_optimizer::SolveRuntime{
      [this]() -> std::shared_ptr<quorvel_optimizer::SolverSession> {
        // The index is clamped to the last script. For example, with two scripts the third and
        // later sessions reuse `scripts_[1]`.
        const std::size_t next = std::min(sessions_.size(), scripts_.size() - 1);
        sessions_.push_back(std::make_shared<ScriptedSession>(scripts_[next], *clock_));
        return sessions_.back();
      },
      clock_};
}

// Only the status, wall time, objective and bound are set.
CpSolverResponse response(double wall_time, double objective, double bound,
                          operations_research::sat::CpSolverStatus status) {
  CpSolverResponse r;
  r.set_status(status);
  r.set_wall_time(wall_time);
  r.set_objective_value(objective);
  r.set_best_objective_bound(bound);
  return r;
}

}  // namespace solve_fakes
