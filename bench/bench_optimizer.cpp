// Figures of whole optimizer runs on generated schools: for each school the
// size of its week model, then for each of several runs the time from the
// start of the run to the first complete timetable (every weekly session
// placed), the time before the main pass's search starts (model, day probe,
// transfer to the solver and CP-SAT's presolve), and how often a lesson of
// two or more periods changes rooms between its periods; last the median,
// minimum and maximum over the runs.
//
// Goals, with 8 workers: a first complete timetable for the generated
// school of 30 class groups within 2 s, of 60 groups within 5 s, and for the
// elective-heavy school of 56 groups within 5 s.
//
//   bench_optimizer [--seconds S] [--runs N] [--school NAME]... [--log DIR]
//                   [--param TEXT]
//
//   --seconds  time limit of each run (default 60)
//   --runs     runs per school (default 5)
//   --school   generated-10, generated-30, generated-60 or electives-56;
//              repeat for several (default: the last three)
//   --log      keep CP-SAT's search log of every run in DIR
//   --param    extra CP-SAT parameters in text format (for example
//              "symmetry_level: 0"), merged into every solve of the run.
//              For measuring only: the program ships without them.
//
// CP-SAT's log is always switched on (QUORVEL_CPSAT_LOG), because the time at
// which the search starts is read from it; the log goes to a file, not to
// the screen.

#include <fcntl.h>
#include <google/protobuf/text_format.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <limits>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

#include "optimizer/model/elastic_model.hpp"
#include "optimizer/run/solver_parameters.hpp"
#include "optimizer/run/streaming_solve.hpp"
#include "quorvel_test/rostering_input.hpp"

namespace {

using Clock = std::chrono::steady_clock;
using quorvel_application::optimizer::CancelFlag;
using quorvel_application::optimizer::RosterActivity;
using quorvel_application::optimizer::RosterProgress;
using quorvel_application::roster::RosterSolution;
using quorvel_application::rostering::RosteringSlot;
using quorvel_application::rostering::WeeklyRosteringArgs;
using quorvel_optimizer::CpModelProto;
using quorvel_optimizer::CpSolverResponse;
using quorvel_optimizer::Relaxation;
using quorvel_optimizer::SatParameters;
using quorvel_optimizer::SolutionConsumer;
using quorvel_optimizer::SolverSession;

double seconds_since(Clock::time_point start) { return std::chrono::duration<double>(Clock::now() - start).count(); }

struct Options {
  double seconds = 60.0;
  int runs = 5;
  std::vector<std::string> schools;
  std::optional<std::filesystem::path> log_dir;
  SatParameters extra;
  std::string extra_text;
};

std::optional<WeeklyRosteringArgs> school_named(const std::string& name) {
  if (name == "generated-10") return quorvel_test::generated_school(10);
  if (name == "generated-30") return quorvel_test::generated_school(30);
  if (name == "generated-60") return quorvel_test::generated_school(60);
  if (name == "electives-56") return quorvel_test::generated_elective_school();
  return std::nullopt;
}

// What one solve of a run did, in the run's seconds.
struct SolveTimes {
  bool probe = false;
  double called = 0.0;
  double returned = 0.0;
  double solver_wall = 0.0;  // CP-SAT's own wall time of the whole solve
};

// Watches every solution of the run's passes for the first one that drops
// no session. The week model's relaxation variables keep their numbers in
// every pass's model (pins add constraints only, soft terms come last), so
// the main model's Sessions slacks identify dropped sessions throughout.
class Watch {
 public:
  Watch(std::vector<std::int32_t> session_slacks, Clock::time_point start, const SatParameters& extra)
      : slacks_(std::move(session_slacks)), start_(start), extra_(extra) {}

