#pragma once

// A fast construction of the week, used as the main pass's solution hint
// when the school has no saved roster: the lessons placed by an ejection
// chain search (lesson_search.hpp), then activities and on-call duties
// (duty_placement.hpp). It places every session it can without breaking a
// hard rule of the model, and also keeps each reserved room to one lesson a
// slot, the generic rooms enough for their slot, teachers out of their
// Blocked slots and the school's pins. A hint only steers the solver: it
// never changes which timetables the model admits.

#include <cstdint>
#include <vector>

#include "optimizer/model/variables.hpp"

namespace quorvel_optimizer {

struct ConstructedWeek {
  // By model variable number: the placement variables set true, and the
  // presence literals of the lessons placed.
  std::vector<bool> placed;
  // Weekly sessions of requirements and elective blocks placed, of those wanted.
  std::uint32_t sessions_placed = 0;
  std::uint32_t sessions_wanted = 0;
};

// `variables` must have been built in a model of `variable_count` variables.
ConstructedWeek construct_week(const WeeklyRosteringArgs& args, const Variables& variables, int variable_count);

// Hints every variable of the model: the placement variables as
// constructed, and every other variable with the value the model's
// constraints then give it, so that the hint is a complete solution. When
// no such completion exists, only the placement variables are hinted.
// Returns whether the hint is complete.
bool hint_constructed_week(CpModelBuilder& model, const Variables& variables, const ConstructedWeek& week);

}  // namespace quorvel_optimizer
