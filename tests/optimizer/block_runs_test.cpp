// The fixed-block run rules against every placement of a small week: CP-SAT
// enumerates what the rules allow, and that must be exactly the placements in
// which each day holds at most one unbroken run, every run has a length of
// the pattern, and no length is used on more days than the pattern lists it;
// and exactly what the rules as first written allow (a run variable for
// every start and every length, each with its neighbours, the lengths
// outside the pattern forbidden), placement variable by placement variable.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <map>
#include <set>
#include <vector>

#include "kelvane/ffi/solver.hpp"
#include "model_view.hpp"
#include "optimizer/model/block_patterns.hpp"
#include "optimizer/model/linear_rules.hpp"
#include "quorvel_test/rostering_input.hpp"

namespace {

using namespace quorvel_optimizer;
using quorvel_common::TimeOfDay;
using quorvel_domain::school::DayOfWeek;
using quorvel_test::class_slot;

// Monday: three slots, the middle one with two room choices. Tuesday: three
// slots of which the middle one has no variable, so no run can pass through
// it. Wednesday: four slots.
struct SmallWeek {
  static constexpr int kPositions = 10;
  static constexpr int kUnusable = 4;    // Tuesday's middle slot
  static constexpr int kTwoChoices = 1;  // Monday's middle slot
  static constexpr int kDayStarts[] = {0, 3, 6, kPositions};

  CpModelBuilder model;
  DaySlots days;
  Occupancy occupancy;
  std::map<int, std::vector<BoolVar>> x;  // position -> its variables (room choices)
  std::vector<BoolVar> placement;         // every placement variable

  SmallWeek() {
    const DayOfWeek week_days[] = {DayOfWeek::Monday, DayOfWeek::Tuesday, DayOfWeek::Wednesday};
    for (int d = 0; d < 3; ++d) {
      for (int p = kDayStarts[d]; p < kDayStarts[d + 1]; ++p) {
        const auto hour = static_cast<std::uint8_t>(8 + p - kDayStarts[d]);
        const RosteringSlot slot =
            class_slot(week_days[d], TimeOfDay::hm(hour, 0), TimeOfDay::hm(static_cast<std::uint8_t>(hour + 1), 0));
        days[day_number(slot)].push_back(slot);
        if (p == kUnusable) continue;
        for (int choice = 0; choice < (p == kTwoChoices ? 2 : 1); ++choice) {
          const BoolVar var = model.new_bool_var();
          x[p].push_back(var);
          placement.push_back(var);
          occupancy[slot].push_back(var);
        }
        // One session a slot, as the class group's clash rule makes it.
        if (x[p].size() >= 2) add_at_most_one(model, x[p]);
      }
    }
  }