  quorvel_optimizer::SolveRuntime runtime() {
    return {[this]() -> std::shared_ptr<SolverSession> {
              return std::make_shared<Session>(*this, quorvel_optimizer::new_cp_sat_session());
            },
            quorvel_optimizer::steady_run_clock()};
  }
  std::optional<double> first_complete() {
    std::lock_guard lock(mutex_);
    return first_complete_;
  }
  std::vector<SolveTimes> solves() {
    std::lock_guard lock(mutex_);
    return solves_;
  }

 private:
  struct Session final : SolverSession {
    Session(Watch& w, std::shared_ptr<SolverSession> real) : watch(w), inner(std::move(real)) {}
    CpSolverResponse solve(const CpModelProto& model, const SatParameters& parameters,
                           const SolutionConsumer& consumer) override {
      SatParameters merged = parameters;
      merged.MergeFrom(watch.extra_);
      SolveTimes times;
      times.probe = !consumer;
      times.called = seconds_since(watch.start_);
      CpSolverResponse result = consumer ? inner->solve(model, merged,
                                                        [&](const CpSolverResponse& r) {
                                                          watch.seen(r);
                                                          consumer(r);
                                                        })
                                         : inner->solve(model, merged, consumer);
      times.returned = seconds_since(watch.start_);
      times.solver_wall = result.wall_time();
      watch.took(times);
      return result;
    }
    void stop() override { inner->stop(); }
    std::optional<std::string> problem() const override { return inner->problem(); }
    Watch& watch;
    std::shared_ptr<SolverSession> inner;
  };

  void seen(const CpSolverResponse& r) {
    std::lock_guard lock(mutex_);
    if (first_complete_) return;
    for (std::int32_t slack : slacks_) {
      if (r.solution(slack) != 0) return;
    }
    first_complete_ = seconds_since(start_);
  }
  void took(const SolveTimes& times) {
    std::lock_guard lock(mutex_);
    solves_.push_back(times);
  }

