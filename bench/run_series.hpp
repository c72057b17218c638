#pragma once

// Several whole optimizer runs of one school, as the optimizer benchmarks
// measure them. Before the runs: the size of the main pass's model, and the
// construction of the week (its time and the sessions it placed). For each
// run, with the machine's load average when it started: the time to the
// first complete timetable; when the main pass's solve was called, when
// CP-SAT began on it, its presolve and when its search started; and how
// often a lesson of two or more periods changes rooms
// between its periods. Last the median, minimum and maximum over the runs,
// beside the construction's figures again. With no runs (`--runs 0`) only
// the model and the construction are measured.
//
// CP-SAT's log is switched on (QUORVEL_CPSAT_LOG), because the time at which
// the search starts is read from it; while a run lasts the program's
// standard output goes to a log file, not to the screen.

#include <fcntl.h>
#include <google/protobuf/text_format.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "application/rostering/count_sessions.hpp"
#include "optimizer/construction/week_construction.hpp"
#include "optimizer/model/elastic_model.hpp"
#include "optimizer/model/week_queries.hpp"
#include "optimizer/run/solver_parameters.hpp"
#include "solve_watch.hpp"

namespace bench {

struct SeriesOptions {
  double seconds = 60.0;
  int runs = 5;
  std::optional<std::filesystem::path> log_dir;
  // For measuring only, never shipped: extra solver parameters, and a main
  // pass without its solution hint.
  quorvel_optimizer::SatParameters extra;
  std::string extra_text;
  bool without_hints = false;
};

// Reads one of the flags every optimizer benchmark takes (--seconds,
// --runs, --log, --param, --hints); false when `flag` is none of them or
// its value is unreadable.
inline bool read_series_flag(const std::string& flag, const std::string& value, SeriesOptions& options) {
  if (flag == "--hints") {
    if (value != "on" && value != "off") return false;
    options.without_hints = value == "off";
  } else if (flag == "--seconds") {
    options.seconds = std::atof(value.c_str());
  } else if (flag == "--runs") {
    options.runs = std::max(0, std::atoi(value.c_str()));
  } else if (flag == "--log") {
    options.log_dir = value;
    std::filesystem::create_directories(value);
  } else if (flag == "--param") {
    if (!google::protobuf::TextFormat::MergeFromString(value, &options.extra)) return false;
    options.extra_text += (options.extra_text.empty() ? "" : " ") + value;
  } else {
    return false;
  }
  return true;
}

inline constexpr const char* series_flags_usage =
    "[--seconds S] [--runs N] [--log DIR] [--param TEXT] [--hints on|off]";

// What every series prints first: workers, time limit, runs, extra parameters.
inline void print_series_header(const SeriesOptions& options) {
  setenv("QUORVEL_CPSAT_LOG", "1", 1);
  std::printf("workers: %d, time limit per run: %.0f s, %d runs per school%s%s%s\n",
              quorvel_optimizer::solver_parameters(std::nullopt).num_workers(), options.seconds, options.runs,
              options.extra_text.empty() ? "" : ", extra parameters (measuring only): ", options.extra_text.c_str(),
              options.without_hints ? ", main pass without its hint (measuring only)" : "");
}

inline std::string load_average() {
  std::ifstream file("/proc/loadavg");
  std::string one, five, fifteen;
  file >> one >> five >> fifteen;
  return one + " " + five + " " + fifteen;
}

// CP-SAT's log of one run: for each solve, in order, when its presolve and
// its search started on CP-SAT's own clock.
struct LoggedSolve {
  std::optional<double> presolve_at;
  std::optional<double> search_at;
};

inline std::vector<LoggedSolve> read_log(const std::filesystem::path& file) {
  std::vector<LoggedSolve> solves;
  std::ifstream in(file);
  std::string line;
  const auto seconds_after = [&](const std::string& marker) -> std::optional<double> {
    const auto at = line.find(marker);
    if (at == std::string::npos) return std::nullopt;
    return std::atof(line.c_str() + at + marker.size());
  };
  while (std::getline(in, line)) {
    if (line.find("Starting CP-SAT solver") != std::string::npos) solves.emplace_back();
    if (solves.empty()) continue;
    if (auto at = seconds_after("Starting presolve at ")) solves.back().presolve_at = at;
    if (auto at = seconds_after("Starting search at ")) solves.back().search_at = at;
  }
  return solves;
}

// Lessons of two or more consecutive periods that change rooms between two
// of their periods: class requirements and elective subject groups, one day
// at a time; apart for lessons in generic rooms (which the matching after
// the solve gives out slot by slot) and in rooms reserved for the subject
// (which the solver chooses).
struct RoomChanges {
  int steps = 0;    // pairs of consecutive periods of one lesson
  int changes = 0;  // of those, pairs in different rooms
  int generic_steps = 0;
  int generic_changes = 0;

