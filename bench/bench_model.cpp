// Figures of the week model: how long building the elastic model of a
// generated school takes, and how big it is, for 10, 30 and 60 class groups.

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <vector>

#include "optimizer/model/elastic_model.hpp"
#include "quorvel_test/rostering_input.hpp"

namespace {

using Clock = std::chrono::steady_clock;
using quorvel_optimizer::build_elastic_model;

// Returns the wall time since start in seconds, taken from the monotonic steady clock.
double seconds_since(Clock::time_point start) { return std::chrono::duration<double>(Clock::now() - start).count(); }

// Holds the times over all rounds, and the size of the model from the last build.
struct Figures {
  double median_seconds = 0.0;
  double best_seconds = 0.0;
  int variables = 0;
  int constraints = 0;
  std::size_t relaxations = 0;
};

Figures measure(const quorvel_application::rostering::WeeklyRosteringArgs& args, bool include_soft) {
  // With nine rounds, the median is the fifth-fastest time (index 9 / 2 = 4).
  constexpr int rounds = 9;
  std::vector<double> times;
  Figures figures;
  for (int round = 0; round < rounds; ++round) {
    const auto start = Clock::now();
    auto elastic = build_elastic_model(args, include_soft, {});
    times.push_back(seconds_since(start));
    // A failed build returns right away with every figure at zero, and main prints it as a line of
    // zeros.
    if (!elastic) {
      std::printf("setup error: %s\n", elastic.error().message().c_str());
      return figures;
    }
    // The sizes are overwritten in each round, so the printed sizes are those of the last build.
    figures.variables = elastic->model.model().variables_size();
    figures.constraints = elastic->model.model().constraints_size();
    figures.relaxations = elastic->relaxations.size();
  }
  // After sorting, the middle entry is the median and the first entry is the best time.
  std::sort(times.begin(), times.end());
  figures.median_seconds = times[times.size() / 2];
  figures.best_seconds = times.front();
  return figures;
}

}  // namespace

int main() {
  // Each school size is measured twice: once without soft terms and once with them.
  for (int groups : {10, 30, 60}) {
    const auto args = quorvel_test::generated_school(groups);
    std::size_t requirements = 0;
    for (const auto& group : args.class_groups) requirements += group.weekly_subject_requirements.size();
    std::printf("%d class groups (%zu requirements, %zu teachers, %zu rooms, %zu slots):\n", groups, requirements,
                args.teachers.size(), args.rooms.size(), args.slots.size());
    for (bool include_soft : {false, true}) {
      const Figures figures = measure(args, include_soft);
      std::printf("  %-17s build %7.1f ms (best %7.1f ms)  %7d variables  %7d constraints  %5zu relaxations\n",
                  include_soft ? "with soft terms" : "without soft terms", figures.median_seconds * 1e3,
                  figures.best_seconds * 1e3, figures.variables, figures.constraints, figures.relaxations);
    }
  }
  return 0;
}