  std::vector<std::int32_t> slacks_;
  Clock::time_point start_;
  const SatParameters& extra_;
  std::mutex mutex_;
  std::optional<double> first_complete_;
  std::vector<SolveTimes> solves_;
};

// CP-SAT's log of one run: for each solve, in order, when its presolve and
// its search started on CP-SAT's own clock.
struct LoggedSolve {
  std::optional<double> presolve_at;
  std::optional<double> search_at;
};

std::vector<LoggedSolve> read_log(const std::filesystem::path& file) {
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
// at a time.
struct RoomChanges {
  int steps = 0;    // pairs of consecutive periods of one lesson
  int changes = 0;  // of those, pairs in different rooms
};

RoomChanges room_changes(const WeeklyRosteringArgs& args, const RosterSolution& roster) {
  std::map<std::pair<int, quorvel_common::TimeOfDay>, int> position;  // (day, start) -> position in the day
  {
    std::map<int, std::vector<quorvel_common::TimeOfDay>> starts;
    for (const RosteringSlot& slot : args.slots) {
      if (slot.is_class()) starts[static_cast<int>(slot.day_of_week)].push_back(slot.start);
    }
    for (auto& [day, list] : starts) {
      std::sort(list.begin(), list.end());
      for (std::size_t k = 0; k < list.size(); ++k) position[{day, list[k]}] = static_cast<int>(k);
    }
  }
  // (lesson key, day) -> (position, room)
  std::map<std::tuple<quorvel_common::Uuid, quorvel_common::Uuid, int>, std::vector<std::pair<int, quorvel_common::Uuid>>>
      lessons;
  const auto add = [&](const quorvel_common::Uuid& owner, const quorvel_common::Uuid& subject,
                       const RosteringSlot& slot, const quorvel_common::Uuid& room) {
    const int day = static_cast<int>(slot.day_of_week);
    lessons[{owner, subject, day}].emplace_back(position[{day, slot.start}], room);
  };
  for (const auto& assignment : roster.assignments) {
    add(assignment.class_group_id, assignment.subject_id, assignment.slot, assignment.room_id);
  }
  for (const auto& session : roster.elective_sessions) {
    for (const auto& subject : session.subject_sessions) add(session.block_id, subject.subject_id, session.slot, subject.room_id);
  }
  RoomChanges counted;
  for (auto& [key, periods] : lessons) {
    std::sort(periods.begin(), periods.end());
    for (std::size_t k = 1; k < periods.size(); ++k) {
      if (periods[k].first != periods[k - 1].first + 1) continue;
      ++counted.steps;
      if (periods[k].second != periods[k - 1].second) ++counted.changes;
    }
  }
  return counted;
}

struct RunFigures {
  std::optional<double> first_complete;
  std::optional<double> search_starts;
  std::optional<double> presolve;
  RoomChanges rooms;
  std::string outcome;
};

RunFigures run_once(const WeeklyRosteringArgs& args, const std::vector<std::int32_t>& slacks, const Options& options,
                    const std::filesystem::path& log_file) {
  std::uint32_t streamed = 0;
  const quorvel_application::optimizer::ProgressSink progress = [&](const RosterProgress&) { ++streamed; };
  const quorvel_application::optimizer::ActivitySink activity = [](const RosterActivity&) {};
  const CancelFlag cancel;

  std::fflush(stdout);
  const int screen = dup(STDOUT_FILENO);
  const int log = open(log_file.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  dup2(log, STDOUT_FILENO);
  close(log);
  const auto start = Clock::now();
  Watch watch(slacks, start, options.extra);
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
    if (i < logged.size() && logged[i].search_at) {
      figures.search_starts = solver_start + *logged[i].search_at;
      if (logged[i].presolve_at) figures.presolve = *logged[i].search_at - *logged[i].presolve_at;
    }
    break;  // the main pass is the first solve with a consumer
  }
  if (outcome) {
    figures.rooms = room_changes(args, outcome->roster);
    figures.outcome = std::string(to_string(outcome->roster.metadata.status)) + " with " +
                      std::to_string(outcome->roster.repairs.size()) + " repairs, " + std::to_string(streamed) +
                      " solutions, run " + std::to_string(total).substr(0, 5) + " s";
  } else {
    figures.outcome = "setup error: " + outcome.error().message();
  }
  return figures;
}

std::string seconds_text(std::optional<double> value) {
  if (!value) return "never";
  char text[32];
  std::snprintf(text, sizeof text, "%.2f s", *value);
  return text;
}

// Median, minimum and maximum; a run that never got there counts as later
// than every other.
std::string spread_text(std::vector<std::optional<double>> values) {
  std::sort(values.begin(), values.end(), [](const auto& a, const auto& b) {
    if (!a || !b) return a.has_value() && !b.has_value();
    return *a < *b;
  });
  if (values.empty()) return "no runs";
  return "median " + seconds_text(values[values.size() / 2]) + ", min " + seconds_text(values.front()) + ", max " +
         seconds_text(values.back());
}

double load_average() {
  double loads[1] = {0.0};
  return getloadavg(loads, 1) == 1 ? loads[0] : -1.0;
}

void bench_school(const std::string& name, const Options& options) {
  const auto school = school_named(name);
  if (!school) {
    std::printf("%s: no such school\n", name.c_str());
    return;
  }
  const WeeklyRosteringArgs& args = *school;
  std::size_t requirements = 0;
  for (const auto& group : args.class_groups) requirements += group.weekly_subject_requirements.size();
  std::printf("== %s: %zu class groups, %u weekly sessions (%zu requirements, %zu elective blocks), %zu teachers, "
              "%zu rooms\n",
              name.c_str(), args.class_groups.size(), quorvel_optimizer::count_sessions(args), requirements,
              args.elective_blocks.size(), args.teachers.size(), args.rooms.size());

  const auto built_at = Clock::now();
  auto main_model = quorvel_optimizer::build_elastic_model(args, false, {});
  const double build_seconds = seconds_since(built_at);
  if (!main_model) {
    std::printf("  setup error: %s\n", main_model.error().message().c_str());
    return;
  }
  std::printf("  main model: %d variables, %d constraints, built in %.3f s\n", main_model->model.model().variables_size(),
              main_model->model.model().constraints_size(), build_seconds);
  std::vector<std::int32_t> slacks;
  for (const Relaxation& relaxation : main_model->relaxations) {
    if (const auto* s = std::get_if<Relaxation::Sessions>(&relaxation.variant)) slacks.push_back(s->slack.index);
  }

  std::vector<std::optional<double>> first_complete;
  std::vector<std::optional<double>> search_starts;
  RoomChanges rooms;
  for (int run = 1; run <= options.runs; ++run) {
    const std::filesystem::path log_file =
        (options.log_dir ? *options.log_dir : std::filesystem::temp_directory_path()) /
        (options.log_dir ? name + "-run" + std::to_string(run) + ".log" : "bench_optimizer_cpsat.log");
    const double load = load_average();
    const RunFigures figures = run_once(args, slacks, options, log_file);
    first_complete.push_back(figures.first_complete);
    search_starts.push_back(figures.search_starts);
    rooms.steps += figures.rooms.steps;
    rooms.changes += figures.rooms.changes;
    std::printf("  run %d (load %.1f): first complete timetable %s; search starts %s (presolve %s); "
                "rooms changed in %d of %d double-period steps; %s\n",
                run, load, seconds_text(figures.first_complete).c_str(), seconds_text(figures.search_starts).c_str(),
                seconds_text(figures.presolve).c_str(), figures.rooms.changes, figures.rooms.steps,
                figures.outcome.c_str());
    std::fflush(stdout);
  }
  const auto reached = std::count_if(first_complete.begin(), first_complete.end(), [](const auto& v) { return v; });
  std::printf("  first complete timetable: %s; reached in %td of %d runs\n", spread_text(first_complete).c_str(),
              reached, options.runs);
  std::printf("  search starts: %s\n", spread_text(search_starts).c_str());
  std::printf("  rooms changed in %d of %d double-period steps\n", rooms.changes, rooms.steps);
}

std::optional<Options> parse(int argc, char** argv) {
  Options options;
  for (int i = 1; i < argc; ++i) {
    const std::string flag = argv[i];
    if (i + 1 >= argc) return std::nullopt;
    const std::string value = argv[++i];
    if (flag == "--seconds") {
      options.seconds = std::atof(value.c_str());
    } else if (flag == "--runs") {
      options.runs = std::max(1, std::atoi(value.c_str()));
    } else if (flag == "--school") {
      options.schools.push_back(value);
    } else if (flag == "--log") {
      options.log_dir = value;
      std::filesystem::create_directories(value);
    } else if (flag == "--param") {
      if (!google::protobuf::TextFormat::MergeFromString(value, &options.extra)) return std::nullopt;
      options.extra_text += (options.extra_text.empty() ? "" : " ") + value;
    } else {
      return std::nullopt;
    }
  }
  if (options.schools.empty()) options.schools = {"generated-30", "generated-60", "electives-56"};
  return options;
}

}  // namespace

int main(int argc, char** argv) {
  const auto options = parse(argc, argv);
  if (!options) {
    std::fprintf(stderr,
                 "usage: bench_optimizer [--seconds S] [--runs N] [--school NAME]... [--log DIR] [--param TEXT]\n");
    return 2;
  }
  setenv("QUORVEL_CPSAT_LOG", "1", 1);
  std::printf("workers: %d, time limit per run: %.0f s, %d runs per school%s%s\n",
              quorvel_optimizer::solver_parameters(std::nullopt).num_workers(), options->seconds, options->runs,
              options->extra_text.empty() ? "" : ", extra parameters: ", options->extra_text.c_str());
  for (const std::string& school : options->schools) bench_school(school, *options);
  std::printf("goals: first complete timetable within 2 s (generated-30), 5 s (generated-60, electives-56)\n");
  return 0;
}
