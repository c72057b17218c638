/*
 * Test helpers that build a week's elastic model, minimise it with the solver and read the answer
 * back. solve builds the model and minimises its penalty, plus the preferences when soft rules are
 * included, then pairs the model with the response. The SolvedWeek accessors query that pair: the
 * slots chosen for lessons or elective meetings in time order, the relaxations the response
 * activates, and the penalty recomputed from its terms.
 */
#include "solved_week.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

namespace solved_week {

// Sort comparator: the day of week decides first, and the start time only breaks ties within one
// day.
bool earlier(const RosteringSlot& a, const RosteringSlot& b) {
  if (a.day_of_week != b.day_of_week) return a.day_of_week < b.day_of_week;
  return a.start < b.start;
}

// Scans every class session variable and keeps the slot of each one that matches both group and
// subject and is set in the response.
std::vector<RosteringSlot> SolvedWeek::lessons(const Uuid& class_group, const Uuid& subject) const {
  std::vector<RosteringSlot> slots;
  for (const auto& session : elastic.variables.class_sessions) {
    if (session.class_group_id == class_group && session.subject_id == subject &&
        session.var.solution_value(response)) {
      slots.push_back(session.slot);
    }
  }
  std::sort(slots.begin(), slots.end(), earlier);
  return slots;
}

std::vector<RosteringSlot> SolvedWeek::meetings(const Uuid& elective_block) const {
  std::vector<RosteringSlot> slots;
  for (const auto& block : elastic.variables.elective_blocks) {
    if (block.block_id != elective_block) continue;
    for (const auto& slot_var : block.slot_vars) {
      if (slot_var.var.solution_value(response)) slots.push_back(slot_var.slot);
    }
  }
  std::sort(slots.begin(), slots.end(), earlier);
  return slots;
}

std::vector<Relaxation> SolvedWeek::active() const {
  std::vector<Relaxation> found;
  for (const Relaxation& relaxation : elastic.relaxations) {
    if (relaxation.is_active(response)) found.push_back(relaxation);
  }
  return found;
}

// Evaluates the penalty's linear terms against the response as the constant plus each coefficient
// times its value; e.g. constant 0 and one term of 200000 on a variable set to 1 gives 200000.
std::int64_t SolvedWeek::penalty() const {
  const model_view::Terms terms = model_view::terms_of(elastic.penalty);
  std::int64_t total = terms.constant;
  for (const auto& [variable, coeff] : terms.terms) {
    total += coeff * kelvane::builder::IntVar(variable).solution_value(response);
  }
  return total;
}

SolvedWeek solve(const WeeklyRosteringArgs& args, bool include_soft) {
  auto elastic = quorvel_optimizer::build_elastic_model(args, include_soft, {});
  // A failed build is a non-fatal failure, so an empty SolvedWeek is returned and the test goes
  // on.
  if (!elastic) {
    ADD_FAILURE() << elastic.error().message();
    return {};
  }
  kelvane::builder::LinearExpr objective = elastic->penalty;
  if (include_soft) objective += elastic->preferences;
  auto response = model_view::minimise(elastic->model, objective);
  // A status other than OPTIMAL is a non-fatal check, and the response is returned anyway.
  EXPECT_EQ(response.status(), operations_research::sat::OPTIMAL);
  return {std::move(*elastic), std::move(response)};
}

}  // namespace solved_week
