// The fixed-block run rules against every placement of a small week: CP-SAT
// enumerates what the rules allow, and that must be exactly the placements in
// which each day holds at most one unbroken run, every run has a length of
// the pattern, and no length is used on more days than the pattern lists it.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <set>
#include <vector>

#include "kelvane/ffi/solver.hpp"
#include "model_view.hpp"
#include "optimizer/model/block_patterns.hpp"
#include "quorvel_test/rostering_input.hpp"

namespace {

using namespace quorvel_optimizer;
using quorvel_common::TimeOfDay;
using quorvel_domain::school::DayOfWeek;
using quorvel_test::class_slot;

// Monday: three slots the item may use. Tuesday: three slots of which the
// middle one has no variable, so no run can pass through it.
struct SmallWeek {
  static constexpr int kPositions = 6;
  static constexpr int kUnusable = 4;  // Tuesday's middle slot

  CpModelBuilder model;
  DaySlots days;
  Occupancy occupancy;
  std::map<int, BoolVar> x;  // position -> variable, positions 0-2 Monday, 3-5 Tuesday

  SmallWeek() {
    for (int p = 0; p < kPositions; ++p) {
      const DayOfWeek day = p < 3 ? DayOfWeek::Monday : DayOfWeek::Tuesday;
      const auto hour = static_cast<std::uint8_t>(8 + p % 3);
      const RosteringSlot slot =
          class_slot(day, TimeOfDay::hm(hour, 0), TimeOfDay::hm(static_cast<std::uint8_t>(hour + 1), 0));
      days[day_number(slot)].push_back(slot);
      if (p == kUnusable) continue;
      x[p] = model.new_bool_var();
      occupancy[slot].push_back(x[p]);
    }
  }
};

// The lengths of the day's runs of occupied positions among `first` .. `first` + 2.
std::vector<int> runs_of_day(unsigned placement, int first) {
  std::vector<int> runs;
  int current = 0;
  for (int p = first; p < first + 3; ++p) {
    if (placement & (1u << p)) {
      ++current;
    } else if (current > 0) {
      runs.push_back(current);
      current = 0;
    }
  }
  if (current > 0) runs.push_back(current);
  return runs;
}

std::set<unsigned> expected_placements(const std::vector<std::uint8_t>& blocks) {
  std::map<int, int> allowed;
  for (std::uint8_t length : blocks) ++allowed[length];
  std::set<unsigned> placements;
  for (unsigned placement = 0; placement < (1u << SmallWeek::kPositions); ++placement) {
    if (placement & (1u << SmallWeek::kUnusable)) continue;
    std::map<int, int> used;
    bool fits = true;
    for (int first : {0, 3}) {
      const std::vector<int> runs = runs_of_day(placement, first);
      if (runs.size() > 1) fits = false;
      for (int run : runs) ++used[run];
    }
    for (const auto& [length, days] : used) fits = fits && days <= allowed[length];
    if (fits) placements.insert(placement);
  }
  return placements;
}

TEST(FixedBlockRuns, AllowExactlyOneRunADayOfThePatternsLengths) {
  const std::vector<std::vector<std::uint8_t>> patterns = {{2, 1}, {1, 1}, {3}, {2}, {1}, {2, 2}, {0, 1}, {}};
  for (const auto& blocks : patterns) {
    SCOPED_TRACE(::testing::PrintToString(std::vector<int>(blocks.begin(), blocks.end())));
    SmallWeek week;
    apply_fixed_blocks_runs(week.model, week.days, week.occupancy, blocks);

    operations_research::sat::SatParameters parameters;
    parameters.set_num_workers(1);
    parameters.set_enumerate_all_solutions(true);
    parameters.set_keep_all_feasible_solutions_in_presolve(true);
    parameters.set_max_time_in_seconds(60.0);
    std::set<unsigned> found;
    std::size_t solutions = 0;
    kelvane::ffi::Solver solver;
    const auto response = solver.solve(week.model.model(), parameters, [&](const model_view::CpSolverResponse& r) {
      unsigned placement = 0;
      for (const auto& [position, var] : week.x) {
        if (var.solution_value(r)) placement |= 1u << position;
      }
      found.insert(placement);
      ++solutions;
    });
    EXPECT_EQ(response.status(), operations_research::sat::OPTIMAL);
    EXPECT_EQ(found, expected_placements(blocks));
    // The run variables follow from the placement: one solution each.
    EXPECT_EQ(solutions, found.size());
  }
}

}  // namespace
