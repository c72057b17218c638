/*
 * Tests for the CP model builder and its linear expressions. Variables take indices from one
 * counter in creation order, and a negated literal is kept as index -index-1 and turned into 1 - x
 * wherever it enters an expression, hint or solution read. Adding expressions appends terms and
 * never merges them. A constraint moves the expression's constant into its domain, saturating at
 * the int64 limits. Later calls such as a second minimize replace the earlier state instead of
 * combining with it.
 */
#include "kelvane/builder.hpp"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <limits>
#include <vector>

namespace {

using kelvane::builder::BoolVar;
using kelvane::builder::ClosedInterval;
using kelvane::builder::CpModelBuilder;
using kelvane::builder::CpSolverResponse;
using kelvane::builder::IntVar;
using kelvane::builder::LinearExpr;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

constexpr std::int64_t i64_min = std::numeric_limits<std::int64_t>::min();
constexpr std::int64_t i64_max = std::numeric_limits<std::int64_t>::max();

// Copy the repeated term fields into vectors so gtest can compare and print them.
std::vector<std::int32_t> vars_of(const LinearExpr& e) { return {e.vars().begin(), e.vars().end()}; }
std::vector<std::int64_t> coeffs_of(const LinearExpr& e) { return {e.coeffs().begin(), e.coeffs().end()}; }
// Works on any container with begin and end, widening each element to int64.
template <typename Repeated>
std::vector<std::int64_t> list(const Repeated& repeated) {
  return {repeated.begin(), repeated.end()};
}

TEST(ModelBuilder, NumbersVariablesInCreationOrderWithTheirDomains) {
  CpModelBuilder builder;
  // Boolean and integer variables share one index counter, so the integer variable gets 1 and the
  // next literal gets 2.
  EXPECT_EQ(builder.new_bool_var().index, 0);
  EXPECT_EQ(builder.new_int_var(-3, 7).index, 1);
  EXPECT_EQ(builder.new_bool_var().index, 2);
  const auto& variables = builder.model().variables();
  ASSERT_EQ(variables.size(), 3);
  // Domains are stored as flat lower/upper pairs; a Boolean gets [0, 1].
  EXPECT_THAT(list(variables[0].domain()), ElementsAre(0, 1));
  EXPECT_THAT(list(variables[1].domain()), ElementsAre(-3, 7));
  // A variable created without a name has an empty one.
  EXPECT_EQ(variables[1].name(), "");
}

TEST(LinearExpression, ConvertsLiteralsAsTheNegationConventionSays) {
  const BoolVar x{3};
  const BoolVar not_x = x.negated();
  // Negation maps index i to -i-1, so 3 becomes -4 and negating again gives -(-4)-1 = 3.
  EXPECT_EQ(not_x.index, -4);
  EXPECT_EQ(not_x.negated().index, 3);

  struct Case {
    LinearExpr expression;
    std::vector<std::int32_t> vars;
    std::vector<std::int64_t> coeffs;
    std::int64_t constant;
  };
  // A negated literal enters as 1 - x, that is variable 3 with coefficient -1 and constant 1.
  // Times 7 this gives -7x + 7, and -(2(1 - x)) gives 2x - 2.
  const std::vector<Case> cases = {
      {LinearExpr(x), {3}, {1}, 0},
      {LinearExpr(not_x), {3}, {-1}, 1},
      {x * 7, {3}, {7}, 0},
      {not_x * 7, {3}, {-7}, 7},
      {LinearExpr(IntVar(not_x)), {3}, {-1}, 1},
      {-(LinearExpr(not_x) * 2), {3}, {2}, -2},
      {LinearExpr::constant(9), {}, {}, 9},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(vars_of(c.expression), c.vars);
    EXPECT_EQ(coeffs_of(c.expression), c.coeffs);
    EXPECT_EQ(c.expression.constant_term(), c.constant);
  }
}

TEST(LinearExpression, AppendsToTheLongerTermListAndNeverMerges) {
  // Adding the same literal twice keeps two terms on variable 0 instead of one with coefficient 2.
  LinearExpr left = BoolVar{0};
  left += BoolVar{0};  // kept twice
  EXPECT_THAT(vars_of(left), ElementsAre(0, 0));

  LinearExpr shorter = BoolVar{5}.negated();
  LinearExpr longer = BoolVar{1};
  longer += BoolVar{2};
  // A zero coefficient still adds a term.
  longer += BoolVar{4} * 0;
  // shorter holds one term (5, -1) with constant 1 and longer holds three, so the three come
  // first. Constants add up to 0 + 1.
  shorter += longer;
  // The longer list is extended, so its terms come first.
  EXPECT_THAT(vars_of(shorter), ElementsAre(1, 2, 4, 5));
  EXPECT_THAT(coeffs_of(shorter), ElementsAre(1, 1, 0, -1));
  EXPECT_EQ(shorter.constant_term(), 1);
}

TEST(LinearExpression, SumOfNoLiteralsIsTheEmptyExpression) {
  // An empty sum has no terms and a zero constant.
  const LinearExpr empty = kelvane::builder::sum({});
  EXPECT_EQ(empty.size(), 0u);
  EXPECT_EQ(empty.constant_term(), 0);

  // The negated literal 0 adds coefficient -1 and raises the constant by 1.
  const std::vector<BoolVar> literals = {BoolVar{2}, BoolVar{0}.negated(), BoolVar{1}};
  const LinearExpr total = kelvane::builder::sum(literals);
  EXPECT_THAT(vars_of(total), ElementsAre(2, 0, 1));
  EXPECT_THAT(coeffs_of(total), ElementsAre(1, -1, 1));
  EXPECT_EQ(total.constant_term(), 1);
}

TEST(ModelBuilder, ShiftsFiniteBoundsByTheConstantWithSaturation) {
  struct Case {
    std::int64_t constant;
    ClosedInterval domain;
    std::vector<std::int64_t> written;
  };
  // x + c in [lo, hi] is written as x in [lo - c, hi - c]. An infinite bound (int64 min or max)
  // stays put, and a finite shift that would overflow clamps. With c = 5, min + 1 - 5 clamps to
  // min while 10 - 5 gives 5; with c = -5, max - 1 + 5 clamps to max.
  const std::vector<Case> cases = {
      {5, {0, i64_max}, {-5, i64_max}},
      {-5, {i64_min, 0}, {i64_min, 5}},
      {5, {i64_min + 1, 10}, {i64_min, 5}},
      {-5, {0, i64_max - 1}, {5, i64_max}},
      {0, {i64_min, i64_max}, {i64_min, i64_max}},
  };
  for (const Case& c : cases) {
    CpModelBuilder builder;
    LinearExpr expression = builder.new_bool_var();
    expression += LinearExpr::constant(c.constant);
    // This is the first constraint, so it is read back at index 0.
    builder.add_linear_constraint(expression, c.domain);
    const auto& linear = builder.model().constraints(0).linear();
    EXPECT_THAT(list(linear.domain()), ::testing::ElementsAreArray(c.written)) << "constant " << c.constant;
    // The constant leaves no term of its own; only variable 0 is listed.
    EXPECT_THAT(list(linear.vars()), ElementsAre(0));
  }
}

TEST(ModelBuilder, WritesSeveralIntervalsInOrder) {
  CpModelBuilder builder;
  const std::vector<ClosedInterval> domain = {{0, 1}, {4, 6}};
  // Several intervals are flattened into one bound list in the order given.
  builder.add_linear_constraint(builder.new_bool_var(), domain);
  EXPECT_THAT(list(builder.model().constraints(0).linear().domain()), ElementsAre(0, 1, 4, 6));
}

TEST(ModelBuilder, ComparisonsSubtractWithoutSimplifying) {
  CpModelBuilder builder;
  const BoolVar x = builder.new_bool_var();
  const BoolVar y = builder.new_bool_var();
  // add_ge returns the new constraint's index. x >= x is written as x - x in [0, max], keeping
  // both terms.
  EXPECT_EQ(builder.add_ge(x, x), 0);
  EXPECT_EQ(builder.add_le(x, y.negated()), 1);

  const auto& ge = builder.model().constraints(0);
  EXPECT_THAT(list(ge.linear().vars()), ElementsAre(0, 0));
  EXPECT_THAT(list(ge.linear().coeffs()), ElementsAre(1, -1));
  EXPECT_THAT(list(ge.linear().domain()), ElementsAre(0, i64_max));
  EXPECT_EQ(ge.name(), "");
  // No enforcement literals are attached by default.
  EXPECT_THAT(ge.enforcement_literal(), IsEmpty());

  // x - (1 - y) <= 0 is written as x + y in [min, 1].
  const auto& le = builder.model().constraints(1).linear();
  EXPECT_THAT(list(le.vars()), ElementsAre(0, 1));
  EXPECT_THAT(list(le.coeffs()), ElementsAre(1, 1));
  EXPECT_THAT(list(le.domain()), ElementsAre(i64_min, 1));
}

TEST(ModelBuilder, AddsBooleanConstraintsWithTheirLiteralsInOrder) {
  CpModelBuilder builder;
  const std::vector<BoolVar> literals = {builder.new_bool_var(), builder.new_bool_var().negated()};
  // Literals are written as raw indices, so the negated variable 1 appears as -2.
  builder.add_cst(kelvane::builder::AtMostOne{kelvane::builder::bool_argument(literals)});
  builder.add_cst(kelvane::builder::ExactlyOne{kelvane::builder::bool_argument(literals)});
  const auto& constraints = builder.model().constraints();
  EXPECT_THAT(list(constraints[0].at_most_one().literals()), ElementsAre(0, -2));
  EXPECT_THAT(list(constraints[1].exactly_one().literals()), ElementsAre(0, -2));
}

TEST(ModelBuilder, HintsNegatedLiteralsThroughTheirVariable) {
  CpModelBuilder builder;
  const BoolVar x = builder.new_bool_var();
  const IntVar n = builder.new_int_var(0, 9);
  // A hint on a negated literal goes to its variable with the value flipped: 1 - 1 = 0.
  builder.add_hint(x.negated(), 1);
  builder.add_hint(n, 4);
  builder.add_hint(n, 5);  // duplicates are kept
  const auto& hint = builder.model().solution_hint();
  EXPECT_THAT(list(hint.vars()), ElementsAre(0, 1, 1));
  EXPECT_THAT(list(hint.values()), ElementsAre(0, 4, 5));
}

TEST(ModelBuilder, MinimizeReplacesAnEarlierObjective) {
  CpModelBuilder builder;
  const BoolVar x = builder.new_bool_var();
  const BoolVar y = builder.new_bool_var();
  LinearExpr first = x * 3;
  first += LinearExpr::constant(2);
  // This first objective, 3x + 2, is discarded by the next call.
  builder.minimize(first);
  LinearExpr second = y.negated() * 4;
  // 4(1 - y) = 4 - 4y gives variable 1, coefficient -4 and offset 4, with no trace of x or of the
  // offset 2.
  builder.minimize(second);
  const auto& objective = builder.model().objective();
  EXPECT_THAT(list(objective.vars()), ElementsAre(1));
  EXPECT_THAT(list(objective.coeffs()), ElementsAre(-4));
  EXPECT_EQ(objective.offset(), 4.0);
  // The remaining objective fields keep their defaults: scaling 1, no domain, scaling_was_exact
  // false.
  EXPECT_EQ(objective.scaling_factor(), 1.0);
  EXPECT_THAT(objective.domain(), IsEmpty());
  EXPECT_FALSE(objective.scaling_was_exact());
}

TEST(SolutionValue, ReadsLiteralsAndVariablesIncludingNegations) {
  CpSolverResponse response;
  // Solution values are read by variable index: [1, 0, 6].
  for (std::int64_t value : {1, 0, 6}) response.add_solution(value);
  EXPECT_TRUE(BoolVar{0}.solution_value(response));
  // The negation of variable 0 reads 1 - 1 = 0, false; the negation of variable 1 reads 1 - 0 = 1,
  // true.
  EXPECT_FALSE(BoolVar{0}.negated().solution_value(response));
  EXPECT_TRUE(BoolVar{1}.negated().solution_value(response));
  EXPECT_EQ(IntVar(2).solution_value(response), 6);
  // An IntVar made from a negated literal also reads 1 - value, so 1 - 0 = 1.
  EXPECT_EQ(IntVar(BoolVar{1}.negated()).solution_value(response), 1);
  // Index 3 is past the three stored values, so the read throws.
  EXPECT_THROW((void)IntVar(3).solution_value(response), std::out_of_range);
}

}  // namespace
