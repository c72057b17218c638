#pragma once

// What the optimizer benchmarks watch of a run: the first solution in which
// every watched measure of bending is 0, the best penalty, and the seconds
// each solve took. It wraps the run's CP-SAT sessions, so the run itself is
// the one the application makes.

#include <chrono>
#include <cmath>
#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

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

// Watches every solution of the run's passes for the first one in which all
// `watched` variables are 0. The week model's relaxation variables keep
// their numbers in every pass's model (pins add constraints only, soft
// terms come last), so the main model's variables identify them throughout.
class Watch {
 public:
  Watch(std::vector<kelvane::builder::IntVar> watched, Clock::time_point start)
      : watched_(std::move(watched)), start_(start) {}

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
  // Seconds of each solve, the probe first.
  std::string phases() {
    std::lock_guard lock(mutex_);
    std::string text;
    for (double seconds : phases_) text += (text.empty() ? "" : " + ") + std::to_string(seconds).substr(0, 4);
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
      const auto started = Clock::now();
      if (!consumer) {  // the day probe
        CpSolverResponse probe = inner->solve(model, parameters, consumer);
        watch.took(seconds_since(started));
        return probe;
      }
      CpSolverResponse result = inner->solve(model, parameters, [&](const CpSolverResponse& r) {
        watch.seen(r);
        consumer(r);
      });
      // The soft pass's objective adds preferences to the penalty.
      if (number <= 2 && (result.status() == operations_research::sat::OPTIMAL ||
                          result.status() == operations_research::sat::FEASIBLE)) {
        watch.penalty(std::llround(result.objective_value()));
      }
      watch.took(seconds_since(started));
      return result;
    }
    void stop() override { inner->stop(); }
    std::optional<std::string> problem() const override { return inner->problem(); }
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
  void took(double seconds) {
    std::lock_guard lock(mutex_);
    phases_.push_back(seconds);
  }
  void penalty(std::int64_t value) {
    std::lock_guard lock(mutex_);
    if (!best_penalty_ || value < *best_penalty_) best_penalty_ = value;
  }

  std::vector<kelvane::builder::IntVar> watched_;
  Clock::time_point start_;
  int sessions_ = 0;
  std::mutex mutex_;
  std::optional<double> first_complete_;
  std::optional<std::int64_t> best_penalty_;
  std::vector<double> phases_;
};

}  // namespace bench
