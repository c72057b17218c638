// Figures of whole optimizer runs on generated schools of 10, 30 and 60
// class groups: the solver's worker count, the time from the start of the
// run to the first complete timetable (every weekly session placed), the
// penalty of the best solution, and how many solutions were streamed.
// Goal: a first complete timetable for 30 groups in under 10 s.
//
//   bench_optimizer [seconds per run, default 60] [class groups ..., default 10 30 60]

#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "optimizer/model/elastic_model.hpp"
#include "optimizer/run/streaming_solve.hpp"
#include "optimizer/run/solver_parameters.hpp"
#include "quorvel_test/rostering_input.hpp"

namespace {

using Clock = std::chrono::steady_clock;
using quorvel_application::optimizer::CancelFlag;
using quorvel_application::optimizer::RosterActivity;
using quorvel_application::optimizer::RosterProgress;
using quorvel_application::rostering::WeeklyRosteringArgs;
using quorvel_optimizer::CpModelProto;
using quorvel_optimizer::CpSolverResponse;
using quorvel_optimizer::SatParameters;
using quorvel_optimizer::SolutionConsumer;
using quorvel_optimizer::SolverSession;
using quorvel_optimizer::Relaxation;

double seconds_since(Clock::time_point start) { return std::chrono::duration<double>(Clock::now() - start).count(); }

// Watches every solution of the run's passes for the first one that drops
// no session. The week model's relaxation variables keep their numbers in
// every pass's model (pins add constraints only, soft terms come last), so
// the main model's Sessions slacks identify dropped sessions throughout.
class Watch {
 public:
  Watch(std::vector<std::int32_t> session_slacks, Clock::time_point start)
      : slacks_(std::move(session_slacks)), start_(start) {}

  quorvel_optimizer::SolveRuntime runtime() {
    return {[this]() -> std::shared_ptr<SolverSession> {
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
  struct Session final : SolverSession {
    Session(Watch& w, std::shared_ptr<SolverSession> real, int n) : watch(w), inner(std::move(real)), number(n) {}
    CpSolverResponse solve(const CpModelProto& model, const SatParameters& parameters,
                           const SolutionConsumer& consumer) override {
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
    std::shared_ptr<SolverSession> inner;
    int number;
  };

  void seen(const CpSolverResponse& r) {
    std::lock_guard lock(mutex_);
    if (first_complete_) return;
    for (std::int32_t slack : slacks_) {
      if (r.solution(slack) != 0) return;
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

  std::vector<std::int32_t> slacks_;
  Clock::time_point start_;
  int sessions_ = 0;
  std::mutex mutex_;
  std::optional<double> first_complete_;
  std::optional<std::int64_t> best_penalty_;
  std::vector<double> phases_;
};

void run(int class_groups, double seconds) {
  const WeeklyRosteringArgs args = quorvel_test::generated_school(class_groups);
  auto main_model = quorvel_optimizer::build_elastic_model(args, false, {});
  if (!main_model) {
    std::printf("%d groups: setup error: %s\n", class_groups, main_model.error().message().c_str());
    return;
  }
  std::vector<std::int32_t> slacks;
  for (const Relaxation& relaxation : main_model->relaxations) {
    if (const auto* s = std::get_if<Relaxation::Sessions>(&relaxation.variant)) slacks.push_back(s->slack.index);
  }
  std::uint32_t streamed = 0;
  std::size_t snapshots = 0;
  const quorvel_application::optimizer::ProgressSink progress = [&](const RosterProgress&) { ++streamed; };
  const quorvel_application::optimizer::ActivitySink activity = [&](const RosterActivity& a) {
    if (std::holds_alternative<RosterActivity::ElasticSnapshot>(a.variant)) ++snapshots;
  };
  const auto start = Clock::now();
  Watch watch(std::move(slacks), start);
  const CancelFlag cancel;
  const auto roster = quorvel_optimizer::solve_elastic_streaming(args, seconds, cancel, nullptr, progress,
                                                                          activity, watch.runtime());
  const double total = seconds_since(start);
  const auto first = watch.first_complete();
  const auto penalty = watch.best_penalty();
  std::printf("%2d class groups: first complete timetable %s, final penalty %s, %u solutions streamed, "
              "%zu snapshots, status %s with %zu repairs, run %.1f s (solves: %s s)\n",
              class_groups, first ? std::to_string(*first).append(" s").c_str() : "never",
              penalty ? std::to_string(*penalty).c_str() : "none", streamed, snapshots,
              roster ? std::string(to_string(roster->roster.metadata.status)).c_str() : "setup error",
              roster ? roster->roster.repairs.size() : 0, total, watch.phases().c_str());
}

}  // namespace

int main(int argc, char** argv) {
  const double seconds = argc > 1 ? std::atof(argv[1]) : 60.0;
  std::printf("workers: %d, time limit per run: %.0f s\n",
              quorvel_optimizer::solver_parameters(std::nullopt).num_workers(), seconds);
  std::vector<int> sizes;
  for (int i = 2; i < argc; ++i) sizes.push_back(std::atoi(argv[i]));
  if (sizes.empty()) sizes = {10, 30, 60};
  for (int groups : sizes) run(groups, seconds);
  std::printf("goal: a first complete timetable for 30 class groups in under 10 s\n");
  return 0;
}
