// A whole generated school: the model builds, CP-SAT accepts it as valid and
// finds a timetable.

#include <gtest/gtest.h>

#include "kelvane/ffi/solver.hpp"
#include "model_view.hpp"
#include "optimizer/model/elastic_model.hpp"
#include "quorvel_test/rostering_input.hpp"

namespace {

TEST(GeneratedSchool, ItsModelIsValidAndHasATimetable) {
  const auto args = quorvel_test::generated_school(10);
  // With the soft terms the model holds every kind of constraint.
  auto elastic = quorvel_optimizer::build_elastic_model(args, true, {});
  ASSERT_TRUE(elastic.has_value()) << elastic.error().message();
  kelvane::builder::LinearExpr objective = elastic->penalty;
  objective += elastic->preferences;
  elastic->model.minimize(objective);
  operations_research::sat::SatParameters parameters;
  parameters.set_num_workers(2);
  // Any timetable proves the point: the search stops at its first solution.
  // No time limit, which a loaded machine could reach first; the test's own
  // limit guards against a hang.
  parameters.set_stop_after_first_solution(true);
  kelvane::ffi::Solver solver;
  const auto response = solver.solve(elastic->model.model(), parameters, nullptr);
  EXPECT_TRUE(model_view::is_solution(response)) << response.status();
}

}  // namespace
