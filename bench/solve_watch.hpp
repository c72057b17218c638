#pragma once

// What the optimizer benchmarks watch of a run: the first solution in which
// every watched measure of bending is 0, the best penalty, and when each
// solve was called and returned. It wraps the run's CP-SAT sessions, so the
// run itself is the one the application makes. For measuring only, extra
// solver parameters can be merged into every solve, and the solution hints
// can be taken out of the main pass's model (the run as it was before the
// week was constructed).

#include <chrono>
#include <cmath>
#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "optimizer/model/elastic_model.hpp"
#include "optimizer/model/relaxation.hpp"
#include "optimizer/run/streaming_solve.hpp"

namespace bench {

using Clock = std::chrono::steady_clock;

inline double seconds_since(Clock::time_point start) {
  return std::chrono::duration<double>(Clock::now() - start).count();
}

// The variable that measures how far a relaxation bends: its slack or its
// indicator.
inline kelvane::builder::IntVar bend_of(const quorvel_optimizer::Relaxation& relaxation) {
  return std::visit(
      [](const auto& kind) -> kelvane::builder::IntVar {
        if constexpr (requires { kind.slack; }) {
          return kind.slack;
        } else {
          return kind.indicator;
        }
      },
      relaxation.variant);
}

// Every relaxation's measure of bending: all 0 in a complete timetable
// (every session placed, no rule bent).
inline std::vector<kelvane::builder::IntVar> every_bend(const quorvel_optimizer::ElasticModel& model) {
  std::vector<kelvane::builder::IntVar> bends;
  for (const auto& relaxation : model.relaxations) bends.push_back(bend_of(relaxation));
  return bends;
}

// What one solve of a run did, in seconds since the run's start.
struct SolveTimes {
  bool probe = false;  // solved without a consumer: the day probe
  double called = 0.0;
  double returned = 0.0;
  double solver_wall = 0.0;  // CP-SAT's own wall time of the whole solve
};

// Watches every solution of the run's passes for the first one in which all
// `watched` variables are 0. The week model's relaxation variables keep
// their numbers in every pass's model (pins add constraints only, soft
// terms come last), so the main model's variables identify them throughout.
class Watch {
 public:
  Watch(std::vector<kelvane::builder::IntVar> watched, Clock::time_point start,
        quorvel_optimizer::SatParameters extra = {}, bool without_hints = false)
      : watched_(std::move(watched)), start_(start), extra_(std::move(extra)), without_hints_(without_hints) {}

  quorvel_optimizer::SolveRuntime runtime() {
    return {[this]() -> std::shared_ptr<quorvel_optimizer::SolverSession> {
              return std::make_shared<Session>(*this, quorvel_optimizer::new_cp_sat_session(), sessions_++);
            },
            quorvel_optimizer::steady_run_clock()};
  }
  std::optional<double> first_complete() {
    std::lock_guard lock(mutex_);
    return first_complete_;
  }
  std::optional<std::int64_t> best_penalty() {
    std::lock_guard lock(mutex_);
    return best_penalty_;
  }
  // Every solve in the order they returned, the probe first.
  std::vector<SolveTimes> solves() {
    std::lock_guard lock(mutex_);
    return solves_;
  }
  // Seconds of each solve, the probe first.
  std::string phases() {
    std::string text;
    for (const SolveTimes& solve : solves()) {
      text += (text.empty() ? "" : " + ") + std::to_string(solve.returned - solve.called).substr(0, 4);
    }
    return text;
  }

 private:
  using CpModelProto = quorvel_optimizer::CpModelProto;
  using CpSolverResponse = quorvel_optimizer::CpSolverResponse;
  using SatParameters = quorvel_optimizer::SatParameters;

  struct Session final : quorvel_optimizer::SolverSession {
    Session(Watch& w, std::shared_ptr<quorvel_optimizer::SolverSession> real, int n)
        : watch(w), inner(std::move(real)), number(n) {}
    CpSolverResponse solve(const CpModelProto& model, const SatParameters& parameters,
                           const quorvel_optimizer::SolutionConsumer& consumer) override {
      SatParameters merged = parameters;
      merged.MergeFrom(watch.extra_);
      SolveTimes times;
      times.probe = !consumer;
      times.called = seconds_since(watch.start_);
      std::optional<CpModelProto> unhinted;
      if (consumer && watch.first_pass() && watch.without_hints_ && model.has_solution_hint()) {
        unhinted = model;
        unhinted->clear_solution_hint();
      }
      const CpModelProto& solved = unhinted ? *unhinted : model;
      CpSolverResponse result = consumer ? inner->solve(solved, merged,
                                                        [&](const CpSolverResponse& r) {
                                                          watch.seen(r);
                                                          consumer(r);
                                                        })
                                         : inner->solve(solved, merged, consumer);
      times.returned = seconds_since(watch.start_);
      times.solver_wall = result.wall_time();
      // The soft pass's objective adds preferences to the penalty.
      if (consumer && number <= 2 &&
          (result.status() == operations_research::sat::OPTIMAL ||
           result.status() == operations_research::sat::FEASIBLE)) {
        watch.penalty(std::llround(result.objective_value()));
      }
      watch.took(times);
      return result;
    }
    void stop() override { inner->stop(); }
    std::optional<quorvel_optimizer::SolverProblem> problem() const override { return inner->problem(); }
    Watch& watch;
    std::shared_ptr<quorvel_optimizer::SolverSession> inner;
    int number;
  };

  void seen(const CpSolverResponse& r) {
    std::lock_guard lock(mutex_);
    if (first_complete_) return;
    for (const auto& variable : watched_) {
      if (variable.solution_value(r) != 0) return;
    }
    first_complete_ = seconds_since(start_);
  }
  // True for the first solve with a consumer (the main pass) only.
  bool first_pass() {
    std::lock_guard lock(mutex_);
    return !std::exchange(pass_started_, true);
  }
  void took(const SolveTimes& times) {
    std::lock_guard lock(mutex_);
    solves_.push_back(times);
  }
  void penalty(std::int64_t value) {
    std::lock_guard lock(mutex_);
    if (!best_penalty_ || value < *best_penalty_) best_penalty_ = value;
  }

  std::vector<kelvane::builder::IntVar> watched_;
  Clock::time_point start_;
  SatParameters extra_;
  bool without_hints_;
  int sessions_ = 0;
  // Guards the figures below; the sessions' solves and CP-SAT's solution
  // threads write them.
  std::mutex mutex_;
  std::optional<double> first_complete_;
  std::optional<std::int64_t> best_penalty_;
  std::vector<SolveTimes> solves_;
  bool pass_started_ = false;
};

}  // namespace bench
