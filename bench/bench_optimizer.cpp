// Figures of whole optimizer runs on generated schools of 10, 30 and 60
// class groups: the solver's worker count, the time from the start of the
// run to the first complete timetable (every weekly session placed), the
// penalty of the best solution, and how many solutions were streamed.
// Goal: a first complete timetable for 30 groups in under 10 s.
//
//   bench_optimizer [seconds per run, default 60] [class groups ..., default 10 30 60]

#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include "optimizer/model/elastic_model.hpp"
#include "optimizer/run/solver_parameters.hpp"
#include "quorvel_test/rostering_input.hpp"
#include "solve_watch.hpp"

namespace {

using bench::Clock;
using bench::seconds_since;
using quorvel_application::optimizer::CancelFlag;
using quorvel_application::optimizer::RosterActivity;
using quorvel_application::optimizer::RosterProgress;
using quorvel_application::rostering::WeeklyRosteringArgs;
using quorvel_optimizer::Relaxation;

void run(int class_groups, double seconds) {
  const WeeklyRosteringArgs args = quorvel_test::generated_school(class_groups);
  auto main_model = quorvel_optimizer::build_elastic_model(args, false, {});
  if (!main_model) {
    std::printf("%d groups: setup error: %s\n", class_groups, main_model.error().message().c_str());
    return;
  }
  // Complete: every weekly session placed.
  std::vector<kelvane::builder::IntVar> slacks;
  for (const Relaxation& relaxation : main_model->relaxations) {
    if (const auto* s = std::get_if<Relaxation::Sessions>(&relaxation.variant)) slacks.push_back(s->slack);
  }
  std::uint32_t streamed = 0;
  std::size_t snapshots = 0;
  const quorvel_application::optimizer::ProgressSink progress = [&](const RosterProgress&) { ++streamed; };
  const quorvel_application::optimizer::ActivitySink activity = [&](const RosterActivity& a) {
    if (std::holds_alternative<RosterActivity::ElasticSnapshot>(a.variant)) ++snapshots;
  };
  const auto start = Clock::now();
  bench::Watch watch(std::move(slacks), start);
  const CancelFlag cancel;
  const auto roster =
      quorvel_optimizer::solve_elastic_streaming(args, seconds, cancel, nullptr, progress, activity, watch.runtime());
  const double total = seconds_since(start);
  const auto first = watch.first_complete();
  const auto penalty = watch.best_penalty();
  std::printf(
      "%2d class groups: first complete timetable %s, final penalty %s, %u solutions streamed, "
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
