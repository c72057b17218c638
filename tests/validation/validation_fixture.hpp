#pragma once

#include <algorithm>
#include <cstdint>
#include <optional>
#include <ostream>
#include <random>
#include <string>
#include <vector>

#include <fmt/format.h>
#include <gtest/gtest.h>

#include "application/rostering/weekly_rostering_args.hpp"
#include "application/validation/feasibility_check.hpp"
#include "application/validation/validation_issue.hpp"
#include "quorvel_test/rostering_input.hpp"

namespace quorvel_application::validation {

// Issues print as "CODE entity {params}" in failure messages.
inline void PrintTo(const ValidationIssue& issue, std::ostream* out) {
  *out << issue.code << " " << (issue.entity_id ? issue.entity_id->to_string() : "-") << " ";
  nlohmann::json params = nlohmann::json::object();
  for (const auto& [key, value] : issue.params) params[key] = value;
  *out << params.dump();
}

}  // namespace quorvel_application::validation

// Runs the feasibility checks over rostering input for the check tables.
namespace validation_fixture {

using namespace quorvel_test;  // the input builders
using quorvel_application::validation::FeasibilityCheck;
using quorvel_application::validation::ValidationContext;
using quorvel_application::validation::ValidationIssue;
using Issues = std::vector<ValidationIssue>;

inline std::uint32_t count_class_slots(const WeeklyRosteringArgs& args) {
  return static_cast<std::uint32_t>(
      std::count_if(args.slots.begin(), args.slots.end(), [](const RosteringSlot& s) { return s.is_class(); }));
}

// Runs one check as validate_rostering would, and again over the slots in
// other orders, which must not change what it finds.
inline Issues run(const FeasibilityCheck& check, const WeeklyRosteringArgs& args) {
  const Issues issues = check.evaluate(ValidationContext{args, count_class_slots(args)});
  WeeklyRosteringArgs shuffled = args;
  std::mt19937 order(7);
  for (int round = 0; round < 3; ++round) {
    std::shuffle(shuffled.slots.begin(), shuffled.slots.end(), order);
    EXPECT_EQ(check.evaluate(ValidationContext{shuffled, count_class_slots(shuffled)}), issues)
        << "the result depends on the order of the slots";
  }
  return issues;
}

// One row of a check's table: what the case shows, its input, what it finds.
struct Case {
  std::string shows;
  WeeklyRosteringArgs args;
  Issues expected;
};

inline void expect_cases(const FeasibilityCheck& check, const std::vector<Case>& cases) {
  for (const Case& c : cases) {
    SCOPED_TRACE(c.shows);
    EXPECT_EQ(run(check, c.args), c.expected);
  }
}

}  // namespace validation_fixture
