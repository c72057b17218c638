#pragma once

// Stand-ins for CP-SAT and for time, so that the timing rules of a solve can
// be tested exactly: a scripted solver session delivers the solutions a test
// writes (with the wall times it chooses) and moves a virtual clock, and
// every watcher nap on the way wakes in time order before the clock passes it.

#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "optimizer/run/solve_runtime.hpp"

namespace solve_fakes {

using quorvel_optimizer::CpModelProto;
using quorvel_optimizer::CpSolverResponse;
using quorvel_optimizer::SatParameters;
using quorvel_optimizer::SolutionConsumer;

class FakeClock final : public quorvel_optimizer::RunClock {
 public:
  double now() override;
  std::unique_ptr<quorvel_optimizer::WatchTimer> watch_timer() override;

  // Moves the clock to `t` (never back). Each watcher nap that ends at or
  // before `t` wakes with the clock at its end, and the move goes on only
  // once that watcher has finished its cycle and naps again.
  void advance_to(double t);
  void advance_by(double seconds);

  struct Nap;

 private:
  friend class FakeTimer;
  std::mutex mutex_;
  std::condition_variable changed_;
  double now_ = 0.0;
  std::vector<std::shared_ptr<Nap>> naps_;  // one per live timer
};

class ScriptedSession;

// What a scripted solve does, on the solving thread: deliver solutions
// through the consumer, move the clock, and return the final response.
using Script = std::function<CpSolverResponse(ScriptedSession& session, const SolutionConsumer& consumer)>;

class ScriptedSession final : public quorvel_optimizer::SolverSession {
 public:
  ScriptedSession(Script script, FakeClock& clock) : script_(std::move(script)), clock_(clock) {}

  CpSolverResponse solve(const CpModelProto& model, const SatParameters& parameters,
                         const SolutionConsumer& consumer) override;
  void stop() override;
  std::optional<quorvel_optimizer::SolverProblem> problem() const override;

  FakeClock& clock() { return clock_; }
  // A script calls it for a solve whose solver could not work.
  void set_problem(quorvel_optimizer::SolverProblem problem);
  bool stop_requested() const;
  const CpModelProto& model() const { return *model_; }
  const SatParameters& parameters() const { return parameters_; }
  bool stopped_before_solve() const { return stopped_before_solve_; }
  bool solved() const { return solved_; }

 private:
  Script script_;
  FakeClock& clock_;
  mutable std::mutex mutex_;
  bool stop_requested_ = false;  // guarded by mutex_
  const CpModelProto* model_ = nullptr;
  SatParameters parameters_;
  bool stopped_before_solve_ = false;
  bool solved_ = false;
  std::optional<quorvel_optimizer::SolverProblem> problem_;  // guarded by mutex_
};

// Hands out sessions that run the scripts in order (the last one again
// when they run out), and keeps every session for inspection.
class ScriptedSolver {
 public:
  explicit ScriptedSolver(std::vector<Script> scripts);

  quorvel_optimizer::SolveRuntime runtime();
  FakeClock& clock() { return *clock_; }
  const std::vector<std::shared_ptr<ScriptedSession>>& sessions() const { return sessions_; }

 private:
  std::vector<Script> scripts_;
  std::shared_ptr<FakeClock> clock_ = std::make_shared<FakeClock>();
  std::vector<std::shared_ptr<ScriptedSession>> sessions_;
};

// A response with these figures and no solution values.
CpSolverResponse response(double wall_time, double objective, double bound,
                          operations_research::sat::CpSolverStatus status = operations_research::sat::FEASIBLE);

}  // namespace solve_fakes
