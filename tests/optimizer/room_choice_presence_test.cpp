// A session with three or more room choices is read by the rules through
// one presence literal per slot, and an elective subject through its
// block's variable (which is its room choice too when it has one room). On
// small schools CP-SAT enumerates every solution of the main pass's model in
// that form and in the form the model was first written in (every rule
// reading each room choice): both must admit the same placements with the
// same relaxation values and penalty. The main pass's model leaves out the
// gap days of the weekly shapes (a soft term), which the first form kept in
// every model; with the soft objectives a day counts through the runs that
// fix it, not through a literal of its own.
// With the soft objectives, the cheapest penalty and preferences of every
// placement the main pass admits must agree.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "kelvane/ffi/solver.hpp"
#include "model_view.hpp"
#include "optimizer/model/elastic_model.hpp"
#include "optimizer/model/variable_walks.hpp"
#include "quorvel_test/rostering_input.hpp"

namespace {

using namespace quorvel_test;
using kelvane::builder::CpModelBuilder;
using quorvel_optimizer::ElasticModel;
using quorvel_optimizer::RoomChoiceReading;

// The placement variables of a model, in the order of its records: these
// and the relaxations are what the two forms share.
std::vector<std::int32_t> placement_variables(const quorvel_optimizer::Variables& variables) {
  std::vector<std::int32_t> vars;
  quorvel_optimizer::for_each_placement_variable(variables,
                                                 [&](kelvane::builder::BoolVar var) { vars.push_back(var.index); });
  return vars;
}

std::int64_t value_of(const kelvane::builder::LinearExpr& expression, const model_view::CpSolverResponse& response) {
  std::int64_t total = expression.constant_term();
  for (std::size_t k = 0; k < expression.size(); ++k) {
    total += expression.coeffs()[k] * response.solution(expression.vars()[k]);
  }
  return total;
}

using Placement = std::vector<std::int64_t>;

// Calls `seen` with every solution of the model, which has no objective.
void enumerate(const ElasticModel& elastic, const std::function<void(const model_view::CpSolverResponse&)>& seen) {
  operations_research::sat::SatParameters parameters;
  parameters.set_num_workers(1);
  parameters.set_enumerate_all_solutions(true);
  parameters.set_keep_all_feasible_solutions_in_presolve(true);
  kelvane::ffi::Solver solver;
  const auto response = solver.solve(elastic.model.model(), parameters, seen);
  EXPECT_EQ(response.status(), operations_research::sat::OPTIMAL);
}

// Every solution of the main pass's model: its placement, then the value of
// each relaxation, then the penalty.
std::set<std::vector<std::int64_t>> every_solution(const ElasticModel& elastic) {
  const std::vector<std::int32_t> placement = placement_variables(elastic.variables);
  std::set<std::vector<std::int64_t>> found;
  enumerate(elastic, [&](const model_view::CpSolverResponse& r) {
    std::vector<std::int64_t> values;
    for (std::int32_t var : placement) values.push_back(r.solution(var));
    for (const auto& relaxation : elastic.relaxations) values.push_back(relaxation.variable().solution_value(r));
    values.push_back(value_of(elastic.penalty, r));
    found.insert(values);
  });
  return found;
}

// The model's variables and constraints appended to `into` with every
// variable number moved up by `offset`. The week model states its rules in
// linear, at-most-one and exactly-one constraints only.
void append_shifted(const model_view::CpModelProto& from, std::int32_t offset, model_view::CpModelProto& into) {
  const auto shift = [offset](std::int32_t ref) { return ref >= 0 ? ref + offset : ref - offset; };
  for (const auto& variable : from.variables()) *into.add_variables() = variable;
  for (const auto& constraint : from.constraints()) {
    auto& copy = *into.add_constraints() = constraint;
    for (auto& literal : *copy.mutable_enforcement_literal()) literal = shift(literal);
    using Kind = operations_research::sat::ConstraintProto;
    switch (constraint.constraint_case()) {
      case Kind::kLinear:
        for (auto& var : *copy.mutable_linear()->mutable_vars()) var = shift(var);
        break;
      case Kind::kAtMostOne:
        for (auto& literal : *copy.mutable_at_most_one()->mutable_literals()) literal = shift(literal);
        break;
      case Kind::kExactlyOne:
        for (auto& literal : *copy.mutable_exactly_one()->mutable_literals()) literal = shift(literal);
        break;
      default:
        ADD_FAILURE() << "a constraint of kind " << constraint.constraint_case() << " is not copied";
    }
  }
}

// The cheapest penalty plus preferences of each placement, with the
// placement held. Copies of the model side by side, each holding one
// placement, are minimised together: the copies share no variable, so the
// least sum has every copy at its own least, and one solve prices many
// placements (a solver session solves one model).
std::map<Placement, std::int64_t> cheapest_of_each(const ElasticModel& elastic, const std::set<Placement>& placements) {
  const model_view::CpModelProto& one = elastic.model.model();
  const std::int32_t width = one.variables_size();
  const std::vector<std::int32_t> vars = placement_variables(elastic.variables);
  kelvane::builder::LinearExpr objective = elastic.penalty;
  objective += elastic.preferences;
  const std::size_t per_solve = std::max<std::size_t>(1, 50'000 / static_cast<std::size_t>(width));
  operations_research::sat::SatParameters parameters;
  parameters.set_num_workers(1);
  std::map<Placement, std::int64_t> cheapest;
  std::vector<const Placement*> batch;
  const auto price = [&] {
    model_view::CpModelProto copies;
    for (std::size_t c = 0; c < batch.size(); ++c) {
      const auto offset = static_cast<std::int32_t>(c) * width;
      append_shifted(one, offset, copies);
      for (std::size_t k = 0; k < vars.size(); ++k) {
        auto& domain = *copies.mutable_variables(vars[k] + offset)->mutable_domain();
        domain.Clear();
        domain.Add((*batch[c])[k]);
        domain.Add((*batch[c])[k]);
      }
      for (std::size_t k = 0; k < objective.size(); ++k) {
        copies.mutable_objective()->add_vars(objective.vars()[k] + offset);
        copies.mutable_objective()->add_coeffs(objective.coeffs()[k]);
      }
    }
    kelvane::ffi::Solver solver;
    const auto response = solver.solve(copies, parameters, nullptr);
    ASSERT_EQ(response.status(), operations_research::sat::OPTIMAL);
    for (std::size_t c = 0; c < batch.size(); ++c) {
      const auto offset = static_cast<std::int32_t>(c) * width;
      std::int64_t cost = objective.constant_term();
      for (std::size_t k = 0; k < objective.size(); ++k) {
        cost += objective.coeffs()[k] * response.solution(objective.vars()[k] + offset);
      }
      cheapest[*batch[c]] = cost;
    }
    batch.clear();
  };
  for (const Placement& placement : placements) {
    batch.push_back(&placement);
    if (batch.size() == per_solve) price();
  }
  if (!batch.empty()) price();
  return cheapest;
}

struct School {
  std::string name;
  std::function<WeeklyRosteringArgs()> args;
};

// Tiny weeks, so that every solution can be listed: two days of two slots,
// and few relaxations that may take a value beyond the one they need.
std::vector<School> schools() {
  return {
      {"a double lesson in one of three labs beside a lesson of its teacher, a co-teacher, a pin and a Blocked slot",
       [] {
         WeekBuilder w;
         const auto monday = w.add_day(DayOfWeek::Monday, 2);
         const auto tuesday = w.add_day(DayOfWeek::Tuesday, 2);
         const Uuid science = w.add_subject("Science");
         const Uuid maths = w.add_subject("Maths");
         for (const char* lab : {"Lab 1", "Lab 2", "Lab 3"}) w.add_room(30, {science}, lab);
         w.add_room(30);
         const Uuid first = w.add_class_group();
         const Uuid scientist = w.add_teacher();
         w.require(first, science, scientist, 2, BlockPattern::fixed_blocks({2}), w.add_teacher());
         w.require(w.add_class_group(), maths, scientist, 1);
         w.pin_session(first, science, monday[0]);
         w.avoid(scientist, tuesday[1], TeacherSlotAvoidanceLevel::Blocked);
         return w.args;
       }},
      {"an option in one of three studios, and lessons in one of three labs that meet with another and are followed",
       [] {
         WeekBuilder w;
         w.add_day(DayOfWeek::Monday, 2);
         w.add_day(DayOfWeek::Tuesday, 2);
         const Uuid art = w.add_subject("Art");
         const Uuid science = w.add_subject("Science");
         const Uuid maths = w.add_subject("Maths");
         for (const char* studio : {"Studio 1", "Studio 2", "Studio 3"}) w.add_room(30, {art}, studio);
         for (const char* lab : {"Lab 1", "Lab 2", "Lab 3"}) w.add_room(30, {science}, lab);
         w.add_room(30);
         w.add_room(30);
         const Uuid first = w.add_class_group();
         const Uuid second = w.add_class_group();
         w.add_elective({first}, 1, {{art, w.add_teacher()}});
         w.require(first, science, w.add_teacher(), 1);
         w.require(first, maths, w.add_teacher(), 1);
         w.add_follows(follows(first, science), follows(first, maths), false);
         w.require(second, maths, w.add_teacher(), 1);
         w.add_simultaneous({simultaneous(first, science), simultaneous(second, maths)});
         return w.args;
       }},
      {"a teacher's lessons in one of three labs under a daily minimum and a weekly maximum",
       [] {
         WeekBuilder w;
         w.add_day(DayOfWeek::Monday, 2);
         w.add_day(DayOfWeek::Tuesday, 2);
         const Uuid science = w.add_subject("Science");
         for (const char* lab : {"Lab 1", "Lab 2", "Lab 3"}) w.add_room(30, {science}, lab);
         w.require(w.add_class_group(), science, w.add_teacher(), 2);
         w.args.objectives.min_daily_teaching_slots = {true, 1};
         w.args.objectives.max_weekly_in_school_slots = {true, 1, false};
         return w.args;
       }},
      {"blocks of one subject in a generic room and in their only room, beside a block of two options and a "
       "lesson that share their teachers",
       [] {
         WeekBuilder w;
         w.add_day(DayOfWeek::Monday, 3);
         const Uuid maths = w.add_subject("Maths");
         const Uuid music = w.add_subject("Music");
         w.add_room(30);
         w.add_room(30, {music}, "Music room");
         const Uuid first = w.add_class_group();
         const Uuid second = w.add_class_group();
         const Uuid third = w.add_class_group();
         const Uuid mathematician = w.add_teacher();
         const Uuid musician = w.add_teacher();
         w.add_elective({first, second}, 1, {{maths, mathematician}});
         w.add_elective({first, second}, 1, {{music, musician}});
         w.add_elective({third}, 1, {{maths, w.add_teacher()}, {music, musician}});
         w.require(third, maths, mathematician, 1);
         return w.args;
       }},
      {"a block of options in a generic room, in one of two studios and in one of three labs, whose teachers "
       "also teach a lesson and both options of another block",
       [] {
         WeekBuilder w;
         w.add_day(DayOfWeek::Monday, 3);
         const Uuid maths = w.add_subject("Maths");
         const Uuid art = w.add_subject("Art");
         const Uuid science = w.add_subject("Science");
         const Uuid music = w.add_subject("Music");
         w.add_room(30);
         w.add_room(30);
         for (const char* studio : {"Studio 1", "Studio 2"}) w.add_room(30, {art}, studio);
         for (const char* lab : {"Lab 1", "Lab 2", "Lab 3"}) w.add_room(30, {science}, lab);
         w.add_room(30, {music}, "Music room");
         const Uuid mathematician = w.add_teacher();
         const Uuid scientist = w.add_teacher();
         w.add_elective({w.add_class_group(), w.add_class_group()}, 1,
                        {{maths, mathematician}, {art, w.add_teacher()}, {science, scientist}});
         w.add_elective({w.add_class_group()}, 1, {{maths, scientist}, {music, scientist}});
         w.require(w.add_class_group(), maths, mathematician, 1);
         return w.args;
       }},
      {"single lessons a day apart in one of three labs, and a double and a single lesson a day apart, whose gap "
       "days are a soft term",
       [] {
         WeekBuilder w;
         w.add_day(DayOfWeek::Monday, 2);
         w.add_day(DayOfWeek::Tuesday, 2);
         w.add_day(DayOfWeek::Wednesday, 2);
         const Uuid science = w.add_subject("Science");
         const Uuid art = w.add_subject("Art");
         w.add_room(30);
         for (const char* lab : {"Lab 1", "Lab 2", "Lab 3"}) w.add_room(30, {science}, lab);
         const Uuid group = w.add_class_group();
         const Uuid teacher = w.add_teacher();
         w.require(group, science, teacher, 2, BlockPattern::fixed_blocks({1, 1}, {1}));
         w.require(group, art, w.add_teacher(), 3, BlockPattern::fixed_blocks({2, 1}, {1}));
         return w.args;
       }},
      {"a block that offers one subject twice in one of three labs, beside a block of two options",
       [] {
         WeekBuilder w;
         w.add_day(DayOfWeek::Monday, 2);
         const Uuid science = w.add_subject("Science");
         const Uuid maths = w.add_subject("Maths");
         const Uuid music = w.add_subject("Music");
         w.add_room(30);
         w.add_room(30);
         for (const char* lab : {"Lab 1", "Lab 2", "Lab 3"}) w.add_room(30, {science}, lab);
         w.add_room(30, {music}, "Music room");
         const Uuid teacher = w.add_teacher();
         w.add_elective({w.add_class_group()}, 1,
                        {{science, teacher}, {science, w.add_teacher()}, {maths, w.add_teacher()}});
         w.add_elective({w.add_class_group()}, 1, {{maths, teacher}, {music, w.add_teacher()}});
         return w.args;
       }},
  };
}

TEST(RoomChoicePresence, AdmitsWhatTheWrittenOutRulesAdmitWithTheSamePenalties) {
  for (const School& school : schools()) {
    SCOPED_TRACE(school.name);
    const WeeklyRosteringArgs args = school.args();
    auto presence = quorvel_optimizer::build_elastic_model(args, false, {});
    auto written_out = quorvel_optimizer::build_elastic_model(args, false, {}, RoomChoiceReading::WrittenOut);
    ASSERT_TRUE(presence.has_value() && written_out.has_value());
    // The form under test differs from the written-out one at all.
    EXPECT_NE(presence->model.model().variables_size(), written_out->model.model().variables_size());

    const auto admitted = every_solution(*presence);
    EXPECT_GT(admitted.size(), 1u);
    EXPECT_EQ(admitted, every_solution(*written_out));
  }
}

TEST(RoomChoicePresence, GivesEachPlacementTheSameCheapestPreferences) {
  for (const School& school : schools()) {
    SCOPED_TRACE(school.name);
    WeeklyRosteringArgs args = school.args();
    args.objectives.compact_teacher_days.enabled = true;
    args.objectives.compact_group_days.enabled = true;
    args.objectives.balance_teacher_load.enabled = true;
    args.teacher_slot_avoidances.push_back(
        avoid(args.teachers[0].id, args.slots[1], TeacherSlotAvoidanceLevel::Strong));
    auto presence = quorvel_optimizer::build_elastic_model(args, true, {});
    auto written_out = quorvel_optimizer::build_elastic_model(args, true, {}, RoomChoiceReading::WrittenOut);
    ASSERT_TRUE(presence.has_value() && written_out.has_value());
    // Every placement the main pass's model admits.
    auto main = quorvel_optimizer::build_elastic_model(args, false, {});
    const std::size_t placed = placement_variables(main->variables).size();
    std::set<Placement> admitted;
    for (const auto& solution : every_solution(*main)) {
      admitted.insert(Placement(solution.begin(), solution.begin() + static_cast<std::ptrdiff_t>(placed)));
    }
    EXPECT_GT(admitted.size(), 1u);
    EXPECT_EQ(cheapest_of_each(*presence, admitted), cheapest_of_each(*written_out, admitted));
  }
}

}  // namespace
