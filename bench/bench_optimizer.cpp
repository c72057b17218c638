// Figures of whole optimizer runs on generated schools, several runs each
// (bench/run_series.hpp says what is printed). A timetable is complete when
// every weekly session is placed.
//
// Goals, with 8 workers: a first complete timetable for the generated
// school of 30 class groups within 2 s, of 60 groups within 5 s, and for the
// elective-heavy school of 56 groups within 5 s.
//
//   bench_optimizer [--school NAME]... [--seconds S] [--runs N] [--log DIR] [--param TEXT]
//
//   --school   generated-10, generated-30, generated-60 or electives-56;
//              repeat for several (default: the last three)
//   --seconds  time limit of each run (default 60)
//   --runs     runs per school (default 5)
//   --log      keep CP-SAT's search log of every run in DIR
//   --param    extra CP-SAT parameters in text format (for example
//              "symmetry_level: 0"), merged into every solve of the run.
//              For measuring only: the program ships without them.

#include <cstdio>
#include <optional>
#include <string>
#include <vector>

#include "quorvel_test/rostering_input.hpp"
#include "run_series.hpp"

namespace {

using quorvel_application::rostering::WeeklyRosteringArgs;
using quorvel_optimizer::Relaxation;

std::optional<WeeklyRosteringArgs> school_named(const std::string& name) {
  if (name == "generated-10") return quorvel_test::generated_school(10);
  if (name == "generated-30") return quorvel_test::generated_school(30);
  if (name == "generated-60") return quorvel_test::generated_school(60);
  if (name == "electives-56") return quorvel_test::generated_elective_school();
  return std::nullopt;
}

std::vector<kelvane::builder::IntVar> session_slacks(const quorvel_optimizer::ElasticModel& model) {
  std::vector<kelvane::builder::IntVar> slacks;
  for (const Relaxation& relaxation : model.relaxations) {
    if (const auto* s = std::get_if<Relaxation::Sessions>(&relaxation.variant)) slacks.push_back(s->slack);
  }
  return slacks;
}

}  // namespace

int main(int argc, char** argv) {
  bench::SeriesOptions options;
  std::vector<std::string> schools;
  for (int i = 1; i < argc; i += 2) {
    const std::string flag = argv[i];
    const bool read = i + 1 < argc && (flag == "--school" ? (schools.push_back(argv[i + 1]), true)
                                                          : bench::read_series_flag(flag, argv[i + 1], options));
    if (!read) {
      std::fprintf(stderr, "usage: bench_optimizer [--school NAME]... %s\n", bench::series_flags_usage);
      return 2;
    }
  }
  if (schools.empty()) schools = {"generated-30", "generated-60", "electives-56"};
  bench::print_series_header(options);
  for (const std::string& name : schools) {
    const auto school = school_named(name);
    if (!school) {
      std::printf("%s: no such school\n", name.c_str());
      continue;
    }
    bench::run_series(name, *school, &session_slacks, options);
  }
  std::printf("goals: first complete timetable within 2 s (generated-30), 5 s (generated-60, electives-56)\n");
  return 0;
}
