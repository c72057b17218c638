// Figures of solving the demo school "IES Ejemplo" with the optimizer: the
// worker count, what the feasibility checks find, the time to build the
// demo school and the main pass's model, the time from the start of the run
// to the first complete timetable (every weekly session placed and no rule
// bent), the final penalty, and the seconds of each solve. The machine's
// load average is printed beside them, since the figures depend on it.
// Goal: a first complete timetable within 5 s on 8 workers.
// QUORVEL_CPSAT_LOG=1 prints CP-SAT's own log (presolve, search) from the
// solver host.
//
//   bench_demo [seconds, default 60]

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "application/rostering/count_sessions.hpp"
#include "application/rostering/rostering_args_from.hpp"
#include "application/seed/build_default_school.hpp"
#include "application/validation/validate_rostering.hpp"
#include "optimizer/model/elastic_model.hpp"
#include "optimizer/run/solver_parameters.hpp"
#include "solve_watch.hpp"

namespace {

using bench::Clock;
using bench::seconds_since;
using quorvel_application::optimizer::CancelFlag;
using quorvel_application::optimizer::RosterActivity;
using quorvel_application::optimizer::RosterProgress;
using quorvel_application::rostering::WeeklyRosteringArgs;

std::string load_average() {
  std::ifstream file("/proc/loadavg");
  std::string one, five, fifteen;
  file >> one >> five >> fifteen;
  return one + " " + five + " " + fifteen;
}

}  // namespace

int main(int argc, char** argv) {
  const double seconds = argc > 1 ? std::atof(argv[1]) : 60.0;
  std::printf("workers: %d, time limit: %.0f s, load average before: %s\n",
              quorvel_optimizer::solver_parameters(std::nullopt).num_workers(), seconds, load_average().c_str());

  auto start = Clock::now();
  const auto school = quorvel_application::seed::build_default_school();
  if (!school) {
    std::printf("demo school: %s\n", school.error().display().c_str());
    return 1;
  }
  const WeeklyRosteringArgs args = quorvel_application::rostering::rostering_args_from(*school);
  std::printf("demo school built and copied into the rostering input in %.3f s: %u weekly sessions\n",
              seconds_since(start), quorvel_application::rostering::count_sessions(args));

  const auto issues = quorvel_application::validation::validate_rostering(args);
  std::printf("feasibility checks: %zu issue(s)\n", issues.size());
  for (const auto& issue : issues) {
    // Appended piece by piece: " " + string trips GCC 12's -Wrestrict at -O2.
    std::string line = issue.code;
    if (issue.entity_id) line.append(" ").append(issue.entity_id->to_string());
    for (const auto& [name, value] : issue.params) line.append(" ").append(name).append("=").append(value.dump());
    std::printf("  %s\n", line.c_str());
  }

  start = Clock::now();
  auto main_model = quorvel_optimizer::build_elastic_model(args, false, {});
  if (!main_model) {
    std::printf("setup error: %s\n", main_model.error().message().c_str());
    return 1;
  }
  std::printf("main pass model built in %.3f s: %d variables, %d constraints, %zu relaxations\n", seconds_since(start),
              main_model->model.model().variables_size(), main_model->model.model().constraints_size(),
              main_model->relaxations.size());

  // Complete: every session placed and no rule bent.
  std::vector<kelvane::builder::IntVar> bends;
  for (const auto& relaxation : main_model->relaxations) bends.push_back(bench::bend_of(relaxation));
  std::uint32_t streamed = 0;
  const quorvel_application::optimizer::ProgressSink progress = [&](const RosterProgress&) { ++streamed; };
  // What each published snapshot still bends, to show which rules take the search longest.
  const quorvel_application::optimizer::ActivitySink activity = [](const RosterActivity& a) {
    const auto* s = a.get_if<RosterActivity::ElasticSnapshot>();
    if (!s) return;
    const std::pair<const char*, std::pair<std::uint32_t, std::uint32_t>> kept[] = {
        {"sessions placed", {s->sessions_placed, s->sessions_total}},
        {"teacher blocks kept", {s->teacher_blocks_kept, s->teacher_blocks_total}},
        {"weekly caps met", {s->weekly_cap_met, s->weekly_cap_total}},
        {"daily minimums met", {s->daily_minimum_met, s->daily_minimum_total}},
        {"on-call covered", {s->on_call_covered, s->on_call_total}},
        {"activity hours met", {s->activity_hours_met, s->activity_hours_total}},
        {"room slots ok", {s->room_slots_ok, s->room_slots_total}},
        {"pins kept", {s->pins_kept, s->pins_total}},
    };
    std::string bent;
    for (const auto& [name, counts] : kept) {
      if (counts.first == counts.second) continue;
      bent.append(bent.empty() ? "" : ", ").append(name).append(" ");
      bent.append(std::to_string(counts.first)).append("/").append(std::to_string(counts.second));
    }
    std::printf("  snapshot at %5.1f s: %s (avoidances kept %u/%u)\n", s->elapsed_secs,
                bent.empty() ? "no rule bent" : bent.c_str(), s->avoidances_kept, s->avoidances_total);
  };
  start = Clock::now();
  bench::Watch watch(std::move(bends), start);
  const CancelFlag cancel;
  const auto roster =
      quorvel_optimizer::solve_elastic_streaming(args, seconds, cancel, nullptr, progress, activity, watch.runtime());
  const double total = seconds_since(start);
  const auto first = watch.first_complete();
  const auto penalty = watch.best_penalty();
  std::printf(
      "first complete timetable %s, final penalty %s, %u solutions streamed, status %s with %zu repairs, "
      "run %.1f s (solves: %s s)\n",
      first ? std::to_string(*first).append(" s").c_str() : "never",
      penalty ? std::to_string(*penalty).c_str() : "none", streamed,
      roster ? std::string(to_string(roster->roster.metadata.status)).c_str() : "setup error",
      roster ? roster->roster.repairs.size() : 0, total, watch.phases().c_str());
  std::printf("load average after: %s\n", load_average().c_str());
  std::printf("goal: a first complete timetable within 5 s on 8 workers\n");
  return 0;
}