  LinearExpr at(int position) const {
    const auto found = x.find(position);
    return found == x.end() ? LinearExpr() : kelvane::builder::sum(found->second);
  }
};

// The rules as first written: for every day, start k and length h a run
// variable, true exactly when k .. k+h-1 are occupied and the neighbours
// free; at most one run a day; each length at most as often as the pattern
// lists it, lengths up to the longest day forbidden when the pattern lacks
// them.
void first_written_runs(SmallWeek& week, const std::vector<std::uint8_t>& blocks) {
  std::map<int, std::int64_t> allowed;
  for (std::uint8_t length : blocks) ++allowed[length];
  int longest = blocks.empty() ? 0 : *std::max_element(blocks.begin(), blocks.end());
  std::map<int, std::vector<BoolVar>> by_length;
  for (int d = 0; d < 3; ++d) {
    const int first = SmallWeek::kDayStarts[d];
    const int n = SmallWeek::kDayStarts[d + 1] - first;
    longest = std::max(longest, n);
    std::vector<BoolVar> day_runs;
    for (int k = 0; k < n; ++k) {
      for (int h = 1; k + h <= n; ++h) {
        const BoolVar y = week.model.new_bool_var();
        LinearExpr all;
        std::int64_t terms = 0;
        for (int q = k; q < k + h; ++q) {
          week.model.add_le(y, week.at(first + q));
          all += week.at(first + q);
          ++terms;
        }
        if (k > 0) {
          add_at_most(week.model, plus(y, week.at(first + k - 1)), 1);
          all += LinearExpr::constant(1);
          all += -week.at(first + k - 1);
          ++terms;
        }
        if (k + h < n) {
          add_at_most(week.model, plus(y, week.at(first + k + h)), 1);
          all += LinearExpr::constant(1);
          all += -week.at(first + k + h);
          ++terms;
        }
        all += LinearExpr::constant(-(terms - 1));
        week.model.add_ge(y, all);
        by_length[h].push_back(y);
        day_runs.push_back(y);
      }
    }
    add_at_most_one(week.model, day_runs);
  }
  for (int length = 1; length <= longest; ++length) {
    add_at_most(week.model, kelvane::builder::sum(by_length[length]), allowed[length]);
  }
}

// The lengths of the runs of occupied positions among [first, end).
std::vector<int> runs_of_day(unsigned occupied, int first, int end) {
  std::vector<int> runs;
  int current = 0;
  for (int p = first; p < end; ++p) {
    if (occupied & (1u << p)) {
      ++current;
    } else if (current > 0) {
      runs.push_back(current);
      current = 0;
    }
  }
  if (current > 0) runs.push_back(current);
  return runs;
}

std::set<unsigned> expected_occupancies(const std::vector<std::uint8_t>& blocks) {
  std::map<int, int> allowed;
  for (std::uint8_t length : blocks) ++allowed[length];
  std::set<unsigned> placements;
  for (unsigned occupied = 0; occupied < (1u << SmallWeek::kPositions); ++occupied) {
    if (occupied & (1u << SmallWeek::kUnusable)) continue;
    std::map<int, int> used;
    bool fits = true;
    for (int d = 0; d < 3; ++d) {
      const std::vector<int> runs = runs_of_day(occupied, SmallWeek::kDayStarts[d], SmallWeek::kDayStarts[d + 1]);
      if (runs.size() > 1) fits = false;
      for (int run : runs) ++used[run];
    }
    for (const auto& [length, days] : used) fits = fits && days <= allowed[length];
    if (fits) placements.insert(occupied);
  }
  return placements;
}

struct Enumerated {
  std::set<std::vector<bool>> placements;  // values of the placement variables
  std::size_t solutions = 0;
};

Enumerated enumerate(const SmallWeek& week) {
  operations_research::sat::SatParameters parameters;
  parameters.set_num_workers(1);
  parameters.set_enumerate_all_solutions(true);
  parameters.set_keep_all_feasible_solutions_in_presolve(true);
  Enumerated found;
  kelvane::ffi::Solver solver;
  const auto response = solver.solve(week.model.model(), parameters, [&](const model_view::CpSolverResponse& r) {
    std::vector<bool> values;
    for (const BoolVar& var : week.placement) values.push_back(var.solution_value(r));
    found.placements.insert(values);
    ++found.solutions;
  });
  EXPECT_EQ(response.status(), operations_research::sat::OPTIMAL);
  return found;
}

unsigned occupied_positions(const SmallWeek& week, const std::vector<bool>& values) {
  unsigned occupied = 0;
  std::size_t v = 0;
  for (const auto& [position, vars] : week.x) {
    for (std::size_t choice = 0; choice < vars.size(); ++choice) {
      if (values[v++]) occupied |= 1u << position;
    }
  }
  return occupied;
}

TEST(FixedBlockRuns, AllowExactlyOneRunADayOfThePatternsLengthsAsFirstWritten) {
  const std::vector<std::vector<std::uint8_t>> patterns = {{2, 1}, {1, 1}, {3},       {2},    {1},          {2, 2},
                                                           {0, 1}, {},     {1, 2, 1}, {3, 1}, {1, 1, 1, 1}, {4, 2}};
  for (const auto& blocks : patterns) {
    SCOPED_TRACE(::testing::PrintToString(std::vector<int>(blocks.begin(), blocks.end())));
    SmallWeek week;
    apply_fixed_blocks_runs(week.model, week.days, week.occupancy, blocks);
    const Enumerated found = enumerate(week);
    // The run variables, where there are any, follow from the placement.
    EXPECT_EQ(found.solutions, found.placements.size());

    std::set<unsigned> occupancies;
    for (const auto& values : found.placements) occupancies.insert(occupied_positions(week, values));
    EXPECT_EQ(occupancies, expected_occupancies(blocks));

    SmallWeek reference;
    first_written_runs(reference, blocks);
    EXPECT_EQ(found.placements, enumerate(reference).placements);
  }
}

}  // namespace
