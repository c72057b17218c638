// Figures of solving the demo school "IES Ejemplo" with the optimizer: what
// the feasibility checks find, the time to build the demo school, then
// several whole runs (bench/run_series.hpp says what is printed). A
// timetable is complete when every weekly session is placed and no rule is
// bent. What each published snapshot still bends goes to the standard
// error stream, to show which rules take the search longest.
// Goal: a first complete timetable within 2 s on 8 workers.
//
//   bench_demo [--seconds S] [--runs N] [--log DIR] [--param TEXT]

#include <cstdio>
#include <string>
#include <utility>
#include <vector>

#include "application/rostering/rostering_args_from.hpp"
#include "application/seed/build_default_school.hpp"
#include "application/validation/validate_rostering.hpp"
#include "run_series.hpp"

namespace {

using bench::Clock;
using bench::seconds_since;
using quorvel_application::optimizer::RosterActivity;
using quorvel_application::rostering::WeeklyRosteringArgs;

// What a published snapshot still bends.
void print_snapshot(const RosterActivity& a) {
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
  std::fprintf(stderr, "  snapshot at %5.1f s: %s (avoidances kept %u/%u)\n", s->elapsed_secs,
               bent.empty() ? "no rule bent" : bent.c_str(), s->avoidances_kept, s->avoidances_total);
}

}  // namespace

int main(int argc, char** argv) {
  bench::SeriesOptions options;
  for (int i = 1; i < argc; i += 2) {
    if (i + 1 >= argc || !bench::read_series_flag(argv[i], argv[i + 1], options)) {
      std::fprintf(stderr, "usage: bench_demo %s\n", bench::series_flags_usage);
      return 2;
    }
  }
  bench::print_series_header(options);

  const auto start = Clock::now();
  const auto school = quorvel_application::seed::build_default_school();
  if (!school) {
    std::printf("demo school: %s\n", school.error().display().c_str());
    return 1;
  }
  const WeeklyRosteringArgs args = quorvel_application::rostering::rostering_args_from(*school);
  std::printf("demo school built and copied into the rostering input in %.3f s\n", seconds_since(start));

  const auto issues = quorvel_application::validation::validate_rostering(args);
  std::printf("feasibility checks: %zu issue(s)\n", issues.size());
  for (const auto& issue : issues) {
    // Appended piece by piece: " " + string trips GCC 12's -Wrestrict at -O2.
    std::string line = issue.code;
    if (issue.entity_id) line.append(" ").append(issue.entity_id->to_string());
    for (const auto& [name, value] : issue.params) line.append(" ").append(name).append("=").append(value.dump());
    std::printf("  %s\n", line.c_str());
  }

  bench::run_series("demo", args, &bench::every_bend, options, &print_snapshot);
  std::printf("goal: a first complete timetable within 2 s on 8 workers\n");
  return 0;
}
