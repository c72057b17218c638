// Figures of whole optimizer runs on generated schools and on real schools'
// files, several runs each (bench/run_series.hpp says what is printed). A
// timetable is complete when every weekly session is placed and no rule is
// bent.
//
// Goals, with 8 workers: a first complete timetable for the generated
// school of 30 class groups within 2 s, of 60 groups within 5 s, and for the
// elective-heavy school of 56 groups within 5 s; on every school that has a
// complete week, at most 0.5 s after the main pass's presolve ends (the
// constructed week is then complete). electives-56-two-a-day has none: its
// runs show how soon the main pass proves that a rule must bend (the main
// pass's solve time in "solves") and with how many repairs they end.
//
//   bench_optimizer [--school NAME]... [--seconds S] [--runs N] [--log DIR] [--param TEXT]
//
//   --school   generated-10, generated-30, generated-60, electives-56,
//              electives-56-two-a-day, secondary-56, or the path of a school
//              file (`schools/{id}.json`); repeat for several (default: all
//              but generated-10, and every file of the benchmark schools
//              folder, ../shared/bench-schools/)
//   --seconds  time limit of each run (default 60)
//   --runs     runs per school (default 5; 0 measures the model and the
//              construction only)
//   --log      keep CP-SAT's search log of every run in DIR
//   --param    extra CP-SAT parameters in text format (for example
//              "symmetry_level: 0"), merged into every solve of the run.
//              For measuring only: the program ships without them.

#include <cstdio>
#include <filesystem>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "quorvel_test/rostering_input.hpp"
#include "quorvel_test/school_files.hpp"
#include "run_series.hpp"

namespace {

using quorvel_application::rostering::WeeklyRosteringArgs;

std::optional<WeeklyRosteringArgs> school_named(const std::string& name) {
  if (name == "generated-10") return quorvel_test::generated_school(10);
  if (name == "generated-30") return quorvel_test::generated_school(30);
  if (name == "generated-60") return quorvel_test::generated_school(60);
  if (name == "electives-56") return quorvel_test::generated_elective_school();
  if (name == "electives-56-two-a-day") {
    return quorvel_test::generated_elective_school(quorvel_test::ElectiveSchoolMinimum::TwoEveryDay);
  }
  if (name == "secondary-56") return quorvel_test::generated_secondary_school();
  if (!std::filesystem::is_regular_file(name)) return std::nullopt;
  auto args = quorvel_test::rostering_args_of_file(name);
  if (!args) {
    std::printf("%s\n", args.error().c_str());
    return std::nullopt;
  }
  return std::move(*args);
}

// A school file goes by its file name without the extension.
std::string label_of(const std::string& name) {
  return std::filesystem::is_regular_file(name) ? std::filesystem::path(name).stem().string() : name;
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
  if (schools.empty()) {
    schools = {"generated-30", "generated-60", "electives-56", "secondary-56", "electives-56-two-a-day"};
    for (const auto& file : quorvel_test::bench_school_files()) schools.push_back(file.string());
  }
  bench::print_series_header(options);
  for (const std::string& name : schools) {
    const auto school = school_named(name);
    if (!school) {
      std::printf("%s: no such school\n", name.c_str());
      continue;
    }
    bench::run_series(label_of(name), *school, &bench::every_bend, options);
  }
  std::printf(
      "goals: first complete timetable within 2 s (generated-30), 5 s (generated-60, electives-56), and at most "
      "0.5 s after the main pass's presolve on every school with a complete week\n");
  return 0;
}