  void add(const RoomChanges& other) {
    steps += other.steps;
    changes += other.changes;
    generic_steps += other.generic_steps;
    generic_changes += other.generic_changes;
  }
  std::string text() const {
    return std::to_string(changes) + " of " + std::to_string(steps) + " double-period steps (generic rooms " +
           std::to_string(generic_changes) + " of " + std::to_string(generic_steps) + ", reserved rooms " +
           std::to_string(changes - generic_changes) + " of " + std::to_string(steps - generic_steps) + ")";
  }
};

inline RoomChanges room_changes(const quorvel_application::rostering::WeeklyRosteringArgs& args,
                                const quorvel_application::roster::RosterSolution& roster) {
  using quorvel_application::rostering::RosteringSlot;
  using quorvel_common::TimeOfDay;
  using quorvel_common::Uuid;
  std::map<std::pair<int, TimeOfDay>, int> position;  // (day, start) -> position in the day
  for (const auto& [day, slots] : quorvel_optimizer::ordered_class_slots_by_day(args)) {
    int next = 0;
    for (const RosteringSlot& slot : slots) {
      if (position.try_emplace({day, slot.start}, next).second) ++next;
    }
  }
  std::set<Uuid> generic;
  for (const auto& room : args.rooms) {
    if (room.subject_ids.empty()) generic.insert(room.id);
  }
  // (owner, subject, day) -> (position, room)
  std::map<std::tuple<Uuid, Uuid, int>, std::vector<std::pair<int, Uuid>>> lessons;
  const auto add = [&](const Uuid& owner, const Uuid& subject, const RosteringSlot& slot, const Uuid& room) {
    const int day = quorvel_optimizer::day_number(slot);
    lessons[{owner, subject, day}].emplace_back(position[{day, slot.start}], room);
  };
  for (const auto& assignment : roster.assignments) {
    add(assignment.class_group_id, assignment.subject_id, assignment.slot, assignment.room_id);
  }
  for (const auto& session : roster.elective_sessions) {
    for (const auto& subject : session.subject_sessions) {
      add(session.block_id, subject.subject_id, session.slot, subject.room_id);
    }
  }
  RoomChanges counted;
  for (auto& [key, periods] : lessons) {
    std::sort(periods.begin(), periods.end());
    for (std::size_t k = 1; k < periods.size(); ++k) {
      if (periods[k].first != periods[k - 1].first + 1) continue;
      const bool changed = periods[k].second != periods[k - 1].second;
      ++counted.steps;
      counted.changes += changed ? 1 : 0;
      if (generic.contains(periods[k].second) && generic.contains(periods[k - 1].second)) {
        ++counted.generic_steps;
        counted.generic_changes += changed ? 1 : 0;
      }
    }
  }
  return counted;
}

struct RunFigures {
  std::optional<double> first_complete;
  // The main pass, on the run's clock: when its solve was called (after the
  // model, the construction and the day probe), when CP-SAT began (after the
  // transfer of the model to the solver), how long its presolve took, and
  // when its search started.
  std::optional<double> solve_called;
  std::optional<double> solver_began;
  std::optional<double> presolve;
  std::optional<double> search_starts;
  RoomChanges rooms;
  std::string outcome;
};

inline RunFigures run_once(const quorvel_application::rostering::WeeklyRosteringArgs& args,
                           const std::vector<kelvane::builder::IntVar>& watched, const SeriesOptions& options,
                           const std::filesystem::path& log_file,
                           const quorvel_application::optimizer::ActivitySink& activity) {
  std::uint32_t streamed = 0;
  const quorvel_application::optimizer::ProgressSink progress = [&](const auto&) { ++streamed; };
  const quorvel_application::optimizer::CancelFlag cancel;

  std::fflush(stdout);
  const int screen = dup(STDOUT_FILENO);
  const int log = open(log_file.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  dup2(log, STDOUT_FILENO);
  close(log);
  const auto start = Clock::now();
  Watch watch(watched, start, options.extra, options.without_hints);
  const auto outcome = quorvel_optimizer::solve_elastic_streaming(args, options.seconds, cancel, nullptr, progress,
                                                                  activity, watch.runtime());
  const double total = seconds_since(start);
  std::fflush(stdout);
  dup2(screen, STDOUT_FILENO);
  close(screen);

  RunFigures figures;
  figures.first_complete = watch.first_complete();
  const std::vector<SolveTimes> solves = watch.solves();
  const std::vector<LoggedSolve> logged = read_log(log_file);
  for (std::size_t i = 0; i < solves.size(); ++i) {
    if (solves[i].probe) continue;
    // CP-SAT's clock starts after the model has reached it; its wall time
    // at the end dates that start on the run's clock.
    const double solver_start = solves[i].returned - solves[i].solver_wall;
    figures.solve_called = solves[i].called;
    figures.solver_began = solver_start;
    if (i < logged.size() && logged[i].search_at) {
      figures.search_starts = solver_start + *logged[i].search_at;
      if (logged[i].presolve_at) figures.presolve = *logged[i].search_at - *logged[i].presolve_at;
    }
    break;  // the main pass is the first solve with a consumer
  }
  if (outcome) {
    figures.rooms = room_changes(args, outcome->roster);
    const auto penalty = watch.best_penalty();
    char text[200];
    std::snprintf(text, sizeof text, "%s with %zu repairs, penalty %s, %u solutions, run %.1f s (solves: %s s)",
                  std::string(to_string(outcome->roster.metadata.status)).c_str(), outcome->roster.repairs.size(),
                  penalty ? std::to_string(*penalty).c_str() : "none", streamed, total, watch.phases().c_str());
    figures.outcome = text;
  } else {
    figures.outcome = "setup error: " + outcome.error().message();
  }
  return figures;
}

inline std::string seconds_text(std::optional<double> value) {
  if (!value) return "never";
  char text[32];
  std::snprintf(text, sizeof text, "%.2f s", *value);
  return text;
}

// Median, minimum and maximum; a run that never got there counts as later
// than every other.
inline std::string spread_text(std::vector<std::optional<double>> values) {
  std::sort(values.begin(), values.end(), [](const auto& a, const auto& b) {
    if (!a || !b) return a.has_value() && !b.has_value();
    return *a < *b;
  });
  if (values.empty()) return "no runs";
  return "median " + seconds_text(values[values.size() / 2]) + ", min " + seconds_text(values.front()) + ", max " +
         seconds_text(values.back());
}

// How many of `watched` the model's hint gives a value other than 0.
inline std::size_t hinted_nonzero(const kelvane::builder::CpModelBuilder& model,
                                  const std::vector<kelvane::builder::IntVar>& watched) {
  std::set<std::int32_t> nonzero;
  const auto& hint = model.model().solution_hint();
  for (int k = 0; k < hint.vars_size(); ++k) {
    if (hint.values(k) != 0) nonzero.insert(hint.vars(k));
  }
  return static_cast<std::size_t>(
      std::count_if(watched.begin(), watched.end(), [&](const auto& var) { return nonzero.contains(var.index); }));
}

// The model's size and the construction, then `options.runs` runs of the
// school. `watched`: the main model's variables that are all 0 in a
// complete timetable.
using WatchedOf = std::vector<kelvane::builder::IntVar> (*)(const quorvel_optimizer::ElasticModel&);

inline void run_series(
    const std::string& name, const quorvel_application::rostering::WeeklyRosteringArgs& args, WatchedOf watched_of,
    const SeriesOptions& options, const quorvel_application::optimizer::ActivitySink& activity = [](const auto&) {}) {
  std::size_t requirements = 0;
  for (const auto& group : args.class_groups) requirements += group.weekly_subject_requirements.size();
  std::printf(
      "== %s: %zu class groups, %u weekly sessions (%zu requirements, %zu elective blocks), %zu teachers, "
      "%zu rooms\n",
      name.c_str(), args.class_groups.size(), quorvel_application::rostering::count_sessions(args), requirements,
      args.elective_blocks.size(), args.teachers.size(), args.rooms.size());

  auto started = Clock::now();
  auto main_model = quorvel_optimizer::build_elastic_model(args, false, {});
  const double build_seconds = seconds_since(started);
  if (!main_model) {
    std::printf("  setup error: %s\n", main_model.error().message().c_str());
    return;
  }
  std::printf("  main model: %d variables, %d constraints, built in %.3f s\n",
              main_model->model.model().variables_size(), main_model->model.model().constraints_size(), build_seconds);
  started = Clock::now();
  const auto week =
      quorvel_optimizer::construct_week(args, main_model->variables, main_model->model.model().variables_size());
  const double construct_seconds = seconds_since(started);
  started = Clock::now();
  const bool complete = quorvel_optimizer::hint_constructed_week(main_model->model, main_model->variables, week);
  const double hint_seconds = seconds_since(started);
  const std::vector<kelvane::builder::IntVar> watched = watched_of(*main_model);
  std::printf("  construction: %u of %u sessions placed in %.3f s; hint %s in %.3f s%s\n", week.sessions_placed,
              week.sessions_wanted, construct_seconds, complete ? "completed" : "left partial", hint_seconds,
              complete ? (", " + std::to_string(hinted_nonzero(main_model->model, watched)) + " of " +
                          std::to_string(watched.size()) + " watched measures not 0 in it")
                             .c_str()
                       : "");

  std::vector<std::optional<double>> first_complete;
  std::vector<std::optional<double>> search_starts;
  RoomChanges rooms;
  for (int run = 1; run <= options.runs; ++run) {
    const std::filesystem::path log_file =
        options.log_dir ? *options.log_dir / (name + "-run" + std::to_string(run) + ".log")
                        : std::filesystem::temp_directory_path() / ("bench_cpsat_" + std::to_string(getpid()) + ".log");
    const std::string load = load_average();
    const RunFigures figures = run_once(args, watched, options, log_file, activity);
    if (!options.log_dir) std::filesystem::remove(log_file);
    first_complete.push_back(figures.first_complete);
    search_starts.push_back(figures.search_starts);
    rooms.add(figures.rooms);
    std::printf(
        "  run %d (load %s): first complete timetable %s; main pass called at %s, CP-SAT began %s, "
        "presolve %s, search starts %s; rooms changed in %s; %s\n",
        run, load.c_str(), seconds_text(figures.first_complete).c_str(), seconds_text(figures.solve_called).c_str(),
        seconds_text(figures.solver_began).c_str(), seconds_text(figures.presolve).c_str(),
        seconds_text(figures.search_starts).c_str(), figures.rooms.text().c_str(), figures.outcome.c_str());
    std::fflush(stdout);
  }
  const auto reached = std::count_if(first_complete.begin(), first_complete.end(), [](const auto& v) { return v; });
  std::printf("  first complete timetable: %s; reached in %td of %d runs; construction %u of %u sessions in %.3f s\n",
              spread_text(first_complete).c_str(), reached, options.runs, week.sessions_placed, week.sessions_wanted,
              construct_seconds);
  std::printf("  search starts: %s\n", spread_text(search_starts).c_str());
  std::printf("  rooms changed in %s\n", rooms.text().c_str());
}

}  // namespace bench
